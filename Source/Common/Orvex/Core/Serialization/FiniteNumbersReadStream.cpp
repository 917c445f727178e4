#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

namespace Orvex::Serialization {

namespace {

/// White space as XML knows it.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Whether a T can be read from `value`: any finite number for a float, a
/// whole one for an int.
template <class T>
bool Fits(double value)
{
    if constexpr (std::is_integral_v<T>)
        return std::trunc(value) == value;
    else
        return true;
}

/// `value` taken into the range of T: its ends past them.
template <class T>
T ToRange(double value)
{
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    const double highest = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= lowest)
        return std::numeric_limits<T>::lowest();
    if (value >= highest)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

/// Calls `object.DeSerialize` with the nested stream seen through a view of
/// its own.
class CFiniteNumbersObject final : public virtual IDeSerialize
{
public:
    explicit CFiniteNumbersObject(IDeSerialize& object) : m_Object(object) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const CFiniteNumbersReadStream view(stream);
        return m_Object.DeSerialize(view);
    }

private:
    IDeSerialize& m_Object;
};

} // namespace

std::string_view CFiniteNumbersReadStream::TrimSpace(std::string_view text)
{
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool CFiniteNumbersReadStream::ParseFinite(const char* text, double& value)
{
    const std::string_view number = TrimSpace(text);
    text = number.data();
    const char* end = text + number.size();
    // from_chars takes no plus sign, and a sign alone before another is none.
    if (end - text > 1 && *text == '+' && text[1] != '-')
        ++text;
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(text, end, parsed, std::chars_format::general);
    if (text == end || result.ec != std::errc{} || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

template <class T>
bool CFiniteNumbersReadStream::ReadFinite(const char* name, T& value) const
{
    char* text = nullptr;
    if (m_Stream.Read(name, text))
    {
        const std::unique_ptr<char[]> owned(text);
        double parsed = 0.0;
        if (text == nullptr || !ParseFinite(text, parsed) || !Fits<T>(parsed))
            return false;
        value = ToRange<T>(parsed);
        return true;
    }
    T kept{};
    if (!m_Stream.Read(name, kept) || !std::isfinite(static_cast<double>(kept)))
        return false;
    value = kept;
    return true;
}

bool CFiniteNumbersReadStream::Read(const char* name, int& value) const
{
    return ReadFinite(name, value);
}

bool CFiniteNumbersReadStream::Read(const char* name, float& value) const
{
    return ReadFinite(name, value);
}

bool CFiniteNumbersReadStream::Read(const char* name, double& value) const
{
    return ReadFinite(name, value);
}

bool CFiniteNumbersReadStream::Read(const char* name, IDeSerialize& object) const
{
    CFiniteNumbersObject view(object);
    return m_Stream.Read(name, view);
}

} // namespace Orvex::Serialization
