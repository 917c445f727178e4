/*
 * Converts between bytes and Base64 text, three bytes to four characters. Encoding pads a short
 * last group with fills; decoding settles the fills and the output size first, then shifts the
 * remaining characters through a bit accumulator. Both return a new array that passes to the
 * caller.
 */
#include "Orvex/Core/Utilities/Base64.h"

#include <climits>
#include <cstddef>
#include <cstring>

namespace Orvex::CoreUtilities {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kFill = '=';

/// The 6-bit value of an alphabet character, -1 for any other character.
int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

/// The number of fill characters of the last group, or -1 when a fill stands
/// where data must be.
int FillCount(const char* lastGroup)
{
    // Only the last group is checked here; a fill in an earlier group is rejected by the decoding
    // loop, since SextetOf gives -1 for it.
    if (lastGroup[0] == kFill || lastGroup[1] == kFill)
        return -1;
    if (lastGroup[2] == kFill)
        return lastGroup[3] == kFill ? 2 : -1;
    return lastGroup[3] == kFill ? 1 : 0;
}

} // namespace

char* Base64Encode(const void* bytes, unsigned count)
{
    if (bytes == nullptr)
        count = 0;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    // Rounds up: 4 bytes make (4 + 2) / 3 = 2 groups, so 9 characters with the NUL. Widening
    // before the addition keeps a count near the unsigned limit from wrapping where size_t is
    // wider.
    const size_t groups = (static_cast<size_t>(count) + 2) / 3;
    char* text = new char[groups * 4 + 1];
    char* out = text;
    for (size_t i = 0; i < count; i += 3)
    {
        const size_t left = count - i;
        const unsigned b0 = in[i];
        const unsigned b1 = left > 1 ? in[i + 1] : 0;
        const unsigned b2 = left > 2 ? in[i + 2] : 0;
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        *out++ = left > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : kFill;
        *out++ = left > 2 ? kAlphabet[b2 & 0x3F] : kFill;
    }
    *out = '\0';
    return text;
}

unsigned char* Base64Decode(const char* text, int& count)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    // The size limit keeps the byte count within the int that reports it.
    if (length % 4 != 0 || length / 4 * 3 > static_cast<size_t>(INT_MAX))
        return nullptr;
    if (length == 0)
    {
        count = 0;
        return new unsigned char[0];
    }
    const int fills = FillCount(text + length - 4);
    if (fills < 0)
        return nullptr;
    const size_t dataLength = length - static_cast<size_t>(fills);
    const size_t byteCount = length / 4 * 3 - static_cast<size_t>(fills);
    unsigned char* bytes = new unsigned char[byteCount];
    unsigned accumulator = 0;
    int bits = 0;
    size_t written = 0;
    for (size_t i = 0; i < dataLength; ++i)
    {
        const int sextet = SextetOf(text[i]);
        if (sextet < 0)
        {
            delete[] bytes;
            return nullptr;
        }
        // At most 12 bits are pending here, so the mask drops only bits already written. For
        // "TQ==" the sextets 19 and 16 give 1232 with 12 bits; shifting out 4 leaves the byte 77,
        // and the last 4 bits are ignored.
        accumulator = ((accumulator << 6) | static_cast<unsigned>(sextet)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes[written++] = static_cast<unsigned char>(accumulator >> bits);
        }
    }
    count = static_cast<int>(byteCount);
    return bytes;
}

} // namespace Orvex::CoreUtilities
