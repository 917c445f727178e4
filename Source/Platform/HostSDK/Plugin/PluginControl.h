#pragma once

#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <atomic>

/// One host control of a plug-in instance: the host's description of a
/// parameter (steps, name, conversions between control values and text) and
/// the control value the host last gave it. The plug-in makes controls during
/// its initialisation and hands them to `CProcess::AddControl`; the SDK owns them
/// from then on.
///
/// The virtual operations are the SDK's control interface, in its order; the
/// plug-in answers them. Texts go into buffers of `maxLength` bytes that must
/// receive a NUL-terminated text.
/// Thread: the description operations on the host's main thread; `GetValue` and
/// `SetValue` from any thread. Real-time safe: `GetValue` and `SetValue` yes.
class CPluginControl
{
public:
    CPluginControl(const CPluginControl&) = delete;
    CPluginControl& operator=(const CPluginControl&) = delete;

    /// The control's identifier (a four-character code or a number of the plug-in's).
    virtual std::uint32_t GetID() const = 0;
    virtual std::int32_t GetDefaultValue() const = 0;
    virtual void SetDefaultValue(std::int32_t value) = 0;
    /// Number of distinct positions; -1 for a continuous control.
    virtual std::int32_t GetNumSteps() const = 0;
    /// The control value that a typed `text` means.
    virtual std::int32_t TextToValue(const char* text) const = 0;
    /// Whether the host lets the user type `key` into the control's text field.
    virtual bool IsKeyAccepted(char key) const;
    /// The control's name fitted into `buffer`.
    virtual void GetName(char* buffer, std::int32_t maxLength) const = 0;
    /// The group of controls the host lists the control in (0: the main group).
    virtual std::int32_t GetGroupIndex() const;
    /// The taper of the host's fader for the control (0: linear).
    virtual std::int32_t GetTaper() const;
    virtual bool IsContinuous() const = 0;
    /// The text of control value `value` fitted into `buffer`.
    virtual void ValueToText(char* buffer, std::int32_t maxLength, std::int32_t value) const = 0;
    /// The unit of the control's values fitted into `buffer` ("" for none,
    /// which the SDK answers for a control that does not say).
    virtual void GetUnit(char* buffer, std::int32_t maxLength) const;
    /// Whether the host may record and play automation of the control.
    virtual bool IsAutomatable() const = 0;
    virtual ~CPluginControl();

    /// The control value the control holds.
    std::int32_t GetValue() const { return m_Value.load(std::memory_order_acquire); }
    /// Stores a control value: the SDK does when the host changes the control;
    /// a plug-in does when it makes the control, to hold its default.
    void SetValue(std::int32_t value) { m_Value.store(value, std::memory_order_release); }

protected:
    CPluginControl() = default;

private:
    std::atomic<std::int32_t> m_Value{0};
};
