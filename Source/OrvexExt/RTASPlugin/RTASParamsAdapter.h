#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "OrvexExt/RTASPlugin/RTASParamAdapter.h"
#include "Platform/HostSDK/Plugin/Process.h"

namespace OrvexExt::RTASPlugin {

/// An owning collection of parameter adapters, 0-based, shown as a vector of
/// the parameter interface I its clients may use. Sized once by
/// `CreateAdapters` and never resized afterwards, so references to its
/// adapters stay valid for its whole life.
/// Thread: CreateAdapters on the thread that builds the effect process; Get
/// any. Real-time safe: Get yes; CreateAdapters no (allocates).
/// Ownership: the adapters are the collection's; destroyed from the last.
template <class I>
class TRTASParamsAdapter : public Orvex::CoreUtilities::TDynamicCollection<
                               CRTASParamAdapter, I, Orvex::Containers::IVector<I>,
                               Orvex::Core::TNCDynamicVector<CRTASParamAdapter, Orvex::Core::CStepGrowthStrategy>>
{
public:
    /// One adapter per description of `infos`: adapter i is bound to
    /// description i and to host control `firstControlIndex` + i of `process`,
    /// with the description's default as its value. No host call, no
    /// notification. Ownership: `process` and `infos` are borrowed and outlive
    /// the collection.
    void CreateAdapters(CProcess* process, CRTASParamAdapter::CParamInfos& infos, int firstControlIndex)
    {
        auto& adapters = this->GetVector();
        const int count = infos.GetCount();
        adapters.SetSize(count, true);
        for (int i = 0; i < count; ++i)
            adapters[i].Bind(process, &infos, i, firstControlIndex + i);
    }

    /// Adapter `index` itself (no bounds check).
    CRTASParamAdapter& GetAdapter(int index) { return this->GetVector()[index]; }
};

/// The input parameters ("Bypass" first), writable by their clients.
using CRTASParamsAdapter =
    TRTASParamsAdapter<Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>;

/// The output parameters, which their clients can only read.
using CConstRTASParamsAdapter =
    TRTASParamsAdapter<Orvex::DataModel::TIConstCaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>;

} // namespace OrvexExt::RTASPlugin
