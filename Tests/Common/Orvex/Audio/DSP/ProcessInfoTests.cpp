/*
 * Checks the descriptions of a filter's input and output pins: the default names, names and
 * comments supplied by the caller, and copies. `NamesOf` reads the pin lists into strings, so the
 * comparisons cover the number of pins too.
 */
#include "Orvex/Audio/DSP/PinInfo.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"

#include "Support/DSP/DescriptionLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::Tests::NamesOf;

TEST(ProcessInfoTests, DefaultPinsAreNamedInAndOut)
{
    struct Case
    {
        int inputs;
        int outputs;
    };
    // A negative input count means no inputs and does not disturb the outputs: {-1, 3} still gives
    // three pins called "Out".
    for (const Case& c : {Case{1, 1}, Case{2, 4}, Case{0, 0}, Case{-1, 3}})
    {
        const CProcessInfo info(c.inputs, c.outputs);
        const IProcessInfo& pins = info;
        EXPECT_EQ(NamesOf(pins.GetInputsInfo()), std::vector<std::string>(c.inputs > 0 ? c.inputs : 0, "In"));
        EXPECT_EQ(NamesOf(pins.GetOutputsInfo()), std::vector<std::string>(c.outputs, "Out"));
        if (c.inputs > 0)
        {
            EXPECT_STREQ(pins.GetInputsInfo().Get(0).GetComment(), "");
        }
    }
}

TEST(ProcessInfoTests, PinDescriptionsReadMissingTextsAsEmpty)
{
    const CInputInfo input("Left");
    const COutputInfo output;
    EXPECT_STREQ(input.GetName(), "Left");
    EXPECT_STREQ(output.GetName(), "");
}

TEST(ProcessInfoTests, GivenPinsLendTheirNamesAndComments)
{
    const CInputInfo inputs[] = {CInputInfo("Left", "first"), CInputInfo("Right", "second")};
    // Each side is decided separately: the inputs come from the array, while null for the outputs
    // falls back to the default name.
    const CProcessInfo info(2, 1, inputs, nullptr);
    EXPECT_EQ(NamesOf(info.GetInputsInfo()), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_STREQ(info.GetInputsInfo().Get(1).GetComment(), "second");
    EXPECT_EQ(NamesOf(info.GetOutputsInfo()), std::vector<std::string>{"Out"});
}

TEST(ProcessInfoTests, CopiesCarryRenamedPinsAndStayIndependent)
{
    CProcessInfo source(1, 2);
    source.GetOutputsInfo().GetVector()[1].SetName("Side");
    source.GetOutputsInfo().GetVector()[1].SetComment("difference");
    // The cast selects construction from the interface instead of the plain copy constructor, so
    // the names and comments must survive being read through `IProcessInfo`.
    CProcessInfo copy(static_cast<const IProcessInfo&>(source));
    EXPECT_EQ(NamesOf(copy.GetOutputsInfo()), (std::vector<std::string>{"Out", "Side"}));
    EXPECT_STREQ(copy.GetOutputsInfo().Get(1).GetComment(), "difference");

    // Renaming a pin of the copy must not reach the source, so the two cannot share their pin
    // lists.
    copy.GetOutputsInfo().GetVector()[1].SetName("Other");
    EXPECT_STREQ(source.GetOutputsInfo().Get(1).GetName(), "Side");

    // Copying must also cope with empty pin lists.
    const CProcessInfo none(0, 0);
    const CProcessInfo noneCopy(none);
    EXPECT_EQ(noneCopy.GetInputsInfo().GetCount(), 0);
    EXPECT_EQ(noneCopy.GetOutputsInfo().GetCount(), 0);
}
