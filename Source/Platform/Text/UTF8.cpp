#include "Platform/Text/UTF8.h"

namespace Platform::Text {

bool IsUTF8(const char* text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0)
    {
        const unsigned lead = *bytes++;
        if (lead < 0x80)
            continue;
        // The lead byte's form: how many bytes follow, the smallest code
        // point that needs that many, and the bits the lead byte carries.
        struct SForm
        {
            unsigned mask, form;
            int following;
            unsigned lowest;
        };
        static const SForm Forms[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
        const SForm* found = nullptr;
        for (const SForm& form : Forms)
            if ((lead & form.mask) == form.form)
                found = &form;
        if (found == nullptr)
            return false;
        unsigned code = lead & ~found->mask & 0xFF;
        for (int following = found->following; following > 0; --following)
        {
            if ((*bytes & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*bytes++ & 0x3F);
        }
        if (code < found->lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

} // namespace Platform::Text
