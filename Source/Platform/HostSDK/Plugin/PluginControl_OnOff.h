#pragma once

#include "Platform/HostSDK/Plugin/PluginControl.h"

#include <string>

/// The SDK's own two-position control: off at kSDKControlOff (-2^31), on at
/// kSDKControlOn (2^31 - 1), so that a plug-in that maps the full control range
/// onto 0 to 1 reads exactly 0 and 1, and a stored value survives a save and a
/// reload unchanged. Any control value above 0 counts as on.
///
/// Names are given as "Full name\nShort name..." (longest first); the host gets
/// the longest one that fits its buffer, the shortest cut when none fits.
/// Thread and real-time safety as `CPluginControl`.
class CPluginControl_OnOff : public CPluginControl
{
public:
    /// `names`: copied; null counts as "".
    CPluginControl_OnOff(std::uint32_t id, const char* names, bool defaultOn, bool automatable);

    std::uint32_t GetID() const override;
    std::int32_t GetDefaultValue() const override;
    void SetDefaultValue(std::int32_t value) override;
    /// 2.
    std::int32_t GetNumSteps() const override;
    /// On for a text starting with "on" (any case) or with a number above 0,
    /// read in the "C" locale.
    std::int32_t TextToValue(const char* text) const override;
    void GetName(char* buffer, std::int32_t maxLength) const override;
    bool IsContinuous() const override;
    /// "On" or "Off".
    void ValueToText(char* buffer, std::int32_t maxLength, std::int32_t value) const override;
    bool IsAutomatable() const override;

private:
    std::uint32_t m_ID;
    std::string m_Names;
    std::int32_t m_Default;
    bool m_Automatable;
};
