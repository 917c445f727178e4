#pragma once

#include "Orvex/Audio/DSP/PinInfo.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::DSP {

/// The audio pins of a filter: how many input and output streams it processes,
/// with a name and comment per pin. Hosts size their stream arrays from it.
/// Thread: any once built (read only). Real-time safe: yes.
/// Ownership: the pin collections stay the description's.
class IProcessInfo
{
public:
    virtual const Containers::IConstVector<IInputInfo>& GetInputsInfo() const = 0;
    virtual const Containers::IConstVector<IOutputInfo>& GetOutputsInfo() const = 0;
    virtual ~IProcessInfo() = default;
};

/// The pin description every filter returns. Pins are held by value; the
/// writable getters let their owner rename pins in place.
/// Thread: one at a time while changed. Real-time safe: getters yes;
/// construction no (allocates).
class CProcessInfo : public virtual IProcessInfo
{
public:
    using CInputs = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;
    using COutputs = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;

    /// `inputsCount` input pins named "In" and `outputsCount` output pins named
    /// "Out", without comments; pin i copies name and comment of
    /// inputsInfo[i] / outputsInfo[i] when that array is given.
    CProcessInfo(int inputsCount, int outputsCount, const CInputInfo* inputsInfo = nullptr,
                 const COutputInfo* outputsInfo = nullptr);
    /// As many pins as `other`, each with the name and comment of its pin.
    CProcessInfo(const CProcessInfo& other);
    explicit CProcessInfo(const IProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo&) = delete;
    ~CProcessInfo() override = default;

    const Containers::IConstVector<IInputInfo>& GetInputsInfo() const override { return m_Inputs; }
    const Containers::IConstVector<IOutputInfo>& GetOutputsInfo() const override { return m_Outputs; }
    CInputs& GetInputsInfo() { return m_Inputs; }
    COutputs& GetOutputsInfo() { return m_Outputs; }

private:
    CInputs m_Inputs;
    COutputs m_Outputs;
};

} // namespace Orvex::Audio::DSP
