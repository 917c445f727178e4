/*
 * Copies the description of each control out of an effect instance once, then converts between
 * typed texts and control values. The constructor fills the list in index order and the look-ups
 * work on that copy, while value texts are asked of the instance at each call. TextToValue lets
 * the instance read a text, checks the answer against what the control shows for it, and snaps
 * stepped controls through the free step functions at the end.
 */
#include "Tools/zqhost/Host/ControlTable.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace ZQHost {

namespace {

constexpr char OutputPrefix[] = "OUT:";

// The distance from the lowest to the highest signed 32-bit value, a double because it does not
// fit std::int32_t.
constexpr double ControlSpan = 4294967295.0;

/// Stepped controls of up to this many positions list their texts in messages.
constexpr std::int32_t MostListedSteps = 16;

std::string Trimmed(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // In an all-blank text the forward search stops at the end and the backward one at the
    // beginning, so the range is empty and "" comes back.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

/// Reads a finite number that fills `text`, or is followed by blanks and
/// `unit` (any case).
bool ReadNumberInUnit(const std::string& text, const std::string& unit, double& number)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double read = std::strtod(start, &end);
    // strtod also reads "inf" and turns "1e999" into an infinity; neither counts as a number here.
    // In "-3.5 dB" it stops after -3.5 and leaves " dB" for the unit check.
    if (end == start || !std::isfinite(read))
        return false;
    const std::string rest = Trimmed(end);
    if (!rest.empty() && (unit.empty() || strcasecmp(rest.c_str(), unit.c_str()) != 0))
        return false;
    number = read;
    return true;
}

} // namespace

CControlTable::CControlTable(IEffectInstance& instance) : m_Instance(instance)
{
    const std::int32_t count = instance.GetControlCount();
    for (std::int32_t index = 1; index <= count; ++index)
    {
        SControlInfo control;
        control.index = index;
        instance.GetControlID(index, &control.id);
        char text[HostTextRoom] = {};
        if (instance.GetControlName(index, text, HostTextRoom) == kSDKNoError)
            control.name = text;
        text[0] = '\0';
        if (instance.GetControlUnit(index, text, HostTextRoom) == kSDKNoError)
            control.unit = text;
        control.isOutput = control.name.compare(0, sizeof OutputPrefix - 1, OutputPrefix) == 0;
        instance.GetControlNumSteps(index, &control.steps);
        instance.GetControlDefaultValue(index, &control.defaultValue);
        m_Controls.push_back(control);
    }
}

const SControlInfo* CControlTable::Get(std::int32_t index) const
{
    if (index < 1 || static_cast<std::size_t>(index) > m_Controls.size())
        return nullptr;
    return &m_Controls[static_cast<std::size_t>(index - 1)];
}

const SControlInfo* CControlTable::Find(const std::string& name) const
{
    for (const SControlInfo& control : m_Controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::string CControlTable::GetValueText(std::int32_t index, std::int32_t value) const
{
    char text[HostTextRoom] = {};
    if (m_Instance.GetControlValueText(index, value, text, HostTextRoom) != kSDKNoError)
        return "?";
    return text;
}

bool CControlTable::GetShownNumber(std::int32_t index, std::int32_t value, double& number) const
{
    return ReadNumberInUnit(Trimmed(GetValueText(index, value)), std::string(), number);
}

bool CControlTable::ShowsText(const SControlInfo& control, std::int32_t value, const std::string& text) const
{
    return strcasecmp(Trimmed(GetValueText(control.index, value)).c_str(), text.c_str()) == 0;
}

std::string CControlTable::DescribeValues(const SControlInfo& control) const
{
    double number = 0.0;
    // Texts are listed only when the lowest position shows no number: a control showing Off and On
    // gives "(Off, On)", one showing 1 to 8 gives its range.
    if (control.steps >= 2 && control.steps <= MostListedSteps &&
        !GetShownNumber(control.index, kSDKControlMinimum, number))
    {
        std::string texts;
        for (std::int32_t step = 0; step < control.steps; ++step)
            texts += (step == 0 ? "" : ", ") + GetValueText(control.index, GetStepValue(control.steps, step));
        return "is not one of its texts (" + texts + ") or a number";
    }
    return "is not a number from " + GetValueText(control.index, kSDKControlMinimum) + " to " +
           GetValueText(control.index, kSDKControlMaximum) + (control.unit.empty() ? "" : " " + control.unit);
}

bool CControlTable::TextToValue(const SControlInfo& control, const std::string& text, STypedValue& typed,
                                std::string& error) const
{
    if (control.isOutput)
    {
        error = QuoteText(control.name) + " is an output of the plug-in and cannot be set";
        return false;
    }
    const std::string trimmed = Trimmed(text);
    double number = 0.0;
    const bool isNumber = ReadNumberInUnit(trimmed, control.unit, number);
    std::int32_t value = 0;
    if (m_Instance.ControlTextToValue(control.index, text.c_str(), &value) != kSDKNoError)
    {
        error = QuoteText(control.name) + " does not take the value " + QuoteText(text);
        return false;
    }
    // The control may answer a text it does not know with some value, so a text that is no number
    // must match what the control shows for that value. The check comes before snapping, on the
    // value as the control gave it.
    if (!isNumber && !ShowsText(control, value, trimmed))
    {
        error = "value " + QuoteText(text) + " for " + QuoteText(control.name) + " " + DescribeValues(control);
        return false;
    }
    typed.value = control.steps >= 2 ? GetNearestStepValue(control.steps, value) : value;
    typed.clamped = false;
    double low = 0.0;
    double high = 0.0;
    // The ends are ordered first, so a control may show its larger number at its minimum. With
    // ends of -12 and 12, a typed 15 sets the flag, which leaves the value itself alone.
    if (isNumber && GetShownNumber(control.index, kSDKControlMinimum, low) &&
        GetShownNumber(control.index, kSDKControlMaximum, high))
        typed.clamped = number < std::min(low, high) || number > std::max(low, high);
    return true;
}

std::string FormatFourCC(std::uint32_t code)
{
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        // Highest byte first: 0x766B3032 gives 'vk02'. One unprintable byte drops the text for the
        // decimal number.
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (!std::isprint(c))
            return std::to_string(code);
        text += static_cast<char>(c);
    }
    return text + "'";
}

std::int32_t GetStepValue(std::int32_t steps, std::int32_t step)
{
    if (steps <= 1)
        return kSDKControlMinimum;
    // With 3 steps the width is 2147483647.5, so from a minimum of -2147483648 step 1 falls on
    // -0.5 and rounds to -1. The clamp keeps the conversion to std::int32_t in range.
    const double value = static_cast<double>(kSDKControlMinimum) + GetStepWidth(steps) * step;
    return static_cast<std::int32_t>(std::clamp(std::round(value), static_cast<double>(kSDKControlMinimum),
                                                static_cast<double>(kSDKControlMaximum)));
}

double GetStepWidth(std::int32_t steps)
{
    return steps > 1 ? ControlSpan / (steps - 1) : ControlSpan;
}

std::int32_t GetNearestStepValue(std::int32_t steps, std::int32_t value)
{
    // Subtracting as doubles avoids 32-bit overflow. With 3 steps and the same minimum, value
    // 1000000000 lies at position 1.47 and goes to step 1. `steps` must be at least 1, or the
    // bounds of the clamp cross.
    const double position =
        std::round((static_cast<double>(value) - static_cast<double>(kSDKControlMinimum)) / GetStepWidth(steps));
    return GetStepValue(steps, static_cast<std::int32_t>(std::clamp(position, 0.0, static_cast<double>(steps - 1))));
}

} // namespace ZQHost
