#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/ConstCapture.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Controls {

/// The read-only string object that string viewers show.
using DataModel::ConstStringObject;
/// The writable string object that string controls edit.
using DataModel::StringObject;

/// What string viewers and controls share: a string object that presents
/// another one, whose text and description it reads live. Its capture state
/// is its own: only a control's gestures change it.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Ownership: the object is borrowed and must outlive the viewer or be
/// replaced first; the text and description returned are the object's.
class CBaseStringViewer : public virtual ConstStringObject, public CConstCapture
{
public:
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
    ~CBaseStringViewer() override;

    /// Notified when the object's text changes, and by `Connect` when the new
    /// object's text differs from the old one's.
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    const char* GetValue() const override { return m_Object->GetValue(); }
    const Objects::IConstStringInfo& GetConstInfo() const override { return m_Object->GetConstInfo(); }
    Objects::IConstStringInfo& GetInfo() override { return m_Object->GetInfo(); }

protected:
    explicit CBaseStringViewer(ConstStringObject& object);

    /// Moves to `object`; a capture in progress is neither released nor
    /// carried over.
    void Connect(ConstStringObject& object);

private:
    Core::CEventProvider m_ValueChanged;
    ConstStringObject* m_Object;
    Core::TConstCommand<Core::INotify> m_ValueListener{&m_ValueChanged, &Core::INotify::Notify};
};

/// The read-only view of a string object (text widgets).
/// Thread: one at a time. Real-time safe: no. Ownership: see `CBaseStringViewer`.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<ConstStringObject>
{
public:
    explicit CStringViewer(ConstStringObject& object) : CBaseStringViewer(object) {}

    void Connect(ConstStringObject& object) override { CBaseStringViewer::Connect(object); }
};

} // namespace Orvex::DataModel::Controls
