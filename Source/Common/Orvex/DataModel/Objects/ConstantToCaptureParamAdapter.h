#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/ConstCapture.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// A constant shown as a read-only parameter, read at every `GetValue`. It is
/// never captured. A derived class whose constant can change notifies
/// `m_ValueChanged` itself.
/// Thread: one at a time. Real-time safe: yes.
/// Ownership: the constant is owned or borrowed as the constructor said; the
/// description is the object's.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>,
                                       public CConstCapture
{
public:
    /// Holds `constant`, owned with `owned`; null gives an owned constant 0.
    CConstantToCaptureParamAdapter(Math::IConstant* constant, bool owned);
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;
    ~CConstantToCaptureParamAdapter() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    float GetValue() const override { return m_Constant.Get()->GetValue(); }
    const IConstParamInfo& GetConstInfo() const override { return m_Info; }
    CParamInfo& GetInfo() override { return m_Info; }

protected:
    Core::CEventProvider m_ValueChanged;

private:
    CParamInfo m_Info;
    Core::TOwnershipWithClone<const Math::IConstant> m_Constant;
};

} // namespace Orvex::DataModel::Objects
