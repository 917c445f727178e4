#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Reverse.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Controls {

/// How the values of one parameter map to positions of a display, and back.
///
/// Values are normalised over the description's range (linearly, or
/// logarithmically with log scale), bent by a response curve, reversed when
/// asked (y becomes 1 - y), quantised to the steps count, then zoomed and
/// scrolled. Positions 0 to 1 are the visible window: with zoom z and scroll s
/// the window shows the normalised values from (z - 1) * s / z to
/// ((z - 1) * s + 1) / z.
///
/// Steps: -1 is a continuous display; otherwise the number of positions the
/// value can take over its whole range (fixed steps), or over the visible
/// window (fixed steps off: the count grows with the zoom).
///
/// Every setter notifies the configuration-changed provider when it changes
/// something (the response-curve setters on every call); zoom, scroll, reverse
/// and description have a provider of their own, notified first.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: the
/// mappings and getters yes; setters notify listeners, which may not be.
/// Units: values are those of the parameter; positions are normalised.
/// Ownership: the description is borrowed and must outlive the configuration
/// or be replaced first; the providers are the configuration's own.
class IParamViewerConfig : public virtual IReverse
{
public:
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;

    /// The pair of functions of a response-curve code ("Linear" is 6).
    virtual void SetResponseCurve(int code) = 0;
    /// `forward` bends positions into normalised values, `inverse` the other way.
    /// Ownership: both are borrowed and must outlive their use here.
    virtual void SetResponseCurveFunctions(const Math::IFunction* forward, const Math::IFunction* inverse) = 0;
    /// Logarithmic normalisation over the range (for frequencies, for example).
    virtual void SetLogScale(bool logScale) = 0;

    /// Ignored when not a number or infinite; below 1 gives 1.
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() const = 0;
    /// Where the window lies within the zoomed range: 0 at its start, 1 at its
    /// end. Ignored when not a number or infinite; not limited otherwise.
    virtual void SetScroll(float scroll) = 0;
    virtual float GetScroll() const = 0;
    virtual void SetFixedSteps(bool fixedSteps) = 0;
    virtual bool IsFixedSteps() const = 0;

    /// Limited to what the parameter's type allows (2 for on/off and triggers,
    /// the number of integers for integer parameters); 0 stores 1, any negative
    /// count -1 (continuous).
    virtual void SetStepsCount(int count) = 0;
    /// The stored count with fixed steps; otherwise the count scaled by the
    /// zoom, (count - 1) * zoom + 1. Meaningful when the stored count is not -1.
    virtual int GetStepsCount() const = 0;
    /// How many steps the window shows: (GetStepsCount() - 1) / zoom + 1, or -1
    /// for a continuous display.
    virtual float GetStepsCountInView() const = 0;
    /// Back to the count of the parameter's type.
    virtual void ResetStepsCount() = 0;

    /// Positions of the default value, of the start and of the end of the
    /// range (the maximum starts a reversed display). `clamp` limits them to the
    /// window, 0 to 1.
    virtual float GetDefaultPosition(bool clamp) const = 0;
    virtual float GetStartPosition(bool clamp) const = 0;
    virtual float GetEndPosition(bool clamp) const = 0;

    /// The position of `value`; without `clamp` it may lie outside 0 to 1.
    virtual float ValueToPosition(float value, bool clamp) const = 0;
    /// The value at `position`, quantised to the steps and snapped to the type:
    /// on/off and triggers give the minimum or the maximum, integers (and
    /// unknown types) round half away from zero, continuous values stay.
    virtual float PositionToValue(float position) const = 0;

    virtual Core::IEventProvider& GetConfigChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetZoomChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetScrollChangedEventProvider() = 0;
    /// Notified after the configuration moved to another description.
    virtual Core::IEventProvider& GetParamInfoChangedEventProvider() = 0;
};

