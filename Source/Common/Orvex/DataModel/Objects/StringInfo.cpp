/*
 * Fills a string description from another one or from a new default text, the base holding name
 * and comment and this class the default text.
 */
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

CStringInfo::CStringInfo(const IConstStringInfo& other) : m_DefaultValue(other.GetDefaultValue())
{
    InitFrom(other);
}

CStringInfo::CStringInfo(const CStringInfo& other)
    : IConstObjectInfo(), IObjectInfo(), IConstStringInfo(), CObjectInfo(other), m_DefaultValue(other.m_DefaultValue)
{
}

CStringInfo& CStringInfo::operator=(const CStringInfo& other)
{
    Copy(other);
    return *this;
}

void CStringInfo::SetDefaultValue(const char* text)
{
    m_DefaultValue = text;
    NotifyInfoChanged();
}

void CStringInfo::Copy(const IConstStringInfo& other)
{
    InitFrom(other);
    m_DefaultValue = other.GetDefaultValue();
    // Comes last, so that a listener already reads the new name, comment and default text.
    NotifyInfoChanged();
}

} // namespace Orvex::DataModel::Objects
