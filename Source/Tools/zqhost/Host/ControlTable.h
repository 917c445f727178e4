#pragma once

#include "Platform/HostSDK/Interface/EffectInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZQHost {

/// Room for any name, unit or value text the host asks of an instance.
constexpr std::int32_t HostTextRoom = 256;

/// One host control as the host lists it.
struct SControlInfo
{
    std::int32_t index = 0; ///< from 1
    std::uint32_t id = 0;
    std::string name;
    /// "" when the control's values have none.
    std::string unit;
    /// An output of the plug-in (a meter): its name starts with "OUT:".
    bool isOutput = false;
    /// -1 for a continuous control.
    std::int32_t steps = -1;
    std::int32_t defaultValue = 0;
};

/// A control value that a typed text gave, as a host sets it.
struct STypedValue
{
    std::int32_t value = 0;
    /// The text was a number beyond the control's range, taken to its nearer end.
    bool clamped = false;
};

/// The controls of one initialised instance, read once through the host SDK,
/// with the look-ups the host's command line needs.
/// Thread: one at a time (the host's main thread). Real-time safe: no (allocates).
/// Ownership: the instance stays the caller's and must outlive the table.
class CControlTable
{
public:
    explicit CControlTable(IEffectInstance& instance);

    const std::vector<SControlInfo>& GetControls() const { return m_Controls; }

    /// Control `index` (from 1); null when there is none. Ownership: the table's.
    const SControlInfo* Get(std::int32_t index) const;

    /// The control of that exact host name; null when there is none.
    /// Ownership: the table's.
    const SControlInfo* Find(const std::string& name) const;

    /// The instance's text for `value` of control `index`; "?" when it gives none.
    std::string GetValueText(std::int32_t index, std::int32_t value) const;

    /// The control value for a typed `text`, as a host sets a control from a
    /// typed value: the control's own text-to-value reads it, and a stepped
    /// control lands on its nearest step as a host's stepped fader does. Taken
    /// are the texts the control shows (a step's "Cut" or "On", a value's
    /// "+3.0"; blanks around and case aside) and numbers, alone or followed
    /// by the control's unit ("-3.5 dB"). False, with `error` set, for any
    /// other text (the control would read it as 0) and for an output.
    bool TextToValue(const SControlInfo& control, const std::string& text, STypedValue& typed,
                     std::string& error) const;

private:
    /// The number the control's text of `value` shows; false when it shows none.
    bool GetShownNumber(std::int32_t index, std::int32_t value, double& number) const;
    /// Whether `text` is the control's text of `value`, blanks and case aside.
    bool ShowsText(const SControlInfo& control, std::int32_t value, const std::string& text) const;
    /// The values the control takes, for a message: its step texts, or its range.
    std::string DescribeValues(const SControlInfo& control) const;

    IEffectInstance& m_Instance;
    std::vector<SControlInfo> m_Controls;
};

/// "'vk02'" for a code of four printable characters, else its decimal number.
std::string FormatFourCC(std::uint32_t code);

/// The control value of position `step` (from 0) of a control of `steps`
/// positions, as the host spreads them over the control range. Units: control
/// values.
std::int32_t GetStepValue(std::int32_t steps, std::int32_t step);

/// The control values between two neighbouring positions of a control of
/// `steps` positions.
double GetStepWidth(std::int32_t steps);

/// The value of the position of a control of `steps` positions nearest to
/// control value `value`.
std::int32_t GetNearestStepValue(std::int32_t steps, std::int32_t value);

} // namespace ZQHost
