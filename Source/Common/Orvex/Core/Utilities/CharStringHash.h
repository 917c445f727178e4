#pragma once

#include "Orvex/Core/CharString.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex::CoreUtilities {

/// The hash of every string-keyed table: h = 5 * h + b over the bytes in 32-bit
/// arithmetic, each byte taken as a signed 8-bit value (so bytes from 0x80 up
/// add negative amounts), read as unsigned.
inline size_t HashText(const char* text)
{
    uint32_t hash = 0;
    if (text != nullptr)
        for (const char* c = text; *c != '\0'; ++c)
            hash = 5u * hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
    return hash;
}

/// Hash-table key helpers for `CCharString` and C-string keys.
struct CCharStringHash
{
    size_t operator()(const Core::CCharString& key) const { return HashText(key.GetString()); }
    size_t operator()(const char* key) const { return HashText(key); }
};

struct CCharStringEquals
{
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const
    {
        return std::strcmp(a.GetString(), b.GetString()) == 0;
    }
};

struct CCharEquals
{
    bool operator()(const char* a, const char* b) const
    {
        return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
    }
};

} // namespace Orvex::CoreUtilities
