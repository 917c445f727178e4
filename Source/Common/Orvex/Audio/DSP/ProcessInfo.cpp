/*
 * Builds a filter's pin lists, either from two counts with optional description arrays or from
 * another process description. Each constructor sends both directions through one fill helper and
 * differs only in the callback that supplies a pin's source.
 */
#include "Orvex/Audio/DSP/ProcessInfo.h"

namespace Orvex::Audio::DSP {

namespace {

/// Makes `pins` hold `count` pins named `defaultName`; pin i then takes name
/// and comment of sourceOf(i) when that is not null.
template <class Pins, class SourceOf>
void FillPins(Pins& pins, int count, const char* defaultName, SourceOf sourceOf)
{
    auto& vector = pins.GetVector();
    vector.SetSize(count, true);
    for (int i = 0; i < vector.GetCount(); ++i)
    {
        // The default goes in first, so a pin whose source is null keeps it, while a given source
        // then overwrites it.
        vector[i].SetName(defaultName);
        if (const DataModel::IConstObjectInfo* source = sourceOf(i))
            vector[i].InitFrom(*source);
    }
}

} // namespace

CProcessInfo::CProcessInfo(int inputsCount, int outputsCount, const CInputInfo* inputsInfo,
                           const COutputInfo* outputsInfo)
{
    // A given array needs an entry for each pin: with inputsCount 2, elements 0 and 1 are read.
    FillPins(m_Inputs, inputsCount, "In", [inputsInfo](int i) -> const DataModel::IConstObjectInfo* {
        return inputsInfo != nullptr ? &inputsInfo[i] : nullptr;
    });
    FillPins(m_Outputs, outputsCount, "Out", [outputsInfo](int i) -> const DataModel::IConstObjectInfo* {
        return outputsInfo != nullptr ? &outputsInfo[i] : nullptr;
    });
}

// The cast selects the interface overload; without it this constructor would delegate to itself.
CProcessInfo::CProcessInfo(const CProcessInfo& other) : CProcessInfo(static_cast<const IProcessInfo&>(other))
{
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
{
    const auto& inputs = other.GetInputsInfo();
    const auto& outputs = other.GetOutputsInfo();
    FillPins(m_Inputs, inputs.GetCount(), "In",
             [&inputs](int i) -> const DataModel::IConstObjectInfo* { return &inputs.Get(i); });
    FillPins(m_Outputs, outputs.GetCount(), "Out",
             [&outputs](int i) -> const DataModel::IConstObjectInfo* { return &outputs.Get(i); });
}

} // namespace Orvex::Audio::DSP
