/*
 * Builds a fixed product description, with every constructor ending in the one that copies the
 * four texts.
 */
#include "Orvex/DataModel/Objects/ProductInfo.h"

namespace Orvex::DataModel::Objects {

CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* comment)
    : m_Name(name), m_Version(version), m_Copyright(copyright), m_Comment(comment)
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CProductInfo(other.GetName(), other.GetVersion(), other.GetCopyright(), other.GetComment())
{
}

// The cast picks the interface constructor; without it this one would delegate to itself.
CProductInfo::CProductInfo(const CProductInfo& other) : CProductInfo(static_cast<const IConstProductInfo&>(other))
{
}

} // namespace Orvex::DataModel::Objects
