// Each family of skin elements, from the skin's text to the widget it builds
// and back: the properties the widget publishes read what the skin set.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using CPairs = std::vector<std::pair<const char*, const char*>>;

struct SRoundTrip
{
    const char* element;
    /// Given besides id="w"; each one the element's creator must list.
    CPairs attributes;
    /// The published property (after "w.") and the value it reads, as the
    /// attributes above set it.
    std::vector<std::pair<const char*, float>> reported;
    /// What encloses the element ("" for nothing), as "<OPEN>|</CLOSE>".
    const char* enclosing = "";
};

const SRoundTrip RoundTrips[] = {
    // Layout cells.
    {"ROW",
     {{"h_margin", "3"}, {"v_margin", "4"}, {"spacing", "5"}, {"display", "false"}},
     {{"h_margin", 3.0f}, {"v_margin", 4.0f}, {"spacing", 5.0f}, {"layout_type", 0.0f}, {"display", 0.0f}}},
    {"CELL", {{"layout_type", "layer_stack"}, {"flex", "2"}}, {{"layout_type", 2.0f}, {"flex", 2.0f}}},
    // Parameter controls.
    {"IMAGE_PARAM_KNOB",
     {{"param_id", "p"}, {"images_count", "5"}, {"opacity", "0.5"}, {"h_align", "right"}},
     {{"opacity", 0.5f}, {"h_align", 2.0f}, {"value", 0.25f}}},
    {"INVISIBLE_PARAM_BUTTON", {{"param_id", "p"}, {"visible", "false"}}, {{"visible", 0.0f}, {"value", 0.25f}}},
    // Linear elements.
    {"IMAGE_PARAM_SLIDER",
     {{"param_id", "p"}, {"v_align", "bottom"}, {"h_margin", "6"}},
     {{"v_align", 2.0f}, {"h_margin", 6.0f}, {"value", 0.25f}}},
    {"IMAGE_PARAM_LINEAR_METER", {{"param_id", "p"}, {"opacity", "0.75"}}, {{"opacity", 0.75f}, {"value", 0.25f}}},
    // Texts and images.
    {"TEXT", {{"value", "Hi"}, {"opacity", "0.25"}, {"flex", "3"}}, {{"opacity", 0.25f}, {"flex", 3.0f}}},
    {"TEXT_EDIT_BOX", {{"visible", "false"}, {"flex", "4"}}, {{"visible", 0.0f}, {"flex", 4.0f}}},
    // Multi-axis pads.
    {"XYZ_PARAM_SCRATCH_PAD",
     {{"x_param_id", "p"}, {"x_pixel_range", "50"}, {"z_pixel_range", "70"}},
     {{"x_pixel_range", 50.0f}, {"z_pixel_range", 70.0f}}},
    // Data viewers.
    {"XY_CURVES_GRAPH",
     {{"positions_count", "200"}, {"graph_style", "curve"}, {"anti_alias", "false"}},
     {{"positions_count", 200.0f}, {"graph_style", 1.0f}, {"anti_alias", 0.0f}}},
    {"CURVE_GRAPH", {{"anti_alias", "false"}, {"opacity", "0.5"}}, {{"anti_alias", 0.0f}, {"opacity", 0.5f}}},
    // 3-D objects.
    {"COLOR_SURFACE_3D",
     {{"draw_style", "wireframe"}, {"opacity", "0.5"}, {"visible", "false"}},
     {{"draw_style", 1.0f}, {"opacity", 0.5f}, {"visible", 0.0f}},
     "<VIEW_3D width=\"40\" height=\"30\">|</VIEW_3D>"},
    // Collections.
    {"COLLECTION", {{"count", "3"}, {"max_count", "5"}}, {{"count", 3.0f}}},
};

const CSkinElementCreator* FindCreator(const char* element)
{
    for (const CSkinElementCreator& creator : GetSkinElementCreators())
        if (std::string(creator.GetElementName()) == element)
            return &creator;
    return nullptr;
}

std::string SkinOf(const SRoundTrip& trip)
{
    std::string element = std::string("<") + trip.element + " id=\"w\"";
    for (const auto& attribute : trip.attributes)
        element += std::string(" ") + attribute.first + "=\"" + attribute.second + "\"";
    element += "/>";
    const std::string enclosing = trip.enclosing;
    const std::size_t split = enclosing.find('|');
    if (split != std::string::npos)
        element = enclosing.substr(0, split) + element + enclosing.substr(split + 1);
    // A skin publishes only the properties it uses: a text shows each.
    std::string shown;
    for (const auto& property : trip.reported)
        shown += std::string("<PARAM_TEXT param_id=\"w.") + property.first + "\"/>";
    return "<SKIN><PARAM id=\"p\" min=\"0\" max=\"4\" default=\"1\"/>" + element + shown + "</SKIN>";
}

TEST(SkinElementRoundTrip, EachFamilyReportsWhatTheSkinSet)
{
    for (const SRoundTrip& trip : RoundTrips)
    {
        SCOPED_TRACE(trip.element);
        const CSkinElementCreator* creator = FindCreator(trip.element);
        ASSERT_NE(creator, nullptr);
        for (const auto& attribute : trip.attributes)
            EXPECT_TRUE(creator->IsAttributeKnown(attribute.first)) << attribute.first;
        EXPECT_TRUE(creator->IsAttributeKnown("id"));

        Testing::CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(SkinOf(trip)));
        for (const auto& property : trip.reported)
            EXPECT_FLOAT_EQ(bench.Value(("w." + std::string(property.first)).c_str()), property.second)
                << property.first;
    }
}

} // namespace
} // namespace Orvex::SkinEngine
