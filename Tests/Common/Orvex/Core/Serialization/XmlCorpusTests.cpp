#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/SerializableNamedAttributes.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Common/Orvex/Core/Serialization/TestFiles.h"
#include "Common/Orvex/Core/Serialization/TestPreset.h"
#include "Support/Core/AttributePairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Orvex::Serialization {
namespace {

using Testing::CTestPreset;
using Testing::MakeOtherPreset;
using Testing::TestFilePath;

// Every file of the corpus is broken: truncated or malformed XML, values of the
// wrong kind, numbers out of range, missing items, counts that promise more
// than is there. Loading and reading one must give a clear false and change
// nothing in the object read.

std::vector<std::string> CorpusFiles(const char* extension)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(TestFilePath("Corpus")))
        if (entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(XmlCorpus, ABrokenPresetFileReadsAsFalseAndChangesNothing)
{
    const std::vector<std::string> files = CorpusFiles(".preset");
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
        CTestPreset preset = MakeOtherPreset();
        const bool loaded = data.LoadFile(file.c_str());
        EXPECT_FALSE(loaded && preset.DeSerialize(data));
        EXPECT_EQ(MakeOtherPreset(), preset);
    }
}

TEST(XmlCorpus, ABrokenAttributeSetReadsAsFalseAndChangesNothing)
{
    const std::vector<std::string> files = CorpusFiles(".attributes");
    ASSERT_GE(files.size(), 5u);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        CXmlDataObject data("Attributes", CXmlBaseDataObject::TypedElements);
        Containers::CNamedAttributes attributes;
        attributes.SetValue("keep", "me");
        CSerializableNamedAttributes view(attributes);
        const bool loaded = data.LoadFile(file.c_str());
        EXPECT_FALSE(loaded && view.DeSerialize(data));

        EXPECT_EQ((std::map<std::string, std::string>{{"keep", "me"}}), Containers::Testing::Pairs(attributes));
    }
}

} // namespace
} // namespace Orvex::Serialization
