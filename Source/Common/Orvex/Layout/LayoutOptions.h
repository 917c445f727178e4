#pragma once

#include "Orvex/Core/Align.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Layout {

/// How one child sits in its group: alignments across the group, explicit
/// offsets from the group's position, sizes relative to the group's inner
/// size, and the stretch weight along a row or column. Positions in pixels;
/// relative sizes as fractions (negative: none).
/// Thread: GUI. Real-time safe: no.
class ILayoutOptions
{
public:
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    /// Also switches the explicit horizontal position on, for good.
    virtual void SetHPosition(int position) = 0;
    /// Also switches the explicit vertical position on, for good.
    virtual void SetVPosition(int position) = 0;
    virtual void SetRelativeWidth(float fraction) = 0;
    virtual void SetRelativeHeight(float fraction) = 0;
    virtual void SetFlex(float weight) = 0;
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;
    /// Notified after a setter stored a new value. Ownership: the record keeps it.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    virtual ~ILayoutOptions() = default;
};

/// The option record: centred both ways, no explicit position, no relative
/// size, no stretch. Setters store and notify only a different value; a NaN
/// counts as equal to anything and is never stored. A copy takes the values
/// only: its changed event starts without listeners.
/// Thread: GUI. Real-time safe: no.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetRelativeWidth(float fraction) override;
    void SetRelativeHeight(float fraction) override;
    void SetFlex(float weight) override;

    Core::Align::EVAlign GetVAlign() const override { return m_VAlign; }
    Core::Align::EHAlign GetHAlign() const override { return m_HAlign; }
    int GetHPosition() const override { return m_HPosition; }
    int GetVPosition() const override { return m_VPosition; }
    float GetRelativeWidth() const override { return m_RelativeWidth; }
    float GetRelativeHeight() const override { return m_RelativeHeight; }
    float GetFlex() const override { return m_Flex; }
    Core::IEventProvider& GetChangedEventProvider() override { return m_ChangedEvent; }

    /// Whether SetHPosition / SetVPosition was ever called: only then do the
    /// groups use the explicit position.
    bool HasHPosition() const { return m_HasHPosition; }
    bool HasVPosition() const { return m_HasVPosition; }

private:
    void SetFloat(float& stored, float value);
    void SetExplicitPosition(int& stored, bool& hasPosition, int value);

    Core::Align::EHAlign m_HAlign = Core::Align::HCenter;
    Core::Align::EVAlign m_VAlign = Core::Align::VCenter;
    int m_HPosition = 0;
    int m_VPosition = 0;
    bool m_HasHPosition = false;
    bool m_HasVPosition = false;
    float m_RelativeWidth = -1.0f;
    float m_RelativeHeight = -1.0f;
    float m_Flex = 0.0f;
    Core::CEventProvider m_ChangedEvent;
};

} // namespace Orvex::Layout
