/*
 * Checks that preset lists and single presets own what they are built from, and that copies of
 * them keep the same content. The fixed count covers the presets of kind 0 and leaves out the one
 * of kind 1.
 */
#include "Orvex/Audio/DSP/LegacyPresets.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Audio::DSP;

TEST(LegacyPresetsTests, ListsCountTheirPresetsAndTheFixedOnes)
{
    const float values[] = {1, 0};
    const CParamsValues params(2, values);
    const CLegacyPreset presets[] = {CLegacyPreset(0, params, "Flat", nullptr),
                                     CLegacyPreset(1, params, "Random", nullptr),
                                     CLegacyPreset(0, params, "Loud", nullptr)};
    const CLegacyPresets list(3, presets);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetFixedCount(), 2);
    EXPECT_STREQ(list.Get(2).GetName(), "Loud");
    EXPECT_NE(&list.Get(0), static_cast<const ILegacyPreset*>(&presets[0])) << "the list keeps copies";

    const CLegacyPresets copy(list);
    EXPECT_EQ(copy.GetFixedCount(), 2);
    EXPECT_EQ(copy.Get(1).GetKind(), 1);

    // A null array, a count of zero and a negative count all give an empty list, even where the
    // other argument looks usable.
    for (const CLegacyPresets& empty :
         {CLegacyPresets(3, nullptr), CLegacyPresets(0, presets), CLegacyPresets(-1, presets)})
    {
        EXPECT_EQ(empty.GetCount(), 0);
        EXPECT_EQ(empty.GetFixedCount(), 0);
    }
}

TEST(LegacyPresetsTests, APresetKeepsCopiesOfItsTextsAndValues)
{
    char name[] = "Flat";
    CParamsValues values(2, nullptr);
    values.SetValue(1, 4.0f);
    const CLegacyPreset preset(0, values, name, "all bands at 0 dB");
    // Overwriting the caller's text and value after construction would show through if the preset
    // had kept pointers to them.
    name[0] = 'X';
    values.SetValue(1, 0.0f);
    EXPECT_STREQ(preset.GetName(), "Flat");
    EXPECT_STREQ(preset.GetComment(), "all bands at 0 dB");
    EXPECT_EQ(preset.GetValues().GetValue(1), 4.0f);

    const CLegacyPreset unnamed(0, values, nullptr, nullptr);
    // A missing text stays null through a copy and does not become an empty string.
    const CLegacyPreset copy(unnamed);
    EXPECT_EQ(unnamed.GetName(), nullptr);
    EXPECT_EQ(copy.GetName(), nullptr);
    EXPECT_EQ(copy.GetComment(), nullptr);
}
