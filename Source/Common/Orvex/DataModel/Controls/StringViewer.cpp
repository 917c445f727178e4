/*
 * Moves the viewer's single value listener from one string object to another, notifying only when
 * the text differs.
 */
#include "Orvex/DataModel/Controls/StringViewer.h"

#include "Orvex/Core/CharString.h"

namespace Orvex::DataModel::Controls {

CBaseStringViewer::CBaseStringViewer(ConstStringObject& object) : m_Object(&object)
{
    Connect(object);
}

CBaseStringViewer::~CBaseStringViewer()
{
    m_Object->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
}

void CBaseStringViewer::Connect(ConstStringObject& object)
{
    m_Object->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
    // Read before `m_Object` moves; afterwards both sides of the comparison would come from the
    // new object.
    const Core::CCharString previous(m_Object->GetValue());
    m_Object = &object;
    m_Object->GetValueChangedEventProvider().AddListener(m_ValueListener);
    if (previous != m_Object->GetValue())
        m_ValueChanged.Notify();
}

} // namespace Orvex::DataModel::Controls
