/*
 * Checks how parameter values become text, mostly through tables whose rows hold an input and the
 * exact text expected. A value passes through a converter, which rounds and formats the number or
 * picks an enumeration entry, and then fills a template's placeholders. A data converter also
 * needs a description, set before its text is read, for placeholders such as name, unit and range.
 * The later tests cover which changes notify listeners and what a clone takes along.
 */
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamDataToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

#include "Support/Core/CountingListener.h"
#include "Support/DataModel/NotificationCount.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::TextOf;

namespace {

// Digits of -1, also the converter's initial setting, leave the number unrounded. Otherwise it is
// rounded first and the format applied after: 1234.5 at 3 digits becomes 1230 and prints "1230.0".
// At 0.012345 the zero after the point uses up a digit, giving 0.012. With a suffix, 12345 at 2
// digits becomes 12000 and then "12.0k". Negative numbers get no suffix, and neither does 0.0011,
// while 0.001 prints as "1.00m".
IParamValueToText* Number(const char* format, bool suffix = false, int digits = -1)
{
    auto* converter = new CParamValueToText(format, suffix, "{value}");
    converter->SetSignificantDigits(digits);
    return converter;
}

// Entries are split at semicolons and numbered from `first`, so with 1 the first entry answers to
// 1 and 0 is out of bounds. The value is rounded to the nearest number: 1.49 still picks entry 1,
// 1.5 goes to 2. 1e30 and NaN fit no int, so they have to be caught before a conversion to one.
// "a;" has an empty second entry, whereas an empty or null list has no entry at all.
IParamValueToText* Enumeration(const char* list, int first = 0)
{
    return new CEnumToText(list, first);
}

/// A converter showing "{text_value} {unit}" of a description of the given
/// unit and converter.
IParamValueToText* TextAndUnit(const char* unit, IParamValueToText* converter)
{
    // The "%.2f" here plays no part, since the template has no {value}; {text_value} is written by
    // the description's converter, or by the description's own formatting when that is null.
    auto* data = new CParamDataToText("%.2f", false, "{text_value} {unit}");
    // The description is a temporary that ends with this statement, yet the texts are read later,
    // so the converter has to keep its own copy.
    data->SetParamInfo(CParamInfo(2, 0.0f, 1.0f, 0.0f, "p", unit, nullptr, converter, true));
    return data;
}

} // namespace

