/*
 * Guards one text with a lock so that one thread can replace it while others compare or copy it.
 */
#include "Orvex/DataModel/Objects/StringValueHolder.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::DataModel::Objects {

CStringValueHolder::CStringValueHolder() = default;

// Copies through other.Copy(), which locks other; the new holder gets a lock of its own.
CStringValueHolder::CStringValueHolder(const CStringValueHolder& other) : m_Text(other.Copy())
{
}

CStringValueHolder::~CStringValueHolder() = default;

void CStringValueHolder::Set(const char* text)
{
    Core::CAutoLock lock(&m_Lock);
    m_Text = text;
}

bool CStringValueHolder::Equals(const char* text) const
{
    Core::CAutoLock lock(&m_Lock);
    return m_Text == text;
}

Core::CCharString CStringValueHolder::Copy() const
{
    Core::CAutoLock lock(&m_Lock);
    return m_Text;
}

} // namespace Orvex::DataModel::Objects
