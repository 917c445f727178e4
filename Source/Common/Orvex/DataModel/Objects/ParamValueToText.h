#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::DataModel::Objects {

/// Turns a value of a parameter into the text shown to the user (host value
/// texts, text widgets, tooltips, parameter-to-string links).
/// Thread: the holder's. Real-time safe: no (allocates).
class IParamValueToText
{
public:
    /// Writes into `*text` a new NUL-terminated text, never null.
    /// Ownership: the caller owns the text and frees it with delete[].
    virtual void GetText(float value, char** text) const = 0;
    /// Ownership: a new converter with the same settings, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() = default;
};

/// The number converter: a printf format for one double, optional rounding to
/// significant digits and an optional engineering suffix ("k", "M", "m", ...),
/// substituted for "{value}" in a content template.
///
/// Templates: "{{" gives one "{"; a token from "{" to the first "}" after it is
/// replaced by its text when it is a placeholder of the converter and copied
/// unchanged otherwise; the scan goes on after the token. An unterminated "{"
/// is copied with the rest.
///
/// Setters notify the changed provider only when the setting changes.
/// Thread: one at a time. Real-time safe: no (allocates).
class CParamValueToText : public virtual IParamValueToText
{
public:
    /// Null texts read as "". Significant digits start at -1 (no rounding).
    CParamValueToText(const char* valueFormat, bool valueSuffix, const char* content);
    /// Copies the settings; the copy has its own provider, without listeners.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;
    ~CParamValueToText() override = default;

    void GetText(float value, char** text) const override;
    IParamValueToText* Clone() const override;

    /// Digits below 1 mean no rounding.
    void SetSignificantDigits(int digits);
    void SetValueSuffix(bool valueSuffix);
    /// A printf format for one double such as "%.2f" or "%+.1f". A format with
    /// any other conversion, or with more than one, prints no number.
    void SetValueFormat(const char* valueFormat);
    void SetContent(const char* content);

    int GetSignificantDigits() const { return m_SignificantDigits; }
    bool GetValueSuffix() const { return m_ValueSuffix; }
    const char* GetValueFormat() const { return m_ValueFormat.GetString(); }
    const char* GetContent() const { return m_Content.GetString(); }

    /// Notified when a setting changes. Ownership: the converter's.
    Core::IEventProvider& GetChangedEventProvider() { return m_Changed; }

    /// Appends `value`, rounded, scaled to its suffix and formatted, then the
    /// suffix, to `out`.
    void FormatValue(Core::CCharString& out, float value) const;

protected:
    /// Appends the text of `token` (from "{" to "}" inclusive) to `out` and
    /// returns true when the token is a placeholder; false leaves `out` alone.
    virtual bool AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const;

    void NotifyChanged() { m_Changed.Notify(); }

private:
    Core::CCharString m_Content;
    Core::CCharString m_ValueFormat;
    bool m_ValueSuffix;
    Core::CEventProvider m_Changed;
    int m_SignificantDigits = -1;
};

} // namespace Orvex::DataModel::Objects
