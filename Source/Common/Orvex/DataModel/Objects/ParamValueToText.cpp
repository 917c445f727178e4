#include "Orvex/DataModel/Objects/ParamValueToText.h"

#include "Orvex/DataModel/ReplaceField.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Orvex::DataModel::Objects {

namespace {

using Core::CCharString;

/// True when `format` converts exactly one double (flags, width and precision
/// in digits, then one of f F e E g G a A) besides literal text and "%%".
/// Anything else would make printf read an argument that is not there.
bool IsSingleNumberFormat(const char* format)
{
    int conversions = 0;
    for (const char* c = format; *c != '\0'; ++c)
    {
        if (*c != '%')
            continue;
        ++c;
        if (*c == '%')
            continue;
        while (*c != '\0' && std::strchr("-+ #0'", *c) != nullptr)
            ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c == '.')
        {
            ++c;
            while (*c >= '0' && *c <= '9')
                ++c;
        }
        if (*c == '\0' || std::strchr("fFeEgGaA", *c) == nullptr)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

/// Rounds `x` to `digits` significant digits. The digit count comes from the
/// logarithm truncated toward zero, so values below 0.1 keep one digit fewer.
float RoundToSignificantDigits(float x, int digits)
{
    if (x == 0.0f || !std::isfinite(x))
        return x;
    if (x < 0.0f)
        return -RoundToSignificantDigits(-x, digits);
    const double exponent = digits - std::trunc(std::log10(static_cast<double>(x)) + 1.0);
    const double scale = std::pow(10.0, exponent);
    return static_cast<float>(std::floor(static_cast<double>(x) * scale + 0.5) / scale);
}

/// The engineering suffix of `x` and the factor that scales `x` to it; "" and 1
/// when none applies.
const char* ChooseSuffix(float x, float& scale)
{
    static const char* const suffixes[] = {"n", "\xB5", "m", "", "k", "M", "G", "T"};
    scale = 1.0f;
    if (!(x > 0.0f) || !std::isfinite(x))
        return "";
    const int exponent = static_cast<int>(std::trunc(std::log10(x)));
    const int group = exponent / 3;
    if (group < -3 || group > 4 || group == 0)
        return "";
    scale = std::pow(10.0f, static_cast<float>(-3 * group));
    return suffixes[group + 3];
}

} // namespace

CParamValueToText::CParamValueToText(const char* valueFormat, bool valueSuffix, const char* content)
    : m_Content(content), m_ValueFormat(valueFormat), m_ValueSuffix(valueSuffix)
{
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(), m_Content(other.m_Content), m_ValueFormat(other.m_ValueFormat),
      m_ValueSuffix(other.m_ValueSuffix), m_SignificantDigits(other.m_SignificantDigits)
{
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (ReplaceField(m_SignificantDigits, digits))
        NotifyChanged();
}

void CParamValueToText::SetValueSuffix(bool valueSuffix)
{
    if (ReplaceField(m_ValueSuffix, valueSuffix))
        NotifyChanged();
}

void CParamValueToText::SetValueFormat(const char* valueFormat)
{
    if (ReplaceField(m_ValueFormat, valueFormat))
        NotifyChanged();
}

void CParamValueToText::SetContent(const char* content)
{
    if (ReplaceField(m_Content, content))
        NotifyChanged();
}

void CParamValueToText::FormatValue(CCharString& out, float value) const
{
    float x = value;
    if (m_SignificantDigits >= 1)
        x = RoundToSignificantDigits(x, m_SignificantDigits);

    const char* suffix = "";
    if (m_ValueSuffix)
    {
        float scale = 1.0f;
        suffix = ChooseSuffix(x, scale);
        x *= scale;
    }

    if (IsSingleNumberFormat(m_ValueFormat.GetString()))
    {
        char number[512];
#pragma GCC diagnostic push
// The parameter's own format, checked above to convert exactly one double.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(number, sizeof(number), m_ValueFormat.GetString(), static_cast<double>(x));
#pragma GCC diagnostic pop
        out.Append(number);
    }
    out.Append(suffix);
}

bool CParamValueToText::AppendPlaceholder(CCharString& out, const CCharString& token, float value) const
{
    if (token != "{value}")
        return false;
    FormatValue(out, value);
    return true;
}

void CParamValueToText::GetText(float value, char** text) const
{
    const CCharString& content = m_Content;
    const int length = content.GetLength();
    CCharString result;
    CCharString token;
    int copied = 0;
    int brace = content.FindChar('{', 0);
    while (brace >= 0 && brace < length)
    {
        // Text up to the brace is taken once: an unterminated brace leaves
        // it behind and the scan goes on to the next one.
        if (brace > copied)
        {
            result.AppendChars(content.GetPointerAt(copied), brace - copied);
            copied = brace;
        }
        if (brace + 1 < length && content.GetPointerAt(brace + 1)[0] == '{')
        {
            result.Append("{");
            copied = brace + 2;
            brace = content.FindChar('{', copied);
            continue;
        }
        const int closing = content.FindChar('}', brace);
        if (closing < 0 || closing >= length)
        {
            // An unterminated "{" is copied later with the rest.
            brace = content.FindChar('{', brace + 1);
            continue;
        }
        content.GetSubString(brace, closing, token);
        if (!AppendPlaceholder(result, token, value))
            result.AppendString(token);
        copied = closing + 1;
        // Go on after the token, so that a "{" inside an unknown token is not
        // taken for the start of another one.
        brace = content.FindChar('{', copied);
    }
    if (copied < length)
        result.AppendChars(content.GetPointerAt(copied), length - copied);
    *text = result.Duplicate();
}

} // namespace Orvex::DataModel::Objects
