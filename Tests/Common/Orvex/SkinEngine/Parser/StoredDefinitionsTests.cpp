// The stored form of recorded templates and of element definitions.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/SerializableNamedAttributes.h"
#include "Orvex/Core/Serialization/SerializableNamedPointer.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Parser/DefineParser.h"
#include "Orvex/SkinEngine/Parser/TemplateParser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

Containers::CNamedAttributes MakeAttributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetValue(pair.first, pair.second);
    return attributes;
}

/// Plays the template `name` of `map` with `parameters`, finishing a
/// suspended playback at once; "(missing)" when there is no such template.
std::string Play(const IParsedTemplatesMap& map, const char* name,
                 const Containers::IConstNamedAttributes& parameters)
{
    // Null for an unknown name, which is reported as a text of its own because an empty template
    // plays as "".
    IParsedTemplate* played = map.GetTemplate(name);
    if (played == nullptr)
        return "(missing)";
    Testing::CRecordingElementHandler handler;
    // A template that reaches its inner content stops there and hands back an instance to resume.
    // Null means that it has played to its end and the trace is complete.
    std::unique_ptr<IParsedTemplateInstance> suspended = played->Instantiate(parameters, handler);
    if (suspended != nullptr)
    {
        // Marks the place where the caller's content would go, so the trace shows what plays
        // before and after it. One Resume is enough for templates with a single such place.
        handler.trace.AddStart("CONTENT", Containers::CNamedAttributes());
        suspended->Resume();
    }
    return handler.trace.Take();
}

// The same template is played twice. From the recorder it suspends at the inner content, so the
// trace has CONTENT(). From the map read back, which was not told that element's name, it plays
// straight through and shows TEMPLATE_INNER_CONTENT as an element with a start and an end.
TEST(StoredTemplates, ReadBackWithTheirTreesAndInnerContentAsOrdinaryElements)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    // The attributes beside "id" are defaults for the placeholders: no "size" is passed when
    // playing, so $size$ becomes 10.
    recorder.BeginTemplate(MakeAttributes({{"id", "frame"}, {"size", "10"}}));
    recorder.AddElement("ROW", MakeAttributes({{"size", "$size$"}}));
    recorder.AddElement("TEMPLATE_INNER_CONTENT", MakeAttributes({}));
    recorder.EndElement("TEMPLATE_INNER_CONTENT");
    // $name$ has no default here and takes "k" from the parameters of the playback.
    recorder.AddElement("KNOB", MakeAttributes({{"name", "$name$"}}));
    recorder.EndElement("KNOB");
    recorder.EndElement("ROW");
    recorder.EndTemplate();
    recorder.BeginTemplate(MakeAttributes({{"id", "empty"}}));
    recorder.EndTemplate();

    const Containers::CNamedAttributes parameters = MakeAttributes({{"name", "k"}});
    EXPECT_EQ("ROW(size=10) CONTENT() KNOB(name=k) /KNOB /ROW", Play(recorder.GetTemplates(), "frame", parameters));

    Serialization::CMemDataObject stored;
    EXPECT_TRUE(recorder.GetTemplates().Serialize(stored));
    CTemplateParser::CTemplatesMap read;
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ("ROW(size=10) TEMPLATE_INNER_CONTENT() /TEMPLATE_INNER_CONTENT KNOB(name=k) /KNOB /ROW",
              Play(read, "frame", parameters));
    // An empty trace, not "(missing)": a template without elements is stored and read like the
    // others.
    EXPECT_EQ("", Play(read, "empty", parameters));

    // Reading again keeps the templates present and fails at a corrupt count.
    stored.Write("itemsCount", 1000000);
    // Two items are stored, so a count of 1000000 asks for items that are not there.
    EXPECT_FALSE(read.DeSerialize(stored));
    EXPECT_NE("(missing)", Play(read, "frame", parameters));
    // Removal hands back the template the first time and null once the name is gone.
    EXPECT_NE(nullptr, read.RemoveTemplate("empty"));
    EXPECT_EQ(nullptr, read.RemoveTemplate("empty"));
}

// Both parsers report to one log, so the count of 0 further down covers writing as well as
// reading.
TEST(StoredDefinitions, ReadBackAddingOnlyNewValidNames)
{
    CoreUtilities::CMemMessageLog log;
    CDefineParser written(&log);
    written.Define("A", MakeAttributes({{"base_type", "KNOB"}, {"size", "1"}}));
    written.Define("B", MakeAttributes({{"base_type", "A"}}));
    Serialization::CMemDataObject stored;
    EXPECT_TRUE(written.Serialize(stored));

    // "A" is defined before reading, with another base than the stored one, so the stored "A"
    // meets a name in use while "B" is new.
    CDefineParser read(&log);
    read.Define("A", MakeAttributes({{"base_type", "ROW"}}));
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_STREQ("ROW", read.GetBaseType("A")) << "a name already defined keeps its definition";
    Containers::CNamedAttributes element;
    // Applying goes one step: "B" yields its direct base "A", not the "ROW" behind it, and copies
    // the attributes of "B", base_type included, into the element.
    EXPECT_STREQ("A", read.ApplyDefinition("B", element));
    EXPECT_STREQ("A", element.GetValue("base_type"));
    // Skipping a name already defined is no error and leaves no message.
    EXPECT_EQ(0, log.GetCount());

    // A stored definition without base type is refused as `Define` refuses it.
    Serialization::CMemDataObject invalid;
    // Builds the stored form by hand: a count, then the items under "item0" and so on, each
    // pairing a name with its attributes.
    invalid.Write("itemsCount", 1);
    Containers::CNamedAttributes noBase = MakeAttributes({{"size", "2"}});
    // Passed by address below, so it has to live until the write is done.
    Serialization::CSerializableNamedAttributes noBaseItem(noBase);
    invalid.Write("item0", Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes>(
                               "C", &noBaseItem));
    // The refused item makes the whole read return false, and its name stays undefined.
    EXPECT_FALSE(read.DeSerialize(invalid));
    EXPECT_EQ(nullptr, read.GetBaseType("C"));
    EXPECT_EQ(
        std::vector<std::string>{"E C: invalid definition, the mandatory 'base_type' attribute is not defined"},
        Testing::LogLines(log));
}

} // namespace
} // namespace Orvex::SkinEngine
