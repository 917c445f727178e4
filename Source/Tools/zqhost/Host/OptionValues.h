#pragma once

#include <string>

namespace ZQHost {

// Readers of the texts that the command-line options carry. Each reads the
// whole text or fails: a host that half-reads "12x" as 12 would run with a
// setting the user never asked for.
// Thread: any. Real-time safe: no (allocates).

/// A MIDI message to send at a time from the start of the input file.
/// Units: seconds; the status byte is a channel message (0x80 to 0xEF), the
/// data bytes are 0 to 127.
struct STimedMIDIMessage
{
    double seconds = 0.0;
    unsigned char status = 0;
    unsigned char data1 = 0;
    unsigned char data2 = 0;
};

/// A control to set before processing: its host name and the text of its value.
struct SControlSetting
{
    std::string name;
    std::string text;
};

/// Reads "SECONDS:STATUS:DATA1:DATA2". SECONDS is a non-negative decimal
/// number; the bytes are decimal, or hexadecimal after "0x". False, with
/// `error` set, when the text is anything else.
bool ParseTimedMIDIMessage(const char* text, STimedMIDIMessage& message, std::string& error);

/// Reads "NAME=TEXT", split at the last "=": control names may hold one, value
/// texts never do. False, with `error` set, when either side is empty.
bool ParseControlSetting(const char* text, SControlSetting& setting, std::string& error);

/// Reads a decimal integer from `minimum` to `maximum`. False, with `error`
/// set, for anything else.
bool ParseBoundedInteger(const char* text, long minimum, long maximum, long& value, std::string& error);

/// Reads a finite decimal number that fills the whole text (blanks around it
/// allowed). False for anything else, "On" and "12 dB" included.
bool ParseNumber(const char* text, double& value);

} // namespace ZQHost
