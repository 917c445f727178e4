#pragma once

#include <memory>
#include <string>

/// Texts the code under test hands over as new[] arrays, read and freed as its
/// callers must.
namespace Orvex::Tests {

/// The content of `text`, "(null)" for null; the text is freed.
inline std::string TakeText(char* text)
{
    const std::unique_ptr<char[]> owner(text);
    return text != nullptr ? std::string(text) : std::string("(null)");
}

// Templates over the data model's interfaces, so that the test-support
// library stands on no subsystem of its own.

/// The text a value-to-text converter (`GetText(float, char**) const`) writes
/// for `value`.
template <class Converter>
auto TextOf(const Converter& converter, float value) -> decltype(converter.GetText(value, nullptr), std::string())
{
    char* text = nullptr;
    converter.GetText(value, &text);
    return TakeText(text);
}

/// The text the converter of parameter description `info` writes for `value`.
template <class Info>
auto TextOf(const Info& info, float value) -> decltype(info.GetValueToText(), std::string())
{
    return TextOf(*info.GetValueToText(), value);
}

} // namespace Orvex::Tests
