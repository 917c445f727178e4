#include "Orvex/DataModel/Objects/CaptureParam.h"

namespace Orvex::DataModel::Objects {

CCaptureParam::CCaptureParam() = default;

CCaptureParam::~CCaptureParam() = default;

void CCaptureParam::SetValue(float value)
{
    if (m_Info.GetMin() > value)
        value = m_Info.GetMin();
    // Written as "not within" so that a NaN also ends at the maximum.
    if (!(m_Info.GetMax() >= value))
        value = m_Info.GetMax();
    if (value != m_Value)
    {
        m_Value = value;
        m_ValueChanged.Notify();
    }
    m_ValueSet.Notify();
}

} // namespace Orvex::DataModel::Objects
