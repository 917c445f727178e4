/*
 * Bounded copy of a C string that ends in a NUL whenever it writes at all.
 */
#include "Platform/HostSDK/Plugin/SDKText.h"

#include <cstring>

void CopySDKText(char* buffer, std::int32_t maxLength, const char* text)
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    if (text == nullptr)
        text = "";
    const std::size_t length = std::strlen(text);
    const std::size_t room = std::size_t(maxLength) - 1;
    // With maxLength 4, room is 3: "abcde" leaves "abc" and a NUL.
    const std::size_t copied = length < room ? length : room;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
}