/// The value-to-position mapping of one parameter, following its description:
/// a change of type or range recomputes the cached range and limits the steps
/// count, then notifies configuration changed. A steps count chosen by the
/// user survives range changes unless the new type allows fewer.
/// Thread: one at a time. Real-time safe: mappings and getters yes.
/// Ownership: see `IParamViewerConfig`.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    /// Linear, not reversed, zoom 1, scroll 0, fixed steps, with the steps count
    /// of the description's type.
    explicit CParamViewerConfig(Objects::IConstParamInfo& info);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
    ~CParamViewerConfig() override;

    /// Follows `info` from now on (the description-changed provider notifies
    /// after the configuration-changed one).
    void SetParamInfo(Objects::IConstParamInfo& info);
    const Objects::IConstParamInfo& GetParamInfo() const override { return *m_Info; }

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEventProvider() override { return m_ReverseChanged; }

    void SetResponseCurve(int code) override;
    void SetResponseCurveFunctions(const Math::IFunction* forward, const Math::IFunction* inverse) override;
    void SetLogScale(bool logScale) override;

    void SetZoom(float zoom) override;
    float GetZoom() const override { return m_Zoom; }
    void SetScroll(float scroll) override;
    float GetScroll() const override { return m_Scroll; }
    void SetFixedSteps(bool fixedSteps) override;
    bool IsFixedSteps() const override { return m_FixedSteps; }

    void SetStepsCount(int count) override;
    int GetStepsCount() const override;
    float GetStepsCountInView() const override;
    void ResetStepsCount() override;
    /// The steps the description's type allows: -1 for continuous parameters
    /// and unknown types, 2 for on/off and triggers, max - min + 1 for integers.
    int GetTypeStepsCount() const;

    float GetDefaultPosition(bool clamp) const override;
    float GetStartPosition(bool clamp) const override;
    float GetEndPosition(bool clamp) const override;
    float ValueToPosition(float value, bool clamp) const override;
    float PositionToValue(float position) const override;

    Core::IEventProvider& GetConfigChangedEventProvider() override { return m_ConfigChanged; }
    Core::IEventProvider& GetZoomChangedEventProvider() override { return m_ZoomChanged; }
    Core::IEventProvider& GetScrollChangedEventProvider() override { return m_ScrollChanged; }
    Core::IEventProvider& GetParamInfoChangedEventProvider() override { return m_ParamInfoChanged; }

protected:
    /// Limits and stores the steps count without notifying.
    virtual void ApplyStepsCount(int count);

    /// The raw stored count: -1 for a continuous display.
    int GetStoredStepsCount() const { return m_StepsCount; }

private:
    void OnParamInfoChanged();
    /// Normalised value of `value` over the cached range, before the curve.
    float Normalize(float value) const;
    /// Value at the normalised `position` over the cached range.
    float Denormalize(float position) const;
    /// `value` snapped to what the description's type allows.
    float SnapToType(float value) const;

    int m_StepsCount = -1;
    bool m_Reverse = false;
    bool m_LogScale = false;
    Objects::IConstParamInfo* m_Info;
    Core::CEventProvider m_ReverseChanged;
    Core::CEventProvider m_ZoomChanged;
    Core::CEventProvider m_ScrollChanged;
    Core::CEventProvider m_ConfigChanged;
    Core::CEventProvider m_ParamInfoChanged;
    const Math::IFunction* m_Forward = nullptr;
    const Math::IFunction* m_Inverse = nullptr;
    float m_Zoom = 1.0f;
    float m_Scroll = 0.0f;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
    float m_InverseRange = 0.0f;
    float m_InverseLog = 0.0f;
    float m_Ratio = 1.0f;
    float m_ViewOffset = 0.0f;
    float m_InverseZoom = 1.0f;
    Core::TCommand<CParamViewerConfig> m_InfoListener{this, &CParamViewerConfig::OnParamInfoChanged};
    bool m_FixedSteps = true;
};

} // namespace Orvex::DataModel::Controls
