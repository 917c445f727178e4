#pragma once

#include "Platform/HostSDK/Interface/EffectInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZQHost {

/// One host control as the host lists it.
struct SControlInfo
{
    std::int32_t index = 0; ///< from 1
    std::uint32_t id = 0;
    std::string name;
    /// An output of the plug-in (a meter): its name starts with "OUT:".
    bool isOutput = false;
    /// -1 for a continuous control.
    std::int32_t steps = -1;
    std::int32_t defaultValue = 0;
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

    /// The control value for `text`, read by the control's own text-to-value.
    /// False, with `error` set, when `text` is not a plain number (the
    /// control's conversion would read anything else as 0) or the control is
    /// an output.
    bool TextToValue(const SControlInfo& control, const std::string& text, std::int32_t& value,
                     std::string& error) const;

private:
    IEffectInstance& m_Instance;
    std::vector<SControlInfo> m_Controls;
};

/// "'vk02'" for a code of four printable characters, else its decimal number.
std::string FormatFourCC(std::uint32_t code);

} // namespace ZQHost
