/*
 * Describes a fixed set of parameters and outputs in its constructor, then serves the output
 * values from members that a test sets. The curve and surface are entered in their value vectors
 * once; after that a setter changes the function behind the entry and then raises its dirty flag,
 * while the string is swapped without a flag. Initialisation is recorded for the test to read. The
 * hand-over object is offered only while `hasOwnSync` is set, so set it before giving the filter
 * to code that asks for one.
 */
#pragma once

#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"

namespace Orvex::Tests {

/// A small filter with every kind of output, whose outputs tests change by
/// hand: input parameters "Gain" (dB, -24 to 24, default 0), "Mode" (integer 0
/// to 3, default 1) and "Active" (on/off, default 1), or the first
/// `inputCount` of them; output parameters "Level" and "Clip"; one curve
/// "Response", one string "Status" and one surface "Map".
class CTestFilter : public Audio::DSP::CBaseCoreDSPFilter
{
public:
    // `inputCount` must be 0 to 3, since the loop below copies that many entries from a local
    // array of three. With 1, only "Gain" exists; with 2, "Gain" and "Mode".
    explicit CTestFilter(int inputCount = 3) : m_ProcessInfo(2, 2)
    {
        using DataModel::Objects::CParamInfo;
        const CParamInfo inputs[] = {
            CParamInfo(2, -24.0f, 24.0f, 0.0f, "Gain", "dB", nullptr, nullptr, false),
            CParamInfo(1, 0.0f, 3.0f, 1.0f, "Mode", nullptr, nullptr, nullptr, false),
            CParamInfo(0, 0.0f, 1.0f, 1.0f, "Active", nullptr, nullptr, nullptr, false),
        };
        // The size comes first because the loop assigns to existing elements by index.
        GetInputParams().GetVector().SetSize(inputCount, true);
        for (int i = 0; i < inputCount; ++i)
            GetInputParams().GetVector()[i] = inputs[i];

        GetOutputParams().GetVector().SetSize(2, true);
        GetOutputParams().GetVector()[0] =
            CParamInfo(2, -60.0f, 0.0f, -60.0f, "Level", "dB", nullptr, nullptr, false);
        GetOutputParams().GetVector()[1] = CParamInfo(0, 0.0f, 1.0f, 0.0f, "Clip", nullptr, nullptr, nullptr, false);
        GetOutputCurves().GetVector().SetSize(1, true);
        GetOutputCurves().GetVector()[0].SetName("Response");
        GetOutputStrings().GetVector().SetSize(1, true);
        GetOutputStrings().GetVector()[0].SetName("Status");
        GetOutputSurfaces().GetVector().SetSize(1, true);
        GetOutputSurfaces().GetVector()[0].SetName("Map");

        // These entries are set only here. The setters later change `m_Curve` and `m_Surface`
        // alone, which relies on the entries referring to the members themselves.
        m_CurveValues.GetPointers().SetSize(1, true);
        m_CurveValues.SetValue(0, m_Curve);
        m_SurfaceValues.GetPointers().SetSize(1, true);
        m_SurfaceValues.SetValue(0, m_Surface);
    }

    // Only the number of inputs carries over. The clone starts with level 1 for curve and surface,
    // status "Ready", zero counts and no sync of its own, whatever the test set on this filter.
    Audio::DSP::IFilter* Clone() const override { return new CTestFilter(GetInputParamsInfo().GetCount()); }
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }

    void OnInit(bool& resetParams) override
    {
        // Counts calls and keeps the last flag received; `resetParams` itself is left as the
        // caller passed it.
        ++initCount;
        lastResetParams = resetParams;
    }

    // The flag is read on each call, and the object returned is a member, so the pointer is good
    // only as long as this filter lives.
    Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return hasOwnSync ? &ownSync : nullptr; }

    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_CurveValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return m_CurveDirty; }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_StatusValues;
    }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const override
    {
        return m_SurfaceValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override { return m_SurfaceDirty; }

    /// The curve (and surface) become the constant `level` and are flagged.
    void SetCurveLevel(float level)
    {
        // The value goes in before the flag, so code that reacts to the flag finds the new level.
        m_Curve.SetValue(level);
        m_CurveDirty.GetVector()[0].SetDirty();
    }
    void SetSurfaceLevel(float level)
    {
        m_Surface.SetValue(level);
        m_SurfaceDirty.GetVector()[0].SetDirty();
    }
    /// `text` (a literal, or null) is the string output from now on.
    void SetStatus(const char* text) { m_StatusValues.text = text; }
    bool IsCurveDirty() const { return m_CurveDirty.Get(0).IsDirty(); }

    int initCount = 0;
    bool lastResetParams = false;
    bool hasOwnSync = false;
    Audio::DSP::COutputDataSync ownSync;

private:
    using CDirtyFlags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    /// One text that may be null.
    class CStatusValues : public virtual Containers::IConstValueVector<const char*>
    {
    public:
        int GetCount() const override { return 1; }
        // The index is ignored because there is just one text. The stored pointer is returned as
        // it is, so the characters must outlive their use here.
        const char* GetValue(int) const override { return text; }
        const char* text = "Ready";
    };

    DataModel::Objects::CProductInfo m_ProductInfo{"Test Filter", "1.0", "Orvex", nullptr};
    Audio::DSP::CProcessInfo m_ProcessInfo;
    Math::CConstantFunction m_Curve{1.0f};
    Math::CConstantBinaryFunction m_Surface{1.0f};
    // Declared after the functions they refer to, so they are destroyed before them.
    Containers::TPointersValueVector<Math::IFunction> m_CurveValues;
    Containers::TPointersValueVector<Math::IBinaryFunction> m_SurfaceValues;
    CStatusValues m_StatusValues;
    // One flag for the one curve; `SetCurveLevel` and `IsCurveDirty` use index 0.
    CDirtyFlags m_CurveDirty{1};
    CDirtyFlags m_SurfaceDirty{1};
};

} // namespace Orvex::Tests