TEST(ValueToTextTests, DescriptionsFormatTheirValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        int type;
        // A factory instead of a finished object, so a converter is created only when its row runs
        // and goes straight into that row's description.
        std::function<IParamValueToText*()> converter; // null: the description's own
        float value;
        const char* text;
    } cases[] = {
        // Kinds without converter.
        {2, nullptr, 3.14159f, "3.14"},
        {1, nullptr, 3.6f, "4"},
        {0, nullptr, 1.0f, "1"},
        {2, [] { return Number("%+.1f"); }, 3.0f, "+3.0"},
        {2, [] { return Number("%+.1f"); }, -6.26f, "-6.3"},
        // Significant digits.
        {2, [] { return Number("%.2f", false, 3); }, 0.0f, "0.00"},
        {2, [] { return Number("%.1f", false, 3); }, 1234.5f, "1230.0"},
        {2, [] { return Number("%.2f", false, 3); }, -2.6666f, "-2.67"},
        {2, [] { return Number("%.3f", false, 3); }, 0.12345f, "0.123"},
        {2, [] { return Number("%f", false, 3); }, 0.012345f, "0.012000"},
        {2, [] { return Number("%.1f", true, 2); }, 12345.0f, "12.0k"},
        {2, [] { return Number("%.1f", true, 2); }, -12345.0f, "-12000.0"},
        // Engineering suffixes.
        {2, [] { return Number("%.2f", true); }, 1000.0f, "1.00k"},
        {2, [] { return Number("%.2f", true); }, 999.99f, "999.99"},
        {2, [] { return Number("%.2f", true); }, 999999.0f, "1000.00k"},
        {2, [] { return Number("%.2f", true); }, 22050.0f, "22.05k"},
        {2, [] { return Number("%.2f", true); }, 2.5e6f, "2.50M"},
        {2, [] { return Number("%.2f", true); }, 1e12f, "1.00T"},
        {2, [] { return Number("%.2f", true); }, 0.001f, "1.00m"},
        {2, [] { return Number("%.2f", true); }, 0.00099f, "0.99m"},
        {2, [] { return Number("%.2f", true); }, 0.0011f, "0.00"},
        {2, [] { return Number("%.2f", true); }, 5e-7f, "0.50\xB5"},
        {2, [] { return Number("%.2f", true); }, 5e-10f, "0.50n"},
        {2, [] { return Number("%.2f", true); }, 0.0f, "0.00"},
        {2, [] { return Number("%.2f", true); }, -5.0f, "-5.00"},
        // Formats other than one number conversion print no number.
        {2, [] { return Number("%s"); }, 2.0f, ""},
        {2, [] { return Number("%d"); }, 2.0f, ""},
        {2, [] { return Number("%.1f %.1f"); }, 2.0f, ""},
        {2, [] { return Number("%*f"); }, 2.0f, ""},
        {2, [] { return Number("%n"); }, 2.0f, ""},
        {2, [] { return Number("Gain %5.1f%%"); }, 2.0f, "Gain   2.0%"},
        // Enumerations.
        {1, [] { return Enumeration("Off;On"); }, 0.0f, "Off"},
        {1, [] { return Enumeration("Off;On"); }, 0.4f, "Off"},
        {1, [] { return Enumeration("Off;On"); }, 0.5f, "On"},
        {1, [] { return Enumeration("Off;On"); }, 1.49f, "On"},
        {1, [] { return Enumeration("Off;On"); }, 1.5f, "Out Of Bounds"},
        {1, [] { return Enumeration("Off;On"); }, 2.0f, "Out Of Bounds"},
        {1, [] { return Enumeration("Off;On"); }, 1e30f, "Out Of Bounds"},
        {1, [] { return Enumeration("Off;On"); }, nan, "Out Of Bounds"},
        {1, [] { return Enumeration("Shelf;Cut"); }, 1.0f, "Cut"},
        {1, [] { return Enumeration("No Clip;Clip"); }, 0.0f, "No Clip"},
        {1, [] { return Enumeration("wireframe;solid", 1); }, 1.0f, "wireframe"},
        {1, [] { return Enumeration("wireframe;solid", 1); }, 2.0f, "solid"},
        {1, [] { return Enumeration("wireframe;solid", 1); }, 0.0f, "Out Of Bounds"},
        {1, [] { return Enumeration("a;"); }, 1.0f, ""},
        {1, [] { return Enumeration(""); }, 0.0f, "Out Of Bounds"},
        {1, [] { return Enumeration(nullptr); }, 0.0f, "Out Of Bounds"},
        // A description's data around its own value text.
        {2, [] { return TextAndUnit("dB", nullptr); }, 3.14159f, "3.14 dB"},
        {1, [] { return TextAndUnit(nullptr, Enumeration("Off;On")); }, 1.0f, "On "},
    };
    for (const auto& c : cases)
    {
        IParamValueToText* converter = c.converter ? c.converter() : nullptr;
        const CParamInfo info(c.type, 0.0f, 1.0f, 0.0f, "p", nullptr, nullptr, converter, true);
        EXPECT_EQ(TextOf(*info.GetValueToText(), c.value), c.text) << "value " << c.value << " of type " << c.type;
    }
}

