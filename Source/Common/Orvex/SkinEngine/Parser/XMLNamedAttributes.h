#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace Orvex::SkinEngine {

/// The attributes of one element as the skin parser hands them over: named
/// attributes filled from xerces-c's 16-bit strings, converted to UTF-8, the
/// encoding of every text of the program.
/// Thread: one at a time. Real-time safe: no (allocates).
class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
    CXMLNamedAttributes() = default;

    /// Stores the pair as SetValue does: nothing for a null name, "" for a null
    /// value, and a present name gets the new value.
    virtual void SetXMLValue(const XMLCh* name, const XMLCh* value);

private:
    // Kept between calls: most names and values fit the strings' own room, so
    // filling a set allocates only for the set itself.
    std::string m_Name;
    std::string m_Value;
};

} // namespace Orvex::SkinEngine
