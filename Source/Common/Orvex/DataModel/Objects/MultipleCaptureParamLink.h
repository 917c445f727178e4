#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/DataModel/Objects/CombineFunctions.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Reverse.h"
#include "Orvex/Math/Function.h"

#include <optional>

namespace Orvex::DataModel::Objects {

/// The multiple link of float parameters: the sources' values, each normalised
/// to its own range when asked, are combined (the maximum unless set), limited
/// to 0..1 when normalised (a NaN gives 1), reversed to 1 - y when asked, and
/// written into the targets, spread over each target's range when normalised.
///
/// Trigger bounds gate the link: a source change whose value (normalised when
/// asked) lies below an enabled minimum or above an enabled maximum writes
/// nothing, and a full update leaves alone the targets whose own value lies
/// within the bounds. Each change is judged as it happens, and an answer that
/// waits writes what the link would have written at the last change within
/// the bounds.
///
/// The setters write the targets when the link is enabled and not
/// trigger-on-modify, also while it is paused.
/// Thread: one at a time (see `TMultipleCaptureObjectLink`). Real-time safe:
/// no (a normalised update builds a list).
/// Ownership: sources and targets are borrowed.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                    TICaptureObject<float, IConstParamInfo>>,
                                  public virtual IReverse
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;
    using Target = TICaptureObject<float, IConstParamInfo>;

    /// Disabled, the maximum, every option and bound off.
    CMultipleCaptureParamLink();
    ~CMultipleCaptureParamLink() override;

    /// Null stops the link from writing.
    void SetCombineFunction(CombineFunction function);
    void SetNormalized(bool normalized);

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEventProvider() override { return m_ReverseChanged; }

    /// The trigger bounds, in the normalised scale when the link is normalised;
    /// plain stores that act from the next update on.
    void SetTriggerMin(float min) { m_TriggerMin = min; }
    void SetTriggerMax(float max) { m_TriggerMax = max; }
    void EnableTriggerMin(bool enabled) { m_TriggerMinEnabled = enabled; }
    void EnableTriggerMax(bool enabled) { m_TriggerMaxEnabled = enabled; }

protected:
    void Update(Source* changed) override;
    /// A change outside an enabled trigger bound writes nothing.
    bool Answers(Source* changed) override { return IsTriggered(changed); }
    void OnUpdateWaits(Source* changed) override;
    bool JudgesMoves() const override { return IsTriggerOnModify() || m_TriggerMinEnabled || m_TriggerMaxEnabled; }

private:
    /// True unless the object's value lies outside an enabled bound; a NaN lies
    /// outside the minimum.
    bool IsTriggered(const Source* object) const;
    float CombineSources() const;

    const Math::IFunction* m_Response = nullptr;
    bool m_Reverse = false;
    CombineFunction m_Combine = CombineMax;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    float m_TriggerMin = 0.0f;
    float m_TriggerMax = 0.0f;
    bool m_TriggerMinEnabled = false;
    bool m_TriggerMaxEnabled = false;
    /// The combined value when the change a waiting update answers was
    /// judged, for a link with trigger bounds: later changes outside them
    /// must not reach the targets.
    std::optional<float> m_Judged;
};

} // namespace Orvex::DataModel::Objects
