#include "Platform/Controls/Clipboard.h"

namespace Platform::Controls {

CClipboard& CClipboard::GetGeneral()
{
    static CClipboard clipboard;
    return clipboard;
}

} // namespace Platform::Controls
