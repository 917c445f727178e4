#pragma once

#include "Orvex/Core/Connect.h"
#include "Orvex/DataModel/CaptureValue.h"
#include "Orvex/DataModel/Controls/ParamObject.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"

namespace Orvex::DataModel::Controls {

/// A parameter text that the user can type: `SetValue` parses the text into a
/// number for the object. `Capture` and `Release` are the object's.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Ownership: see `IParamTextViewer`; typed texts are copied.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
    ParamObject& GetObject() override = 0;
};

/// The parameter text control of text fields and edit boxes.
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamTextControl`.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<ParamObject>
{
public:
    explicit CParamTextControl(ParamObject& object);
    ~CParamTextControl() override;

    void Connect(ParamObject& object) override;
    void Capture() override { m_WritableObject->Capture(); }
    /// Sets the object to the number the text starts with (white space before
    /// it and anything after it, such as a unit, are accepted), limited to the
    /// description's range and otherwise unrounded, then notifies the text
    /// changed provider. The text ends as the rendering of the object's value,
    /// notified again when that differs from the typed text; listeners see the
    /// typed text only when the object kept its value. A text that starts with
    /// no number, or with a not-a-number ("nan"), changes nothing in the
    /// object; infinities end at the range's limits. The very text the
    /// control shows sets the value again when it names the value exactly,
    /// and changes nothing when it shows the value rounded.
    void SetValue(const char* text) override;
    void Release() override { m_WritableObject->Release(); }
    ParamObject& GetObject() override { return *m_WritableObject; }

private:
    ParamObject* m_WritableObject;
};

} // namespace Orvex::DataModel::Controls
