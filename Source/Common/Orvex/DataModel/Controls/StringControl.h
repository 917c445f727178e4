#pragma once

#include "Orvex/Core/Connect.h"
#include "Orvex/DataModel/Controls/StringViewer.h"

namespace Orvex::DataModel::Controls {

/// A string viewer that edits its object and is itself a writable string
/// object: texts set go to the object and come back through its value-changed
/// event. `Capture` and `Release` bracket a gesture of this control and reach
/// the object once each per gesture.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Ownership: see `CBaseStringViewer`; texts are copied by the object.
class CStringControl : public CBaseStringViewer,
                       public virtual StringObject,
                       public virtual Core::TIConnect<StringObject>
{
public:
    explicit CStringControl(StringObject& object);
    /// A capture still held is not released.
    ~CStringControl() override;

    void SetValue(const char* text) override { m_WritableObject->SetValue(text); }
    void Capture() override;
    void Release() override;
    void Connect(StringObject& object) override;

private:
    StringObject* m_WritableObject;
};

} // namespace Orvex::DataModel::Controls
