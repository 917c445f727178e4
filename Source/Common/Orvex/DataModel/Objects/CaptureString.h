#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/ConstCapture.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

/// A read-only string object: the text it was built with and its description.
/// Only a writable class derived from it changes the text or the capture state.
/// Thread: one at a time (the thread of its model). Real-time safe: reading yes.
/// Ownership: `GetValue` returns the object's own copy ("" when empty, never
/// null), valid until the text changes; the description is the object's.
class CConstCaptureString : public virtual TIConstCaptureObject<const char*, IConstStringInfo>, public CConstCapture
{
public:
    /// Copies `text`; null gives "". Notifies nobody.
    explicit CConstCaptureString(const char* text);
    CConstCaptureString(const CConstCaptureString&) = delete;
    CConstCaptureString& operator=(const CConstCaptureString&) = delete;
    /// Notifies nobody, also when captured.
    ~CConstCaptureString() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    const char* GetValue() const override { return m_Text.GetString(); }
    const IConstStringInfo& GetConstInfo() const override { return m_Info; }
    CStringInfo& GetInfo() override { return m_Info; }

protected:
    Core::CCharString m_Text;
    Core::CEventProvider m_ValueChanged;

private:
    CStringInfo m_Info;
};

/// A writable string object. It announces a new text only when it differs from
/// the current one.
/// Thread: one at a time. Real-time safe: no (a new text allocates).
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<const char*, IConstStringInfo>
{
public:
    /// An empty text.
    CCaptureString();
    ~CCaptureString() override;

    /// When `text` differs from the current one (null compares as ""), stores it
    /// through `StoreValue` and notifies the value-changed provider; otherwise
    /// does nothing.
    void SetValue(const char* text) override;
    void Capture() override;
    void Release() override;

protected:
    /// Copies `text` as the new value. A derived class that reacts to every new
    /// text overrides it and calls this first.
    virtual void StoreValue(const char* text);
};

} // namespace Orvex::DataModel::Objects
