#pragma once

#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::Tests {

/// Reads a settings record (MIDI or automation) from the items `body` (the
/// XML between the root tags); the record's result.
template <class Setting>
bool ReadRecord(Setting& setting, const std::string& body)
{
    const std::string text = "<Setting>" + body + "</Setting>";
    Serialization::CXmlDataObject document("Setting", Serialization::CXmlDataObject::ElementPerKey);
    EXPECT_TRUE(document.LoadStream(text.data(), static_cast<int>(text.size())));
    return setting.DeSerialize(document);
}

} // namespace Orvex::Tests
