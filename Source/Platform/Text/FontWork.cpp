/*
 * Hands every caller the same counters by reference, so additions accumulate process-wide.
 */
#include "Platform/Text/FontWork.h"

namespace Platform::Text {

SFontWork& FontWork()
{
    static SFontWork work;
    return work;
}

} // namespace Platform::Text
