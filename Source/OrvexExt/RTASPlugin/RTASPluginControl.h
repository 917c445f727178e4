#pragma once

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Platform/HostSDK/Plugin/PluginControl.h"

#include <cstdint>

namespace OrvexExt::RTASPlugin {

/// The host's description of one plug-in parameter as a host control: its
/// identifier (the control index), number of steps, name and the conversions
/// between control values and text, all taken from the parameter description.
/// Output parameters are named "OUT:" followed by their name.
///
/// Control values span the description's range (`ToControl`, `FromControl`);
/// texts are taken and given in the parameter's own units.
/// Thread: the host's main thread (the SDK's rule for control descriptions).
/// Real-time safe: no (texts allocate).
/// Ownership: the description is borrowed and outlives the control; the SDK
/// owns the control once added.
class CRTASPluginControl : public CPluginControl
{
public:
    /// The control holds the control value of the description's default.
    CRTASPluginControl(const Orvex::DataModel::Objects::IConstParamInfo& info, int controlIndex, bool isOutput);
    ~CRTASPluginControl() override;

    /// The control index.
    std::uint32_t GetID() const override;
    /// The control value of the description's default.
    std::int32_t GetDefaultValue() const override;
    /// The default is the description's: nothing to set.
    void SetDefaultValue(std::int32_t value) override;
    /// 2 for on/off and trigger parameters; for integer parameters the width of
    /// the range (computed in float, truncated, at least 0) plus 1; -1
    /// (continuous) for every other kind.
    std::int32_t GetNumSteps() const override;
    /// The control value of the position of a stepped parameter (of at most
    /// 256 positions) whose own text `text` is, blanks around it and case
    /// aside ("On", "Cut"); else of the decimal number `text` starts with (0
    /// when it starts with none), read in the "C" locale whatever the
    /// process's locale.
    std::int32_t TextToValue(const char* text) const override;
    /// The name ("OUT:" + name for an output), cut to fit the buffer.
    void GetName(char* buffer, std::int32_t maxLength) const override;
    /// False for on/off, integer and trigger parameters.
    bool IsContinuous() const override;
    /// The description's text of the parameter value of `value`, cut to fit.
    void ValueToText(char* buffer, std::int32_t maxLength, std::int32_t value) const override;
    /// The description's unit, cut to fit.
    void GetUnit(char* buffer, std::int32_t maxLength) const override;
    /// True: every parameter may be automated.
    bool IsAutomatable() const override;

private:
    /// The control value of the position whose text `text` is; false when
    /// the parameter is not stepped or no position shows that text.
    bool FindStepText(const char* text, std::int32_t& value) const;

    const Orvex::DataModel::Objects::IConstParamInfo& m_Info;
    int m_ControlIndex;
    bool m_IsOutput;
};

} // namespace OrvexExt::RTASPlugin
