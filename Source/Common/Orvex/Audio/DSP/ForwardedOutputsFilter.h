#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Audio::DSP {

/// The output side of a filter whose outputs are objects held elsewhere, as
/// the stereo and mid/side lifts show the outputs of the filters inside them:
/// every output getter of `IFilter` (descriptions, values and change flags of
/// the output parameters, strings, curves and surfaces) answers from the view
/// the derived filter points it at with `SetOutputViews`.
///
/// A derived filter sets every view in its constructors, copies included (a
/// copy starts without views), and again whenever the objects behind them
/// change.
/// Thread and real-time rules: those of `IFilter`; the getters are real-time
/// safe. Ownership: the views are borrowed, usually members of the derived
/// filter or of the filters inside it.
class CForwardedOutputsFilter : public virtual IFilter
{
public:
    /// Where each output getter answers from.
    struct SOutputViews
    {
        Containers::IVector<DataModel::Objects::IConstParamInfo>* params = nullptr;
        const Containers::IConstValueVector<float>* paramsValues = nullptr;
        Containers::IVector<DataModel::Objects::IConstStringInfo>* strings = nullptr;
        const Containers::IConstValueVector<const char*>* stringsValues = nullptr;
        Containers::IVector<DataModel::Objects::IConstCurveInfo>* curves = nullptr;
        const Containers::IConstValueVector<const Math::IFunction&>* curvesValues = nullptr;
        Containers::IVector<Core::IDirty>* curvesDirty = nullptr;
        Containers::IVector<DataModel::Objects::IConstSurfaceInfo>* surfaces = nullptr;
        const Containers::IConstValueVector<const Math::IBinaryFunction&>* surfacesValues = nullptr;
        Containers::IVector<Core::IDirty>* surfacesDirty = nullptr;
    };

    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() override
    {
        return *m_Views.params;
    }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return *m_Views.params;
    }
    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override
    {
        return *m_Views.paramsValues;
    }
    Containers::IVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() override
    {
        return *m_Views.strings;
    }
    const Containers::IConstVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return *m_Views.strings;
    }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return *m_Views.stringsValues;
    }
    Containers::IVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() override
    {
        return *m_Views.curves;
    }
    const Containers::IConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override
    {
        return *m_Views.curves;
    }
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return *m_Views.curvesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return *m_Views.curvesDirty; }
    Containers::IVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() override
    {
        return *m_Views.surfaces;
    }
    const Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override
    {
        return *m_Views.surfaces;
    }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const override
    {
        return *m_Views.surfacesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override { return *m_Views.surfacesDirty; }

protected:
    CForwardedOutputsFilter() = default;
    /// Without views: the copy points them at its own objects.
    CForwardedOutputsFilter(const CForwardedOutputsFilter&) : IFilter() {}
    CForwardedOutputsFilter& operator=(const CForwardedOutputsFilter&) = delete;
    ~CForwardedOutputsFilter() override = default;

    void SetOutputViews(const SOutputViews& views) { m_Views = views; }

private:
    SOutputViews m_Views;
};

} // namespace Orvex::Audio::DSP
