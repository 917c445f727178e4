#pragma once

#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Audio::DSP {

/// The contract between a DSP algorithm and everything around it: the plug-in
/// core and host adapter that drive it block by block, wrapper filters that hold
/// filters, the bypass manager, and the editor side that publishes its outputs.
/// A filter describes itself, takes parameter values, processes blocks with
/// sample-accurate parameter variations, tells how long it rings after its input
/// fell silent, and exposes its outputs.
///
/// Thread: `Process`, `ProcessSilence`, `UpdateOutputs` and the `SetInputParams`
/// calls made while processing run on the audio thread; `Init` runs when the
/// host sets a sample rate; callers never run two operations of one filter at
/// once. The output getters are read on the audio thread right after
/// `UpdateOutputs`. Real-time safe: yes, except `Clone` and `Init` (allocate).
/// Ownership: everything returned by reference stays the filter's and lives as
/// long as it.
/// Units: sample rates in Hz, lengths and latencies in samples, parameter values
/// in the units their descriptions give.
class IFilter
{
public:
    /// A new copy of this filter. Ownership: the caller's.
    virtual IFilter* Clone() const = 0;
    virtual const DataModel::Objects::IConstProductInfo& GetProductInfo() const = 0;
    /// Prepares the filter for `sampleRate`; with `resetParams` set every input
    /// parameter takes its default. The filter may change the flag; callers read
    /// it afterwards.
    virtual void Init(double sampleRate, bool& resetParams) = 0;
    /// Clears the processing state.
    virtual void Reset() = 0;
    /// Both forms give the same collection of input parameter descriptions.
    virtual Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() = 0;
    virtual const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const = 0;
    /// One value per input parameter, indexed as the descriptions.
    virtual void SetInputParams(const Containers::IConstValueVector<float>& values) = 0;
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    /// Samples during which the output can still be non-zero after the input
    /// became silent.
    virtual int GetTailLength() const = 0;
    virtual int GetLatency() const = 0;
    virtual void Process(const CProcessContext& context) = 0;
    /// Processes a block whose input is silent: true when the outputs hold
    /// processed audio, false when they were simply cleared.
    virtual bool ProcessSilence(const CProcessContext& context) = 0;
    /// The filter's own output hand-over, or null for the plug-in's default.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    /// Refreshes output values and curves after processing, before they are read.
    virtual void UpdateOutputs() = 0;
    virtual Containers::IVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() = 0;
    virtual const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const = 0;
    virtual const Containers::IConstValueVector<float>& GetOutputParamsValues() const = 0;
    virtual Containers::IVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() = 0;
    virtual const Containers::IConstVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const = 0;
    virtual const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const = 0;
    virtual Containers::IVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() = 0;
    virtual const Containers::IConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const = 0;
    virtual const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const = 0;
    /// One change flag per curve: the filter sets it when the curve changed,
    /// the output sync clears it once it copied the curve on.
    virtual Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() = 0;
    virtual Containers::IVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() = 0;
    virtual const Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const = 0;
    virtual const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const = 0;
    /// One change flag per surface, as for the curves.
    virtual Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() = 0;
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
    /// Deleting a filter through this interface releases it.
    virtual ~IFilter() = default;
};

} // namespace Orvex::Audio::DSP
