// A value set back to what a person saved is no move: the links that judge
// moves take it as where the next one starts and write nothing, the others
// follow it, and with nobody following no link writes.

#include "Orvex/DataModel/SettingBack.h"

#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

using namespace Orvex::DataModel::Objects;
using Orvex::DataModel::CSettingBack;
using Orvex::Tests::CRangedParam;

/// A source from 0 to 10 at 2, read by a link of each kind into a reader of
/// its own, every reader from 0 to 10 at 5.
struct CReadersOfOneSource
{
    CReadersOfOneSource()
    {
        diff.SetDiffMode(true);
        modify.SetTriggerOnModify(true);
        bounded.SetCombineFunction(GetCombineFunction("max"));
        bounded.SetTriggerMax(9.0f);
        bounded.EnableTriggerMax(true);
        bounded.AddSource(&source);
        bounded.AddTarget(&boundedReader);
        connection.SetDiffMode(true);
        for (Orvex::Core::IEnable* link :
             std::initializer_list<Orvex::Core::IEnable*>{&plain, &diff, &modify, &bounded, &connection})
            link->SetEnabled(true);
        // Enabling the plain and the bounded link wrote their readers.
        plainReader.SetValue(5.0f);
        boundedReader.SetValue(5.0f);
    }

    float Reader(int kind) const
    {
        const CRangedParam* readers[] = {&plainReader, &diffReader, &modifyReader, &boundedReader, &connected};
        return readers[kind]->GetValue();
    }

    CRangedParam source{0.0f, 10.0f, 2.0f};
    CRangedParam plainReader{0.0f, 10.0f, 5.0f};
    CRangedParam diffReader{0.0f, 10.0f, 5.0f};
    CRangedParam modifyReader{0.0f, 10.0f, 5.0f};
    CRangedParam boundedReader{0.0f, 10.0f, 5.0f};
    CRangedParam connected{0.0f, 10.0f, 5.0f};
    CCaptureParamLink plain{&source, &plainReader};
    CCaptureParamLink diff{&source, &diffReader};
    CCaptureParamLink modify{&source, &modifyReader};
    CMultipleCaptureParamLink bounded;
    CCaptureParamConnection connection{&source, &connected};
};

TEST(SettingBack, AValueSetBackMovesOnlyWhatFollowsValues)
{
    enum EReader
    {
        Plain,
        Difference,
        Modify,
        Bounded,
        Connected
    };
    const struct
    {
        const char* name;
        std::optional<bool> nobodyFollows;
        /// By reader, once the source was set from 2 to 6, then moved to 7
        /// outside any setting back.
        float setBack[5];
        float moved[5];
    } cases[] = {
        {"a person's moves", std::nullopt, {6, 9, 6, 6, 9}, {7, 10, 7, 7, 10}},
        {"a value set back", false, {6, 5, 5, 5, 5}, {7, 6, 7, 7, 6}},
        {"a value set back with nobody following", true, {5, 5, 5, 5, 5}, {7, 6, 7, 7, 6}},
    };
    for (const auto& each : cases)
    {
        CReadersOfOneSource readers;
        {
            std::optional<CSettingBack> settingBack;
            if (each.nobodyFollows.has_value())
                settingBack.emplace(*each.nobodyFollows);
            readers.source.SetValue(6.0f);
        }
        for (int reader = Plain; reader <= Connected; ++reader)
            EXPECT_FLOAT_EQ(readers.Reader(reader), each.setBack[reader]) << each.name << ", reader " << reader;
        readers.source.SetValue(7.0f);
        for (int reader = Plain; reader <= Connected; ++reader)
            EXPECT_FLOAT_EQ(readers.Reader(reader), each.moved[reader]) << each.name << ", reader " << reader;
    }
}

} // namespace
