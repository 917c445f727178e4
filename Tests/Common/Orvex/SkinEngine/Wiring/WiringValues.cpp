/*
 * Reads an object of a wiring into a plain value that can then be compared and printed without the
 * object. `Value` fills in what the non-null faces offer; `SameAs` and `Text` work on that copy
 * alone.
 */
#include "Common/Orvex/SkinEngine/Wiring/WiringValues.h"

#include "Orvex/Math/Function.h"

#include <sstream>

namespace Orvex::SkinEngine::WiringReference {

namespace {

bool SameNumber(float a, float b)
{
    // Only a NaN differs from itself, so the second half holds just when both are NaN; 0 and -0
    // match by the first.
    return a == b || (a != a && b != b);
}

} // namespace

bool SObjectValue::SameAs(const SObjectValue& other) const
{
    if (!SameNumber(number, other.number) || isText != other.isText || text != other.text ||
        samples.size() != other.samples.size())
        return false;
    for (std::size_t k = 0; k < samples.size(); ++k)
    {
        if (!SameNumber(samples[k], other.samples[k]))
            return false;
    }
    return true;
}

std::string SObjectValue::Text() const
{
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart; the default six could print
    // unequal values alike.
    out.precision(9);
    if (!samples.empty())
    {
        out << "curve";
        for (const float sample : samples)
            out << " " << sample;
        return out.str();
    }
    if (isText)
        return "\"" + text + "\"";
    out << number;
    return out.str();
}

SObjectValue SObjectFaces::Value() const
{
    SObjectValue value;
    if (param != nullptr)
        value.number = param->GetValue();
    if (string != nullptr)
    {
        const char* text = string->GetValue();
        value.isText = true;
        value.text = text != nullptr ? text : "";
    }
    if (curve != nullptr)
    {
        for (const float x : CurveSamplePoints)
            value.samples.push_back(curve->GetValue().Evaluate(x));
    }
    return value;
}

} // namespace Orvex::SkinEngine::WiringReference
