/*
 * Checks what a process group tells the host about itself: maker, plug-in names, stem formats and
 * effect types. Most tests load a group through CPluginModule, as a host would, and read the
 * module's listing. The name builders and the stem format table are also called directly. The last
 * test drives a group by hand to see its callback reach an effect type.
 */
#include "OrvexExt/RTASPlugin/RTASProcessGroup.h"

#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Platform/HostSDK/Host/PluginModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Orvex::Audio::DSP::CProcessInfo;
using Orvex::DataModel::Objects::CProductInfo;
using OrvexExt::RTASPlugin::CRTASProcessGroup;
using Platform::HostSDK::CPluginModule;
using Platform::HostSDK::SEffectTypeInfo;

namespace {

// Returns null so that tests can compare its address and recognise its result without building a
// real process.
CEffectProcess* CreateNoProcess()
{
    return nullptr;
}

const CProductInfo ProductInfo("Velmora's Zuroravo Quillon", "3.52", "Copyright", "web");
constexpr std::uint32_t PluginId = MakeSDKFourCC("vk02");

/// The group for a filter with `inputs` and `outputs` pins, loaded as the host
/// loads it.
std::unique_ptr<CPluginModule> LoadGroup(int inputs, int outputs, bool hasMonoType,
                                         const CProductInfo& info = ProductInfo)
{
    // Adopt puts its reason here on failure. The check below is not fatal, so callers must test
    // the returned pointer before using it.
    std::string error;
    std::unique_ptr<CPluginModule> module =
        CPluginModule::Adopt(OrvexExt::RTASPlugin::NewProcessGroup(PluginId, CreateNoProcess, info,
                                                                   CProcessInfo(inputs, outputs), 1, hasMonoType),
                             error);
    EXPECT_NE(module, nullptr) << error;
    return module;
}

struct StemCase
{
    int inputs;
    int outputs;
    bool hasMonoType;
    // Expected input and output stem formats, one pair for each effect type in order.
    std::vector<std::pair<int, int>> typeStems;
};

} // namespace

TEST(RTASProcessGroupTests, NamesTheMakerAndThePluginForTheHost)
{
    // The first character takes the highest byte: 'v', 'k', '0', '2' are 0x76, 0x6B, 0x30, 0x32,
    // together 0x766B3032.
    EXPECT_EQ(PluginId, 1986736178u);
    EXPECT_EQ(CRTASProcessGroup::ManufacturerID, MakeSDKFourCC("vlmx"));

    std::unique_ptr<CPluginModule> module = LoadGroup(2, 2, false);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetManufacturerNames(), "Velmora Audio\nVLM");
    EXPECT_EQ(module->GetManufacturerID(), MakeSDKFourCC("vlmx"));
    // Three names separated by line breaks: the full one, one of 16 characters and one of 8.
    EXPECT_EQ(module->GetPluginNames(), "Velmora's Zuroravo Quillon\nVLZuroravoQuilln\nVLZrvQln");
    EXPECT_EQ(module->GetPluginVersion(), 1);
    EXPECT_TRUE(module->UsesMIDI());

    ASSERT_EQ(module->GetEffectTypes().size(), 1u);
    const SEffectTypeInfo& type = module->GetEffectTypes()[0];
    EXPECT_EQ(type.typeNumber, 0);
    EXPECT_EQ(type.productID, PluginId);
    EXPECT_EQ(type.names, module->GetPluginNames());
    EXPECT_EQ(type.attribute, 6);
    EXPECT_EQ(type.features, (std::vector<std::int32_t>{8, 48, 55, 60, 29}));
}

TEST(RTASProcessGroupTests, ListsAStereoNameInFullAndBuildsTheShortNamesFromTheOriginal)
{
    // With "VL" for the maker, the second name is exactly 16 characters long and keeps its blanks
    // and vowels. The 8-character one has to lose them.
    const CProductInfo stereo("Velmora's Test (Stereo)", "1", nullptr, nullptr);
    EXPECT_STREQ(CRTASProcessGroup::BuildPluginNames(stereo).GetString(),
                 "Velmora's Test S\nVL Test (Stereo)\nVLTst(S)");
    const CProductInfo joined("A(Mono)", "1", nullptr, nullptr);
    EXPECT_STREQ(CRTASProcessGroup::BuildPluginNames(joined).GetString(), "A M\nA(Mono)\nA(Mono)");
    // The leading blank is the one that stood between "RTAS" and the maker's name.
    EXPECT_STREQ(CRTASProcessGroup::BuildShortName("RTAS Velmora's EQ", 16).GetString(), " VL EQ");
}

TEST(RTASProcessGroupTests, ChoosesStemFormatsByPinCount)
{
    // Indexed by pin count. The codes are not consecutive, with 7 pins giving 8 and 8 pins giving
    // 10, and counts outside 1 to 8 give -1.
    const int codes[] = {-1, 0, 1, 2, 3, 5, 6, 8, 10, -1};
    for (int pins = 0; pins <= 9; ++pins)
        EXPECT_EQ(CRTASProcessGroup::GetStemFormat(pins), codes[pins]) << pins << " pins";

    // A side without pins takes the other side's format, and with none on either side both are 1.
    // Nine pins stay -1. The mono option adds a second type of {0, 0}, except when the first is
    // already that.
    const StemCase cases[] = {
        {2, 2, false, {{1, 1}}},  {0, 2, false, {{1, 1}}},        {1, 0, false, {{0, 0}}}, {0, 0, false, {{1, 1}}},
        {9, 2, false, {{-1, 1}}}, {2, 2, true, {{1, 1}, {0, 0}}}, {1, 1, true, {{0, 0}}},
    };
    for (const StemCase& c : cases)
    {
        std::unique_ptr<CPluginModule> module = LoadGroup(c.inputs, c.outputs, c.hasMonoType);
        ASSERT_NE(module, nullptr);
        const std::vector<SEffectTypeInfo>& types = module->GetEffectTypes();
        ASSERT_EQ(types.size(), c.typeStems.size()) << c.inputs << " in, " << c.outputs << " out";
        for (std::size_t i = 0; i < types.size(); ++i)
        {
            EXPECT_EQ(types[i].typeNumber, int(i));
            EXPECT_EQ(types[i].inputStemFormat, c.typeStems[i].first) << c.inputs << " in, type " << i;
            EXPECT_EQ(types[i].outputStemFormat, c.typeStems[i].second) << c.outputs << " out, type " << i;
            EXPECT_EQ(types[i].names, types[0].names);
            EXPECT_EQ(types[i].features, types[0].features);
        }
    }
}

TEST(RTASProcessGroupTests, EveryEffectTypeMakesInstancesWithTheGroupsCallback)
{
    CRTASProcessGroup group(PluginId, CreateNoProcess, ProductInfo, CProcessInfo(2, 2), 1);
    // A null type must be accepted without a crash.
    group.SetEffectTypeNames(nullptr);
    CEffectTypeRTAS type(0, PluginId, 0);
    group.SetEffectTypeNames(&type);
    EXPECT_EQ(type.GetCreateProcessCallback(), &CreateNoProcess);
    EXPECT_EQ(type.CreateInstance(), nullptr);

    ASSERT_EQ(group.Initialize(), kSDKNoError);
    // A repeated Initialize succeeds and must not add the effect type again.
    ASSERT_EQ(group.Initialize(), kSDKNoError);
    EXPECT_EQ(group.GetEffectTypeCount(), 1);
}
