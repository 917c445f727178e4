#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectLink.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Reverse.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// The link from one float parameter to another through a transfer function
/// (the identity unless set), optionally normalised to the two ranges and
/// reversed (see `MapParamValue`). In difference mode the destination moves by
/// the change that the source's move causes and keeps any offset it has.
///
/// The setters of the mapping write the destination at once, whether or not the
/// link is enabled or paused, unless the link is trigger-on-modify.
/// Thread: one at a time (see `TBaseCaptureObjectLink`). Real-time safe: yes.
/// Ownership: the parameters are borrowed; a function is owned when the owner
/// says so.
class CCaptureParamLink : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                    TICaptureObject<float, IConstParamInfo>>,
                          public virtual IReverse
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;
    using Destination = TICaptureObject<float, IConstParamInfo>;

    /// Disabled, identity function, every option off; either object may be null.
    CCaptureParamLink(Source* source, Destination* destination);
    ~CCaptureParamLink() override;

    /// Holds `function` (deleted later when `owned`; null holds the identity);
    /// the function held so far is deleted when it was owned.
    /// Ownership: with `owned` the link deletes the function.
    void SetFunction(const Math::IFunction* function, bool owned);
    /// Holds the forward function of the response-curve pair `code`.
    void SetResponseCurve(int code);
    void SetNormalized(bool normalized);
    /// Turning the difference mode off writes the mapped source value; turning
    /// it on writes nothing.
    void SetDiffMode(bool diffMode);
    bool GetDiffMode() const { return m_DiffMode; }

    /// Notifies the reverse-changed provider when the option changes, also for
    /// a trigger-on-modify link.
    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEventProvider() override { return m_ReverseChanged; }

    void Update() override;

protected:
    /// The source's value becomes the one the link saw last, so that enabling,
    /// resuming and connecting never make a difference-mode link jump.
    void OnEnabled() override;
    bool JudgesMoves() const override { return m_DiffMode || IsTriggerOnModify(); }
    void TakeHeardValue() override { OnEnabled(); }

private:
    float Transfer(float x) const;

    Core::TOwnership<const Math::IFunction> m_Function;
    bool m_Reverse = false;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    bool m_DiffMode = false;
    float m_PreviousValue = 0.0f;
};

} // namespace Orvex::DataModel::Objects