TEST(ValueToTextTests, TemplatesReplaceTheirPlaceholders)
{
    // The description formats with "%+.1f" and the data converter below with "%.2f", so the two
    // sources can be told apart: {text_value} gives "+3.1", while {value}, {min}, {max} and
    // {default} follow the converter's own format.
    const CParamInfo description(2, -24.0f, 24.0f, 0.0f, "Gain", "dB", "level",
                                 new CParamValueToText("%+.1f", false, "{value}"), true);
    // A token runs from an opening brace to the next closing one and must match a name exactly,
    // case included. "{a{value}" is therefore the single unknown token "a{value" and is copied as
    // it stands, with no number put in. "{{value}}" gives one brace and then the plain text
    // "value}}". The plain converter knows {value} alone and copies the other names unchanged.
    const struct
    {
        const char* content;
        const char* plainText; // CParamValueToText
        const char* dataText;  // CParamDataToText over the description
    } cases[] = {
        {"{value}", "3.14", "3.14"},
        {"{text_value} {unit}", "{text_value} {unit}", "+3.1 dB"},
        {"{name}: {value} {unit}", "{name}: 3.14 {unit}", "Gain: 3.14 dB"},
        {"{min} to {max}, default {default}", "{min} to {max}, default {default}", "-24.00 to 24.00, default 0.00"},
        {"{comment}", "{comment}", "level"},
        {"{value}{value}", "3.143.14", "3.143.14"},
        {"{Value} {unknown}", "{Value} {unknown}", "{Value} {unknown}"},
        // A doubled brace gives one brace.
        {"{{value}}", "{value}}", "{value}}"},
        {"a{{b", "a{b", "a{b"},
        // An unknown token is copied once, braces inside it included.
        {"{a{value}", "{a{value}", "{a{value}"},
        {"x{a{unit}y{value}", "x{a{unit}y3.14", "x{a{unit}y3.14"},
        // An unterminated brace goes with the rest.
        {"x {value", "x {value", "x {value"},
        {"{a{{b", "{a{b", "{a{b"},
        {"x{a{{b", "x{a{b", "x{a{b"},
        {"", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const auto& c : cases)
    {
        const CParamValueToText plain("%.2f", false, c.content);
        CParamDataToText data("%.2f", false, c.content);
        data.SetParamInfo(description);
        EXPECT_EQ(TextOf(plain, 3.14159f), c.plainText) << c.content;
        EXPECT_EQ(TextOf(data, 3.14159f), c.dataText) << c.content;
    }
}

TEST(ValueToTextTests, MissingDescriptionTextsShowAsNothing)
{
    CParamDataToText data("%.1f", false, "[{name}|{unit}|{comment}]");
    // Name, unit and comment are all null here; each placeholder vanishes and the brackets and
    // bars around them remain.
    data.SetParamInfo(CParamInfo(2, 0.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(TextOf(data, 0.0f), "[||]");
}

TEST(ValueToTextTests, SettersNotifyOnlyOnChange)
{
    const struct
    {
        const char* what;
        std::function<void(CParamValueToText&)> set;
        int notifications;
    } cases[] = {
        {"same format", [](CParamValueToText& c) { c.SetValueFormat("%.2f"); }, 0},
        {"other format", [](CParamValueToText& c) { c.SetValueFormat("%.1f"); }, 1},
        {"same content", [](CParamValueToText& c) { c.SetContent("{value}"); }, 0},
        {"other content", [](CParamValueToText& c) { c.SetContent("{value} Hz"); }, 1},
        {"same suffix", [](CParamValueToText& c) { c.SetValueSuffix(false); }, 0},
        {"other suffix", [](CParamValueToText& c) { c.SetValueSuffix(true); }, 1},
        {"same digits", [](CParamValueToText& c) { c.SetSignificantDigits(-1); }, 0},
        {"other digits", [](CParamValueToText& c) { c.SetSignificantDigits(3); }, 1},
    };
    for (const auto& c : cases)
    {
        // A new converter for each row, built with the very settings that the "same" rows write
        // again, so that no earlier row can turn a repeat into a change.
        CParamValueToText converter("%.2f", false, "{value}");
        EXPECT_EQ(CountNotifications(converter.GetChangedEventProvider(), [&] { c.set(converter); }),
                  c.notifications)
            << c.what;
    }

    // Built with null content, so setting "" must find nothing to change.
    CParamValueToText empty("%.2f", false, nullptr);
    EXPECT_EQ(CountNotifications(empty.GetChangedEventProvider(), [&] { empty.SetContent(""); }), 0)
        << "null reads as \"\"";
}

TEST(ValueToTextTests, SetParamInfoAlwaysNotifies)
{
    CParamDataToText data("%.2f", false, "{name}");
    const CParamInfo info;
    EXPECT_EQ(CountNotifications(data.GetChangedEventProvider(),
                                 [&] {
                                     // The same description is set twice and both calls count:
                                     // there is no comparison with the one held, unlike in the
                                     // setters above.
                                     data.SetParamInfo(info);
                                     data.SetParamInfo(info);
                                 }),
              2);
}

TEST(ValueToTextTests, ClonesKeepTheSettingsButNoListener)
{
    CParamDataToText data("%.1f", true, "{value} {unit}");
    data.SetSignificantDigits(2);
    data.SetParamInfo(CParamInfo(2, 0.0f, 1.0f, 0.0f, "f", "Hz", nullptr, nullptr, false));
    Orvex::Tests::CCountingListener listener;
    // Added before the clone is made, so a listener list copied along with the settings would show
    // up in the count.
    data.GetChangedEventProvider().AddListener(&listener);
    const std::unique_ptr<IParamValueToText> clone(data.Clone());
    EXPECT_EQ(TextOf(*clone, 12345.0f), "12.0k Hz");
    // A real change of content, which would raise the count to 1 if the two shared a provider. The
    // cast to a reference throws if the clone is of another kind.
    dynamic_cast<CParamValueToText&>(*clone).SetContent("{value}");
    EXPECT_EQ(listener.count, 0) << "the clone has a provider of its own";
    // The listener was declared after the converter and is destroyed before it, so it has to leave
    // first.
    data.GetChangedEventProvider().RemoveListener(&listener);

    const CEnumToText enumeration("Low;Mid;High", 1);
    const std::unique_ptr<IParamValueToText> enumClone(enumeration.Clone());
    // 3 is "High" only when counting starts at 1; a clone that lost the first number would be out
    // of bounds.
    EXPECT_EQ(TextOf(*enumClone, 3.0f), "High");
}
