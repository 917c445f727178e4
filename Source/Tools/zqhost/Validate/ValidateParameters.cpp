#include "Tools/zqhost/Validate/ValidateGroup.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int ParametersSampleRate = 44100;

/// How far a continuous control may come back from its own text, as a share
/// of its range: a text shows a value to a few digits only.
constexpr double ContinuousTolerance = 0.01;

/// "" when `text` is a printable UTF-8 text of at least one character; else
/// what is wrong with it.
std::string CheckPrintable(const std::string& text)
{
    if (text.empty())
        return "is empty";
    for (std::size_t index = 0; index < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[index]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 0 || index + length > text.size())
            return "is no UTF-8 text";
        for (std::size_t next = 1; next < length; ++next)
            if ((static_cast<unsigned char>(text[index + next]) & 0xC0) != 0x80)
                return "is no UTF-8 text";
        if (length == 1 && (lead < 0x20 || lead == 0x7F))
            return "holds the control character " + std::to_string(lead);
        index += length;
    }
    return std::string();
}

/// The values of `control` to try: its ends, its default, every position of
/// a stepped control, and random values.
std::vector<std::int32_t> ValuesToTry(CValidateSession& session, const SControlInfo& control)
{
    std::vector<std::int32_t> values = {kSDKControlMinimum, kSDKControlMaximum, control.defaultValue};
    if (control.steps >= 1 && control.steps <= 1024)
        for (std::int32_t step = 0; step < control.steps; ++step)
            values.push_back(GetStepValue(control.steps, step));
    for (long count = session.Scale(8, 1000); count > 0; --count)
        values.push_back(session.GetRandomValue(control));
    return values;
}

/// "" when `value` of `control` comes back from its text within what the
/// control may lose; else what came back.
std::string CheckRoundTrip(IEffectInstance& instance, const CControlTable& controls, const SControlInfo& control,
                           std::int32_t value, const std::string& text)
{
    std::int32_t back = 0;
    if (instance.ControlTextToValue(control.index, text.c_str(), &back) != kSDKNoError)
        return "does not read its own text \"" + text + "\"";
    // A stepped control must come back to the same position, the nearest to
    // the value; a continuous one close to the value, or at least to a value
    // that shows the same text.
    const double distance = std::fabs(static_cast<double>(back) - value);
    const double allowed =
        control.steps >= 1 ? GetStepWidth(control.steps) / 2 : GetStepWidth(2) * ContinuousTolerance;
    if (distance < allowed || (control.steps < 1 && controls.GetValueText(control.index, back) == text))
        return std::string();
    return "value " + std::to_string(value) + " gives \"" + text + "\", which reads back as " +
           std::to_string(back) + " (\"" + controls.GetValueText(control.index, back) + "\")";
}

} // namespace

void CValidateParameters::Run(CValidateSession& session, CValidateReport& report)
{
    std::string error;
    std::unique_ptr<CHostInstance> host = session.CreateInstance(ParametersSampleRate, error);
    if (!host)
    {
        report.Record("parameters: value to text to value gives the value back", "no instance: " + error);
        report.Record("parameters: every value text is printable", "no instance: " + error);
        return;
    }
    IEffectInstance& instance = host->GetInstance();
    const CControlTable controls(instance);
    CValidateFailures roundTrips;
    CValidateFailures printable;
    for (const SControlInfo& control : controls.GetControls())
    {
        const std::string name = "control " + std::to_string(control.index) + " \"" + control.name + "\" ";
        bool roundTripFailed = false;
        bool printableFailed = false;
        for (const std::int32_t value : ValuesToTry(session, control))
        {
            const std::string text = controls.GetValueText(control.index, value);
            const std::string unprintable = CheckPrintable(text);
            if (!unprintable.empty() && !printableFailed)
            {
                std::string message = name + "value " + std::to_string(value) + ": the text \"";
                message.append(text).append("\" ").append(unprintable);
                printable.Add(message);
                printableFailed = true;
            }
            const std::string wrong = CheckRoundTrip(instance, controls, control, value, text);
            if (!wrong.empty() && !roundTripFailed)
            {
                roundTrips.Add(name + wrong);
                roundTripFailed = true;
            }
        }
    }
    report.Record("parameters: value to text to value gives the value back", roundTrips.GetText());
    report.Record("parameters: every value text is printable", printable.GetText());
}

} // namespace ZQHost
