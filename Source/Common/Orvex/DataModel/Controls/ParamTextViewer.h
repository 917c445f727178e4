#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Update.h"
#include "Orvex/DataModel/CaptureValue.h"
#include "Orvex/DataModel/Controls/ParamObject.h"
#include "Orvex/DataModel/Objects/ParamDataToText.h"

namespace Orvex::DataModel::Controls {

/// A parameter shown as text: the value of a float object through a
/// value-to-text converter, kept up to date with the value, the parameter's
/// description and the converter. The text is an observable value whose
/// capture state is the object's.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Ownership: the object is borrowed and must outlive the viewer or be
/// replaced first; the text returned is the viewer's own, never null, valid
/// until it changes.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
    virtual ConstParamObject& GetObject() = 0;
};

/// What parameter text viewers and controls share.
///
/// The converter starts with the content "{text_value} {unit}" (the
/// description's own text of the value, a space and the unit) and the value
/// format "%.1f", or "%.0f" when the parameter is on/off, integer or a trigger
/// at construction; the format shows wherever a content uses "{value}".
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamTextViewer`.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
    ~CBaseParamTextViewer() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_TextChanged; }
    const char* GetValue() const override { return m_Text.GetString(); }
    ConstParamObject& GetObject() override { return *m_Object; }
    /// The object's capture state, re-notified on the viewer's providers.
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }
    bool IsCaptured() const override { return m_Object->IsCaptured(); }
    /// Renders the object's value again; notifies when the text changed.
    void Update() override;

    /// The converter, for the owning widget to set content, value format, value
    /// suffix and significant digits; every change re-renders the text.
    Objects::CParamDataToText& GetConverter() { return m_Converter; }

protected:
    explicit CBaseParamTextViewer(ConstParamObject& object);

    /// Moves to `object` and its description, then renders its value.
    void Connect(ConstParamObject& object);
    /// Stores `text` (null as "") without notifying.
    void StoreText(const char* text) { m_Text.Assign(text); }
    /// Notifies the text-changed provider, also when nothing changed.
    void NotifyTextChanged() { m_TextChanged.Notify(); }

private:
    void UpdateText();
    void OnInfoChanged();
    void IgnoreObject();

    Objects::CParamDataToText m_Converter{"%.1f", false, "{text_value} {unit}"};
    Core::CCharString m_Text;
    ConstParamObject* m_Object;
    Core::CEventProvider m_TextChanged;
    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    Core::TCommand<Core::IUpdate> m_UpdateListener{this, &Core::IUpdate::Update};
    Core::TConstCommand<Core::INotify> m_CaptureListener{&m_CaptureEvents, &Core::INotify::Notify};
    Core::TConstCommand<Core::INotify> m_ReleaseListener{&m_ReleaseEvents, &Core::INotify::Notify};
    Core::TCommand<CBaseParamTextViewer> m_InfoListener{this, &CBaseParamTextViewer::OnInfoChanged};
};

/// The read-only text of a parameter (labels, tooltips, menu items).
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamTextViewer`.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<ConstParamObject>
{
public:
    explicit CParamTextViewer(ConstParamObject& object) : CBaseParamTextViewer(object) {}

    void Connect(ConstParamObject& object) override { CBaseParamTextViewer::Connect(object); }
};

} // namespace Orvex::DataModel::Controls
