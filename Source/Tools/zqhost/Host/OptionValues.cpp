/*
 * Turns option texts into numbers, MIDI bytes and name-value pairs. The C library's strto
 * functions do the converting, and the checks around them refuse what those let through, such as
 * trailing letters, overflow or infinity. ParseTimedMIDIMessage cuts its text into fields and
 * hands them to ParseNumber and ParseByte. Results reach the caller's output parameter only on
 * success, so a failed read leaves the old value in place.
 */
#include "Tools/zqhost/Host/OptionValues.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ZQHost {

namespace {

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// True when only blanks follow `end`.
bool OnlyBlanksFrom(const char* end)
{
    while (IsBlank(*end))
        ++end;
    return *end == '\0';
}

/// Reads a byte written in decimal or as "0x" and hexadecimal digits, from 0
/// to `maximum`.
bool ParseByte(const std::string& text, unsigned maximum, unsigned char& value)
{
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hexadecimal ? 2 : 0);
    // strtoul would skip blanks and take a sign, so the text must start with a digit; an empty one
    // fails here too. A letter at the start of a decimal text passes this test, but strtoul stops
    // at it and the check of *end refuses it.
    if (!std::isxdigit(static_cast<unsigned char>(*digits)))
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long number = std::strtoul(digits, &end, hexadecimal ? 16 : 10);
    if (errno != 0 || *end != '\0' || number > maximum)
        return false;
    value = static_cast<unsigned char>(number);
    return true;
}

std::vector<std::string> SplitAtColons(const char* text)
{
    // One field to start with and one more per colon keeps empty fields: "1::60" gives three, the
    // second empty.
    std::vector<std::string> fields(1);
    for (; *text != '\0'; ++text)
    {
        if (*text == ':')
            fields.emplace_back();
        else
            fields.back() += *text;
    }
    return fields;
}

} // namespace

bool ParseTimedMIDIMessage(const char* text, STimedMIDIMessage& message, std::string& error)
{
    const std::vector<std::string> fields = SplitAtColons(text);
    if (fields.size() != 4)
    {
        error = "MIDI message " + QuoteText(text) + " is not SECONDS:STATUS:DATA1:DATA2";
        return false;
    }
    STimedMIDIMessage read;
    if (!ParseNumber(fields[0].c_str(), read.seconds) || read.seconds < 0.0)
    {
        error = "MIDI time " + QuoteText(fields[0]) + " is not a number of seconds from 0 on";
        return false;
    }
    unsigned char status = 0;
    // ParseByte checks only the upper bound, so the lower one is tested here: "0x90" gives 144 and
    // passes, "127" fails.
    if (!ParseByte(fields[1], 0xEF, status) || status < 0x80)
    {
        error = "MIDI status " + QuoteText(fields[1]) + " is not a channel message status from 0x80 to 0xEF";
        return false;
    }
    read.status = status;
    if (!ParseByte(fields[2], 127, read.data1) || !ParseByte(fields[3], 127, read.data2))
    {
        error = "MIDI data bytes " + QuoteText(fields[2]) + " and " + QuoteText(fields[3]) + " must be 0 to 127";
        return false;
    }
    message = read;
    return true;
}

bool ParseControlSetting(const char* text, SControlSetting& setting, std::string& error)
{
    // For "a=b=3" the name is "a=b" and the text "3".
    const char* equals = std::strrchr(text, '=');
    if (equals == nullptr || equals == text || equals[1] == '\0')
    {
        error = "setting " + QuoteText(text) + " is not NAME=VALUE";
        return false;
    }
    setting.name.assign(text, equals);
    setting.text.assign(equals + 1);
    return true;
}

bool ParseBoundedInteger(const char* text, long minimum, long maximum, long& value, std::string& error)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // On overflow strtol returns LONG_MIN or LONG_MAX, which may lie within the bounds, so errno,
    // cleared beforehand, has to be tested as well.
    if (end == text || errno != 0 || !OnlyBlanksFrom(end) || number < minimum || number > maximum)
    {
        error = QuoteText(text) + " is not a whole number from " + std::to_string(minimum) + " to " +
                std::to_string(maximum);
        return false;
    }
    value = number;
    return true;
}

bool ParseNumber(const char* text, double& value)
{
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    // Overflow such as "1e999" comes back as infinity, so isfinite catches it along with "inf" and
    // "nan", without a look at errno.
    if (end == text || !OnlyBlanksFrom(end) || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

} // namespace ZQHost
