/*
 * Presents one parameter description to the host as a control. The constructor stores the default
 * as the current control value, and ToControl and FromControl map values over the description's
 * minimum and maximum. Text entry first looks for a position of a stepped parameter that shows the
 * same text, through FindStepText, and only then reads a number. ValueToText goes the other way
 * through the same converter, so a text shown for a step can be typed back.
 */
#include "OrvexExt/RTASPlugin/RTASPluginControl.h"

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/StringFunctions.h"
#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "Platform/HostSDK/Plugin/SDKText.h"

#include <strings.h>

#include <climits>
#include <memory>
#include <string>

namespace OrvexExt::RTASPlugin {

using Orvex::DataModel::Objects::IConstParamInfo;

namespace {

/// Kinds whose control moves in steps.
bool IsStepped(int kind)
{
    // Keep in step with GetNumSteps, which gives -1 to just the kinds left out here; the host is
    // told both answers.
    return kind == IConstParamInfo::OnOff || kind == IConstParamInfo::Integer || kind == IConstParamInfo::Trigger;
}

/// Positions of a stepped parameter up to which typed texts are looked up
/// among the positions' own texts.
constexpr std::int32_t MostNamedSteps = 256;

/// `text` without the blanks around it.
std::string Trimmed(const char* text)
{
    std::string trimmed(text);
    // A text of blanks alone finds nothing and becomes the empty string. In " On " first is 1 and
    // last is 2, so two characters are kept.
    const std::size_t first = trimmed.find_first_not_of(" \t");
    const std::size_t last = trimmed.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : trimmed.substr(first, last - first + 1);
}

} // namespace

CRTASPluginControl::CRTASPluginControl(const IConstParamInfo& info, int controlIndex, bool isOutput)
    : m_Info(info), m_ControlIndex(controlIndex), m_IsOutput(isOutput)
{
    // Needs m_Info, which the initialiser list has bound by now.
    SetValue(GetDefaultValue());
}

CRTASPluginControl::~CRTASPluginControl() = default;

std::uint32_t CRTASPluginControl::GetID() const
{
    return static_cast<std::uint32_t>(m_ControlIndex);
}

std::int32_t CRTASPluginControl::GetDefaultValue() const
{
    return ToControl(m_Info.GetDefault(), m_Info.GetMin(), m_Info.GetMax());
}

void CRTASPluginControl::SetDefaultValue(std::int32_t)
{
}

std::int32_t CRTASPluginControl::GetNumSteps() const
{
    const int kind = m_Info.GetType();
    if (kind == IConstParamInfo::OnOff || kind == IConstParamInfo::Trigger)
        return 2;
    if (kind != IConstParamInfo::Integer)
        return -1;
    // The negated test below also catches a width that is not a number; like a range without a
    // whole step, it counts as one position.
    const float width = m_Info.GetMax() - m_Info.GetMin();
    // Truncating a width beyond the int range would be undefined.
    if (!(width >= 1.0f))
        return 1;
    // As a float the limit rounds up to 2147483648, and the next float below it is 2147483520, so
    // adding 1 after the truncation cannot overflow.
    if (width >= static_cast<float>(INT_MAX - 1))
        return INT_MAX;
    // Both ends are positions: -12 to 12 has width 24 and 25 steps.
    return static_cast<std::int32_t>(width) + 1;
}

std::int32_t CRTASPluginControl::TextToValue(const char* text) const
{
    std::int32_t position = 0;
    if (FindStepText(text, position))
        return position;
    // Typed numbers are read in the "C" locale; no number reads as 0.
    double number = 0.0;
    Orvex::CoreUtilities::StrToDouble(text, number);
    const float value = static_cast<float>(number);
    return ToControl(value, m_Info.GetMin(), m_Info.GetMax());
}

bool CRTASPluginControl::FindStepText(const char* text, std::int32_t& value) const
{
    // Continuous parameters report -1 and drop out at the same test as ranges with a single
    // position. The upper limit bounds the loop, which fetches one text per position.
    const std::int32_t steps = GetNumSteps();
    const Orvex::DataModel::Objects::IParamValueToText* converter = m_Info.GetValueToText();
    if (text == nullptr || converter == nullptr || steps < 2 || steps > MostNamedSteps)
        return false;
    const std::string typed = Trimmed(text);
    for (std::int32_t step = 0; step < steps; ++step)
    {
        // An integer parameter steps by 1 from its minimum; the others have
        // their two ends.
        const float position = m_Info.GetType() == IConstParamInfo::Integer
                                   ? m_Info.GetMin() + static_cast<float>(step)
                               : step == 0 ? m_Info.GetMin()
                                           : m_Info.GetMax();
        char* shown = nullptr;
        converter->GetText(position, &shown);
        // The text is an array this method must free; owning it at once covers both the early
        // return and the next pass. When two positions show the same text, the lower one wins.
        const std::unique_ptr<char[]> owner(shown);
        if (shown != nullptr && strcasecmp(Trimmed(shown).c_str(), typed.c_str()) == 0)
        {
            value = ToControl(position, m_Info.GetMin(), m_Info.GetMax());
            return true;
        }
    }
    return false;
}

void CRTASPluginControl::GetName(char* buffer, std::int32_t maxLength) const
{
    // The prefix goes in before the cut, so a short buffer loses the end of the name first.
    Orvex::Core::CCharString name(m_IsOutput ? "OUT:" : "");
    name.Append(m_Info.GetName(), false);
    CopySDKText(buffer, maxLength, name.GetString());
}

bool CRTASPluginControl::IsContinuous() const
{
    return !IsStepped(m_Info.GetType());
}

void CRTASPluginControl::ValueToText(char* buffer, std::int32_t maxLength, std::int32_t value) const
{
    const Orvex::DataModel::Objects::IParamValueToText* converter = m_Info.GetValueToText();
    if (converter == nullptr)
    {
        CopySDKText(buffer, maxLength, nullptr);
        return;
    }
    char* text = nullptr;
    converter->GetText(static_cast<float>(FromControl(value, m_Info.GetMin(), m_Info.GetMax())), &text);
    // Frees the converter's text on return, after the copy below has been made.
    const std::unique_ptr<char[]> owner(text);
    CopySDKText(buffer, maxLength, text);
}

void CRTASPluginControl::GetUnit(char* buffer, std::int32_t maxLength) const
{
    CopySDKText(buffer, maxLength, m_Info.GetUnit());
}

bool CRTASPluginControl::IsAutomatable() const
{
    return true;
}

} // namespace OrvexExt::RTASPlugin
