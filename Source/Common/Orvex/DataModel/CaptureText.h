#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureValue.h"

namespace Orvex::DataModel {

/// A capturable text without description. Unlike a string object it announces
/// every `SetValue`, also one that leaves the text as it was, so its listeners
/// see each assignment. Capture and release are those of `Core::CCapture`.
/// Thread: one at a time (the thread of its owner). Real-time safe: no (SetValue
/// allocates). Ownership: texts are copied; `GetValue` returns the object's own
/// copy ("" when empty, never null), valid until the next `SetValue`.
class CCaptureText : public virtual TICaptureValue<const char*>, public Core::CCapture
{
public:
    /// Copies `text`; null gives "". Notifies nobody.
    explicit CCaptureText(const char* text);
    CCaptureText(const CCaptureText&) = delete;
    CCaptureText& operator=(const CCaptureText&) = delete;
    /// Notifies nobody, also when captured.
    ~CCaptureText() override;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    const char* GetValue() const override;
    /// Copies `text` (null gives "") and notifies the value-changed provider.
    void SetValue(const char* text) override;

private:
    Core::CCharString m_Text;
    Core::CEventProvider m_ValueChangedEvents;
};

} // namespace Orvex::DataModel
