#include "Orvex/DataModel/ObjectInfo.h"

namespace Orvex::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* comment) : m_Name(name), m_Comment(comment)
{
}

CObjectInfo::CObjectInfo(const CObjectInfo& other) : IConstObjectInfo(), IObjectInfo()
{
    InitFrom(other);
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
    Copy(other);
    return *this;
}

void CObjectInfo::SetName(const char* name)
{
    m_Name = name;
    NotifyInfoChanged();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_Comment = comment;
    NotifyInfoChanged();
}

void CObjectInfo::Copy(const IConstObjectInfo& other)
{
    InitFrom(other);
    NotifyInfoChanged();
}

void CObjectInfo::InitFrom(const IConstObjectInfo& other)
{
    // CCharString copes with a text that lies in its own block, so copying a
    // description onto itself is safe.
    m_Name = other.GetName();
    m_Comment = other.GetComment();
}

} // namespace Orvex::DataModel
