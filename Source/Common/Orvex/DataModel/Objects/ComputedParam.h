#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel::Objects {

/// The shared part of the read-only parameters that compute their value from
/// other capture objects (a curve or surface and the parameters that give the
/// position on it). The object announces a value change whenever a source
/// changes, reads captured while any source is, and keeps its description equal
/// to the value axis of the function source's description.
///
/// Derived classes keep their typed sources, attach each one to a `CSource`
/// place and the function source's description through `FollowValueAxis`.
/// Thread: one at a time (the thread of the sources). Real-time safe: no
/// (attaching allocates listener entries).
/// Ownership: sources and their descriptions are borrowed; the owner detaches
/// them (`Disconnect`) or destroys this object before they go.
class CComputedParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    CComputedParam(const CComputedParam&) = delete;
    CComputedParam& operator=(const CComputedParam&) = delete;
    /// Stops following the description; notifies nobody.
    ~CComputedParam() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_Captured; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_Released; }
    /// True while at least one source is captured.
    bool IsCaptured() const override { return m_CapturedSources > 0; }
    const IConstParamInfo& GetConstInfo() const override { return m_Info; }
    CParamInfo& GetInfo() override { return m_Info; }

protected:
    /// One place where a source is attached: while it holds one, the source's
    /// value changes are announced as this object's, and its capture state counts
    /// in this object's. A place that was captured when its source was detached
    /// stays captured until a source attached to it is released.
    class CSource
    {
    public:
        explicit CSource(CComputedParam& owner);
        CSource(const CSource&) = delete;
        CSource& operator=(const CSource&) = delete;
        /// Detaches the source held.
        ~CSource();

        /// Stops listening to the source held, then listens to `source`, given by
        /// its two interfaces (both null: the place stays empty). Notifies nobody.
        void Attach(Core::IValueChangedEventProvider* values, Core::IConstCapture* captures);

    private:
        void OnValueChanged();
        void OnCaptured();
        void OnReleased();

        CComputedParam& m_Owner;
        Core::IValueChangedEventProvider* m_Values = nullptr;
        Core::IConstCapture* m_Captures = nullptr;
        Core::TCommand<CSource> m_ValueListener{this, &CSource::OnValueChanged};
        Core::TCommand<CSource> m_CaptureListener{this, &CSource::OnCaptured};
        Core::TCommand<CSource> m_ReleaseListener{this, &CSource::OnReleased};
        bool m_Captured = false;
    };

    /// A continuous description from 0 to 0 with empty texts.
    CComputedParam();

    /// Stops following the description followed so far; then, when `description`
    /// is given, copies `axis` (one of its axes) into this object's description
    /// and copies it again whenever `description` changes.
    void FollowValueAxis(IConstObjectInfo* description, const IConstParamInfo* axis);

private:
    void OnDescriptionChanged();
    void OnSourceCaptured(bool& sourceCaptured);
    void OnSourceReleased(bool& sourceCaptured);

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_Captured;
    Core::CEventProvider m_Released;
    CParamInfo m_Info;
    int m_CapturedSources = 0;
    IConstObjectInfo* m_Description = nullptr;
    const IConstParamInfo* m_ValueAxis = nullptr;
    Core::TCommand<CComputedParam> m_DescriptionListener{this, &CComputedParam::OnDescriptionChanged};
};

} // namespace Orvex::DataModel::Objects
