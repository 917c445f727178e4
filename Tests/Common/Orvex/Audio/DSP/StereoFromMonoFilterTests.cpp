/*
 * Tests two lifts that make a stereo filter out of a pair of mono filters: the full one gives each
 * channel its own copy of a range of parameters, the other lets the channels share them all. A
 * test drives the lift from outside with joined parameters, variations and stereo streams, then
 * looks into the left and right `CRampGainFilter` to see what each was handed. Joined vectors hold
 * the shared parameters before the range, the left range, the right range and the shared ones
 * after it. Output values are read after `Process` and then `UpdateOutputs`, since the second
 * publishes what the first left behind.
 */
#include "Orvex/Audio/DSP/FullStereoFromMonoFilter.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/StereoFromMonoFilter.h"

#include "Common/Orvex/Audio/DSP/RampGainFilter.h"
#include "Support/AllocationCounter.h"
#include "Support/DSP/DescriptionLists.h"
#include "Support/DSP/RecordingFilter.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::DataModel::Objects::IConstCurveInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::DataModel::Objects::IConstStringInfo;
using Orvex::DataModel::Objects::IConstSurfaceInfo;
using Orvex::Tests::CNoAllocationScope;
using Orvex::Tests::CRampGainFilter;
using Orvex::Tests::CRecordingFilter;
using Orvex::Tests::CStreamBuffers;
using Orvex::Tests::NamesOf;

namespace {

using EParam = CRampGainFilter::EParam;

/// The full lift as a product derives it, with its mono filters in reach.
/// By default "Gain" and "Offset" exist per channel.
class CStereo : public TFullStereoFromMonoFilter<CRampGainFilter>
{
public:
    // Both ends are mono parameter indices and both are included: 1 to 2 covers "Gain" and
    // "Offset". A last index of -1 extends the range to the final parameter.
    explicit CStereo(int first = EParam::Gain, int last = EParam::Offset) : TFullStereoFromMonoFilter(first, last) {}
    IFilter* Clone() const override { return new CStereo(*this); }
    CRampGainFilter& Left() { return GetLeftFilter(); }
    CRampGainFilter& Right() { return GetRightFilter(); }
};

/// The lift whose channels share every parameter.
class CSharedStereo : public TStereoFromMonoFilter<CRampGainFilter>
{
public:
    CRampGainFilter& Left() { return GetLeftFilter(); }
    CRampGainFilter& Right() { return GetRightFilter(); }
};

/// A mono filter without pins.
class CPinlessRecorder : public CRecordingFilter
{
public:
    CPinlessRecorder() : CRecordingFilter(0, 0, 0) {}
    IFilter* Clone() const override { return new CPinlessRecorder(*this); }
};

class CPinlessStereo : public TStereoFromMonoFilter<CPinlessRecorder>
{
public:
    CPinlessRecorder& Left() { return GetLeftFilter(); }
    CPinlessRecorder& Right() { return GetRightFilter(); }
};

/// Joined values: "Shared", "Gain (L)", "Offset (L)", "Gain (R)", "Offset (R)",
/// "Trim".
CParamsValues StereoValues(float shared, float gainLeft, float offsetLeft, float gainRight, float offsetRight,
                           float trim)
{
    // Six values, because the four mono parameters are joined by a second copy of the two that
    // exist per channel.
    const float values[] = {shared, gainLeft, offsetLeft, gainRight, offsetRight, trim};
    return CParamsValues(6, values);
}

std::vector<float> ParamsOf(const CRampGainFilter& filter)
{
    std::vector<float> values;
    for (int p = 0; p < EParam::ParamsCount; ++p)
        values.push_back(filter.GetParam(p));
    return values;
}

// Copies one recorded row, so `order` has to stay below `RecordedOrders`. Compare `lastOrders`
// first, since a row the last block did not fill still shows older numbers.
std::vector<float> OrderOf(const CRampGainFilter& filter, int order)
{
    return std::vector<float>(filter.lastOrderValues[order], filter.lastOrderValues[order] + EParam::ParamsCount);
}

/// Input channels 0 and 1 hold 1, 2, 3, ... and -1, -2, -3, ...; outputs are
/// marked with 7 so that untouched samples show.
struct CStereoBlock
{
    explicit CStereoBlock(int samples, int channels = 2) : input(channels, samples), output(channels, samples, 7.0f)
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                input.At(c, i) = (c == 0 ? 1.0f : -1.0f) * static_cast<float>(i + 1);
        // The context only points at the streams of this block's own buffers, so it must not be
        // used after the block is gone.
        context.inputs = &input.Streams();
        context.outputs = &output.Streams();
        context.sampleCount = samples;
        context.reserved = 42;
    }

    CStreamBuffers input;
    CStreamBuffers output;
    CProcessContext context;
};

} // namespace

TEST(StereoFromMonoFilterTests, DescriptionsShowBothChannelsLeftFirst)
{
    CStereo stereo;
    EXPECT_EQ(NamesOf<IConstParamInfo>(stereo.GetInputParamsInfo()),
              (std::vector<std::string>{"Shared", "Gain (L)", "Offset (L)", "Gain (R)", "Offset (R)", "Trim"}));
    // Index 3 is "Gain (R)", so a duplicated parameter keeps the range of its mono original and
    // changes only its name.
    EXPECT_EQ(stereo.GetInputParamsInfo().Get(3).GetMax(), 4.0f);
    // Outputs are grouped by channel, not interleaved: all of the left filter's come first, so the
    // right filter's output n sits at 2 + n.
    EXPECT_EQ(NamesOf<IConstParamInfo>(stereo.GetOutputParamsInfo()),
              (std::vector<std::string>{"Level (L)", "Gain Out (L)", "Level (R)", "Gain Out (R)"}));
    EXPECT_EQ(NamesOf<IConstStringInfo>(stereo.GetOutputStringsInfo()),
              (std::vector<std::string>{"Label (L)", "Label (R)"}));
    EXPECT_EQ(NamesOf<IConstCurveInfo>(stereo.GetOutputCurvesInfo()),
              (std::vector<std::string>{"Response (L)", "Response (R)"}));
    EXPECT_EQ(NamesOf<IConstSurfaceInfo>(stereo.GetOutputSurfacesInfo()),
              (std::vector<std::string>{"Plane (L)", "Plane (R)"}));

    const IProcessInfo& pins = stereo.GetProcessInfo();
    ASSERT_EQ(pins.GetInputsInfo().GetCount(), 2);
    ASSERT_EQ(pins.GetOutputsInfo().GetCount(), 2);
    // Unlike parameters, pins get no channel suffix. Both carry the mono pin's name and comment
    // unchanged.
    for (int pin = 0; pin < 2; ++pin)
    {
        EXPECT_STREQ(pins.GetInputsInfo().Get(pin).GetName(), "Mono In");
        EXPECT_STREQ(pins.GetInputsInfo().Get(pin).GetComment(), "the one input");
        EXPECT_STREQ(pins.GetOutputsInfo().Get(pin).GetName(), "Mono Out");
    }
    EXPECT_STREQ(stereo.GetProductInfo().GetName(), "Ramp Gain");

    CSharedStereo shared;
    // Compares addresses: with all parameters shared there is nothing to duplicate, so the lift
    // hands out the existing list. The outputs are still doubled, as each channel produces its
    // own.
    EXPECT_EQ(&shared.GetInputParamsInfo(), &shared.Left().GetInputParamsInfo()) << "the left filter's list";
    EXPECT_EQ(NamesOf<IConstCurveInfo>(shared.GetOutputCurvesInfo()),
              (std::vector<std::string>{"Response (L)", "Response (R)"}));
}

TEST(StereoFromMonoFilterTests, ValuesAreSplitIntoTheMonoOrderOfEachChannel)
{
    struct SCase
    {
        int first;
        int last;
        std::vector<int> left; // the joined index each mono parameter of the left channel comes from
        std::vector<int> right;
    };
    // With range 1 to 2 the joined order is shared 0, left 1 and 2, right 3 and 4, shared 5, so
    // the right channel reads 0, 3, 4, 5. A first index of 4 lies past the last parameter, which
    // leaves nothing per channel and makes both sides read 0 to 3.
    const SCase cases[] = {
        {1, 2, {0, 1, 2, 5}, {0, 3, 4, 5}},  {0, -1, {0, 1, 2, 3}, {4, 5, 6, 7}},
        {1, -1, {0, 1, 2, 3}, {0, 4, 5, 6}}, {4, -1, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {2, 2, {0, 1, 2, 4}, {0, 1, 3, 4}},  {0, 0, {0, 2, 3, 4}, {1, 2, 3, 4}},
        {3, 3, {0, 1, 2, 3}, {0, 1, 2, 4}},
    };
    for (const SCase& c : cases)
    {
        CStereo stereo(c.first, c.last);
        // The joined count is the mono count plus the size of the range: 6 for 1 to 2, 8 when the
        // whole list is per channel and 4 when none of it is.
        const int joinedCount = stereo.GetInputParamsInfo().GetCount();
        CParamsValues joined(joinedCount, nullptr);
        // Each value encodes its joined index, so a wrong mapping shows which one was read.
        // Starting at 10 keeps them all apart from the defaults.
        for (int j = 0; j < joinedCount; ++j)
            joined.SetValue(j, 10.0f + static_cast<float>(j));
        stereo.SetInputParams(joined);

        std::vector<float> left;
        std::vector<float> right;
        for (int p = 0; p < EParam::ParamsCount; ++p)
        {
            left.push_back(10.0f + static_cast<float>(c.left[static_cast<size_t>(p)]));
            right.push_back(10.0f + static_cast<float>(c.right[static_cast<size_t>(p)]));
        }
        EXPECT_EQ(ParamsOf(stereo.Left()), left) << "first " << c.first << ", last " << c.last;
        EXPECT_EQ(ParamsOf(stereo.Right()), right) << "first " << c.first << ", last " << c.last;
        // The mono filter gets a vector of exactly its own length, not the joined one.
        EXPECT_EQ(stereo.Left().lastSetCount, EParam::ParamsCount);
    }
}

TEST(StereoFromMonoFilterTests, JoinedVectorsOfTheWrongLengthAreReadAndWrittenOnlyWithinBounds)
{
    CStereo stereo;
    stereo.SetInputParams(StereoValues(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f));

    // A growable vector reads past its end unchecked: ASan watches both sides.
    CDynamicParamsValues longer;
    longer.Resize(9, true);
    for (int j = 0; j < 9; ++j)
        longer.SetValue(j, static_cast<float>(j));
    // Only the first six of the nine values have a meaning. "Trim" must come from index 5, not
    // from the end of the longer vector.
    stereo.SetInputParams(longer);
    EXPECT_EQ(ParamsOf(stereo.Left()), (std::vector<float>{0.0f, 1.0f, 2.0f, 5.0f}));
    EXPECT_EQ(ParamsOf(stereo.Right()), (std::vector<float>{0.0f, 3.0f, 4.0f, 5.0f}));

    CDynamicParamsValues shorter;
    shorter.Resize(2, true);
    shorter.SetValue(0, 0.5f);
    shorter.SetValue(1, 3.0f);
    // Only "Shared" and "Gain (L)" are present. "Shared" must reach both channels and the gain the
    // left one, while nothing may be read beyond index 1.
    stereo.SetInputParams(shorter);
    EXPECT_EQ(stereo.Left().GetParam(EParam::Shared), 0.5f);
    EXPECT_EQ(stereo.Left().GetParam(EParam::Gain), 3.0f);
    EXPECT_EQ(stereo.Right().GetParam(EParam::Shared), 0.5f);
}

TEST(StereoFromMonoFilterTests, TheDefaultsOfAllStereoParametersAreTheMonoDefaults)
{
    CStereo stereo;
    // Moves every parameter that has a default in the joined list away from it first, so the check
    // below cannot pass merely because the filters started there.
    stereo.SetInputParams(StereoValues(1.0f, 2.0f, 0.5f, 3.0f, -0.5f, 6.0f));
    const auto& infos = stereo.GetInputParamsInfo();
    CParamsValues defaults(infos.GetCount(), nullptr);
    for (int j = 0; j < infos.GetCount(); ++j)
        defaults.SetValue(j, infos.Get(j).GetDefault());
    stereo.SetInputParams(defaults);
    // Mono order: "Gain" is 1 and the other three are 0.
    const std::vector<float> monoDefaults{0.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_EQ(ParamsOf(stereo.Left()), monoDefaults);
    EXPECT_EQ(ParamsOf(stereo.Right()), monoDefaults);

    bool reset = true;
    stereo.SetInputParams(StereoValues(1.0f, 2.0f, 0.5f, 3.0f, -0.5f, 6.0f));
    // `Init` overwrites the parameters set just before it, so a caller that wants its own values
    // has to set them after `Init`.
    stereo.Init(48000.0, reset);
    EXPECT_EQ(stereo.Left().GetSampleRate(), 48000.0);
    EXPECT_EQ(stereo.Right().GetSampleRate(), 48000.0);
    EXPECT_EQ(ParamsOf(stereo.Right()), monoDefaults) << "each mono filter takes its defaults in Init";
}

TEST(StereoFromMonoFilterTests, EachChannelRunsThroughItsOwnFilter)
{
    CStereo stereo;
    bool reset = true;
    stereo.Init(44100.0, reset);
    stereo.SetInputParams(StereoValues(0.0f, 2.0f, 0.5f, 3.0f, -0.25f, 0.0f));
    CStereoBlock block(4);
    // The left channel computes x · 2 + 0.5, which turns 1 into 2.5. The right computes x · 3 -
    // 0.25, which turns -1 into -3.25.
    stereo.Process(block.context);
    EXPECT_EQ(block.output.Channel(0), (std::vector<float>{2.5f, 4.5f, 6.5f, 8.5f}));
    EXPECT_EQ(block.output.Channel(1), (std::vector<float>{-3.25f, -6.25f, -9.25f, -12.25f}));
    EXPECT_EQ(stereo.Left().lastInputCount, 1);
    EXPECT_EQ(stereo.Right().lastOutputCount, 1);

    // Without variations each filter still gets the lift's own object, with
    // no order: the values stay as they are for the block.
    ASSERT_NE(stereo.Left().lastVariations, nullptr);
    EXPECT_EQ(stereo.Left().lastVariations, stereo.Right().lastVariations);
    EXPECT_EQ(stereo.Left().lastOrders, 0);
    // An object without orders is handled like a null pointer: the filters do not see the caller's
    // object.
    CDynamicParamsVariations none(0, 6);
    block.context.variations = &none;
    stereo.Process(block.context);
    EXPECT_EQ(stereo.Right().lastOrders, 0);
    EXPECT_NE(stereo.Right().lastVariations, &none);

    // The lift whose channels share parameters hands both the caller's variations.
    CSharedStereo shared;
    shared.Init(44100.0, reset);
    CDynamicParamsVariations start(1, EParam::ParamsCount);
    // The parameters are the same for both channels, so no split is needed. The right channel
    // gives -1 · 2 = -2 with an offset of 0.
    start.GetVariations()[0].SetValue(EParam::Gain, 2.0f);
    block.context.variations = &start;
    shared.Process(block.context);
    EXPECT_EQ(shared.Left().lastVariations, &start);
    EXPECT_EQ(shared.Right().lastVariations, &start);
    EXPECT_EQ(block.output.Channel(1), (std::vector<float>{-2.0f, -4.0f, -6.0f, -8.0f}));
}

TEST(StereoFromMonoFilterTests, VariationsAreSplitPerChannelAndTrailingZeroOrdersDropped)
{
    CStereo stereo;
    bool reset = true;
    stereo.Init(44100.0, reset);
    const int samples = 6;
    CStereoBlock block(samples);
    // Three orders of six joined values. Beyond the start values only two entries are set, one for
    // each channel and in different orders, so the two sides must end up with different order
    // counts.
    CDynamicParamsVariations variations(3, 6);
    const float start[] = {1.0f, 2.0f, 0.5f, 3.0f, -0.25f, 4.0f};
    for (int j = 0; j < 6; ++j)
        variations.GetVariations()[0].SetValue(j, start[j]);
    variations.GetVariations()[1].SetValue(3, 0.125f);  // "Gain (R)" ramps
    variations.GetVariations()[2].SetValue(2, 0.0625f); // "Offset (L)" bends
    block.context.variations = &variations;
    {
        // This is the first block after `Init`, so the storage for the split variations has to
        // exist before any audio arrives.
        CNoAllocationScope scope("the stereo block");
        stereo.Process(block.context);
    }

    // The left channel has nothing in order 1 but 0.0625 in order 2. Dropping the zero order would
    // move the bend down one place and turn it into a straight slope.
    ASSERT_EQ(stereo.Left().lastOrders, 3) << "a zero order below a non-zero one stays";
    EXPECT_EQ(OrderOf(stereo.Left(), 0), (std::vector<float>{1.0f, 2.0f, 0.5f, 4.0f}));
    EXPECT_EQ(OrderOf(stereo.Left(), 1), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(OrderOf(stereo.Left(), 2), (std::vector<float>{0.0f, 0.0f, 0.0625f, 0.0f}));
    ASSERT_EQ(stereo.Right().lastOrders, 2) << "the right channel's second order is all zero";
    EXPECT_EQ(OrderOf(stereo.Right(), 0), (std::vector<float>{1.0f, 3.0f, -0.25f, 4.0f}));
    EXPECT_EQ(OrderOf(stereo.Right(), 1), (std::vector<float>{0.0f, 0.125f, 0.0f, 0.0f}));

    // The audio follows each channel's ramp, accumulated as the filter does.
    float offset = 0.5f;
    float bend = 0.0f;
    float gain = 3.0f;
    for (int i = 0; i < samples; ++i)
    {
        const float x = static_cast<float>(i + 1);
        EXPECT_FLOAT_EQ(block.output.At(0, i), x * 2.0f + offset) << i;
        EXPECT_FLOAT_EQ(block.output.At(1, i), -x * gain - 0.25f) << i;
        // The bend grows before the offset takes it in, in the same order as the filter. The
        // offset runs 0.5, 0.5625, 0.6875, so the second left sample is 2 · 2 + 0.5625 = 4.5625.
        bend += 0.0625f;
        offset += bend;
        gain += 0.125f;
    }

    // Only start values: one order each.
    variations.GetVariations().SetSize(1, false);
    // The left filter followed three orders in the previous block. Seeing one now shows that
    // nothing of the earlier split is carried over.
    stereo.Process(block.context);
    EXPECT_EQ(stereo.Left().lastOrders, 1);
    EXPECT_EQ(stereo.Right().lastOrders, 1);
}

TEST(StereoFromMonoFilterTests, SilenceLastsWhileEitherChannelRings)
{
    struct SCase
    {
        int leftTail;
        int rightTail;
        std::vector<bool> results;
    };
    // With a tail of 600 and blocks of 256 samples, 600, 344 and 88 samples remain at the start of
    // the first three blocks and none at the fourth, hence three times true. The longer tail
    // decides, whichever side it is on.
    const SCase cases[] = {
        {0, 600, {true, true, true, false}},
        {600, 0, {true, true, true, false}},
        {300, 600, {true, true, true, false}},
        {0, 0, {false, false, false, false}},
    };
    for (const SCase& c : cases)
    {
        CStereo stereo;
        stereo.Left().SetTailLength(c.leftTail);
        stereo.Right().SetTailLength(c.rightTail);
        // The latencies are set crosswise, so in the uneven cases the longer tail and the larger
        // latency belong to different filters. The lift has to take each maximum separately.
        stereo.Left().SetLatency(c.rightTail / 10);
        stereo.Right().SetLatency(c.leftTail / 10);
        EXPECT_EQ(stereo.GetTailLength(), c.leftTail > c.rightTail ? c.leftTail : c.rightTail);
        EXPECT_EQ(stereo.GetLatency(), (c.leftTail > c.rightTail ? c.leftTail : c.rightTail) / 10);
        bool reset = true;
        stereo.Init(44100.0, reset);
        CStereoBlock block(256);
        std::vector<bool> results;
        for (int b = 0; b < 4; ++b)
            results.push_back(stereo.ProcessSilence(block.context));
        EXPECT_EQ(results, c.results) << c.leftTail << " / " << c.rightTail;
        // The output was filled with 7 beforehand, so a 0 here must have been written.
        EXPECT_EQ(block.output.At(0, 255), 0.0f) << "quiet channels are cleared";
        EXPECT_EQ(block.output.At(1, 255), 0.0f);
    }
}

TEST(StereoFromMonoFilterTests, OutputsOfTheRightFilterFollowThoseOfTheLeft)
{
    CStereo stereo;
    bool reset = true;
    stereo.Init(44100.0, reset);
    stereo.Left().labels.SetValue(0, "left");
    stereo.Right().labels.SetValue(0, "right");
    stereo.SetInputParams(StereoValues(0.0f, 2.0f, 0.0f, 3.0f, 0.0f, 0.0f));
    CStereoBlock block(4);
    stereo.Process(block.context);
    // Has to follow `Process`, because the output parameters and the curve are refreshed only now
    // from what the block left.
    stereo.UpdateOutputs();

    const auto& values = stereo.GetOutputParamsValues();
    ASSERT_EQ(values.GetCount(), 4);
    // The last left sample is 4 · 2 = 8 and the last right one is -4 · 3 = -12, each followed by
    // that channel's gain.
    EXPECT_EQ(values.GetValue(0), 8.0f);
    EXPECT_EQ(values.GetValue(1), 2.0f);
    EXPECT_EQ(values.GetValue(2), -12.0f) << "value 2 is the right filter's first output";
    EXPECT_EQ(values.GetValue(3), 3.0f);
    ASSERT_EQ(stereo.GetOutputStringsValues().GetCount(), 2);
    EXPECT_STREQ(stereo.GetOutputStringsValues().GetValue(1), "right");
    ASSERT_EQ(stereo.GetOutputCurvesValues().GetCount(), 2);
    // The curve is flat at the gain, so the argument 100 does not matter.
    EXPECT_EQ(stereo.GetOutputCurvesValues().GetValue(0).Evaluate(100.0f), 2.0f);
    EXPECT_EQ(stereo.GetOutputCurvesValues().GetValue(1).Evaluate(100.0f), 3.0f);
    // The addresses match: the joined list refers to the right filter's own surface instead of a
    // copy.
    EXPECT_EQ(&stereo.GetOutputSurfacesValues().GetValue(1), &stereo.Right().GetOutputSurfacesValues().GetValue(0));

    // The flags are the mono filters' own.
    auto& dirty = stereo.GetOutputCurvesDirty();
    ASSERT_EQ(dirty.GetCount(), 2);
    EXPECT_TRUE(dirty.Get(1).IsDirty());
    // Clearing entry 1 through the lift must clear the right filter's flag and leave the left one
    // set, which shows both that the flags are shared and that they map to the proper channel.
    dirty.Get(1).ClearDirty();
    EXPECT_FALSE(stereo.Right().GetOutputCurvesDirty().Get(0).IsDirty());
    EXPECT_TRUE(stereo.Left().GetOutputCurvesDirty().Get(0).IsDirty());
    EXPECT_EQ(stereo.GetOutputSurfacesDirty().GetCount(), 0);

    // No channel filter has a sync of its own, so neither has the lift.
    EXPECT_EQ(stereo.GetOutputDataSync(), nullptr);
    COutputDataSync rightSync;
    // Assigned after the lift has already answered null, so the answer has to be worked out again
    // from the filters on each request. One channel with a sync is enough for a non-null result,
    // and the refresh rate is passed on to it.
    stereo.Right().sync = &rightSync;
    ASSERT_NE(stereo.GetOutputDataSync(), nullptr);
    stereo.GetOutputDataSync()->SetRefreshRate(40.0);
    EXPECT_EQ(rightSync.GetRefreshRate(), 40.0);
}

TEST(StereoFromMonoFilterTests, StreamsTheLiftDoesNotHaveAreNotHandedOn)
{
    // Without pins the mono filters get empty vectors.
    CPinlessStereo pinless;
    CStereoBlock block(4);
    // The context offers two channels, but the lift has no pins to match them with, so the streams
    // are not passed along.
    pinless.Process(block.context);
    EXPECT_EQ(pinless.Left().lastInputCount, 0);
    EXPECT_EQ(pinless.Right().lastInputCount, 0);
    EXPECT_EQ(pinless.GetProcessInfo().GetInputsInfo().GetCount(), 0);

    // A context without stream vectors gives the mono filters none either.
    CStereo stereo;
    bool reset = true;
    stereo.Init(44100.0, reset);
    // Only the sample count is set below; the context carries no stream vectors.
    CProcessContext bare;
    bare.sampleCount = 4;
    stereo.Process(bare);
    // The mono filter was not called at all, as opposed to being called with empty vectors.
    EXPECT_EQ(stereo.Left().blocks, 0);
    EXPECT_FALSE(stereo.ProcessSilence(bare));
    // Removing the inputs alone is enough to skip the mono filters. The outputs are present but
    // untouched, so the mark of 7 survives.
    block.context.inputs = nullptr;
    stereo.Process(block.context);
    EXPECT_EQ(stereo.Right().blocks, 0);
    EXPECT_EQ(block.output.At(1, 0), 7.0f);
}

TEST(StereoFromMonoFilterTests, ACloneIsAnIndependentLiftOfCopiedFilters)
{
    CStereo stereo;
    bool reset = true;
    stereo.Init(44100.0, reset);
    stereo.SetInputParams(StereoValues(0.0f, 2.0f, 0.0f, 3.0f, 0.0f, 0.0f));

    // The full lift's own copy, through its own Clone.
    std::unique_ptr<IFilter> clone(stereo.TFullStereoFromMonoFilter<CRampGainFilter>::Clone());
    // The qualified call bypasses the override in `CStereo`, so the result is not a `CStereo` and
    // is examined through `IFilter` alone.
    EXPECT_EQ(NamesOf<IConstParamInfo>(clone->GetInputParamsInfo()),
              NamesOf<IConstParamInfo>(stereo.GetInputParamsInfo()));
    EXPECT_EQ(NamesOf<IConstParamInfo>(clone->GetOutputParamsInfo()),
              NamesOf<IConstParamInfo>(stereo.GetOutputParamsInfo()));
    EXPECT_EQ(clone->GetProcessInfo().GetInputsInfo().GetCount(), 2);

    CStereoBlock block(4);
    // The clone gets neither `Init` nor parameters of its own here. The gain of 3 on the right,
    // which turns -1 into -3, comes from the copied filter.
    clone->Process(block.context);
    EXPECT_EQ(block.output.Channel(1), (std::vector<float>{-3.0f, -6.0f, -9.0f, -12.0f})) << "copied parameters";
    clone->SetInputParams(StereoValues(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f));
    clone->Process(block.context);
    clone->UpdateOutputs();
    // Value 3 is "Gain Out (R)". Views still aimed at the source's filters would show 3 instead of
    // 1.
    EXPECT_EQ(clone->GetOutputParamsValues().GetValue(3), 1.0f) << "the clone's views show the clone's filters";
    EXPECT_EQ(stereo.Right().GetParam(EParam::Gain), 3.0f);
    // Both blocks ran in the clone's filters, so the source has not processed any.
    EXPECT_EQ(stereo.Right().blocks, 0);

    CSharedStereo shared;
    std::unique_ptr<IFilter> sharedClone(shared.Clone());
    EXPECT_EQ(NamesOf<IConstCurveInfo>(sharedClone->GetOutputCurvesInfo()),
              (std::vector<std::string>{"Response (L)", "Response (R)"}));
}

TEST(StereoFromMonoFilterTests, TheAudioPathAllocatesNothing)
{
    CStereo stereo;
    bool reset = true;
    // `Init`, the buffers and the joined values are all done before the scope opens, so
    // preparation is free to allocate.
    stereo.Init(44100.0, reset);
    CStereoBlock block(64);
    CDynamicParamsVariations variations(3, 6);
    // No entry is zero, so no order can be trimmed and the split has to handle all three orders
    // for both channels.
    for (int j = 0; j < 6; ++j)
        for (int k = 0; k < 3; ++k)
            variations.GetVariations()[k].SetValue(j, 0.001f * static_cast<float>(j + k + 1));
    const CParamsValues values = StereoValues(0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f);
    block.context.variations = &variations;

    // Declared outside the scope so that the result can be checked once allocation is allowed
    // again.
    IOutputDataSync* sync = nullptr;
    {
        CNoAllocationScope scope("the stereo lift's audio path");
        stereo.SetInputParams(values);
        stereo.Process(block.context);
        stereo.ProcessSilence(block.context);
        // Takes the other branch as well: without variations the filters receive the lift's own
        // empty object, which must not be created on the spot.
        block.context.variations = nullptr;
        stereo.Process(block.context);
        stereo.UpdateOutputs();
        sync = stereo.GetOutputDataSync();
    }
    EXPECT_EQ(sync, nullptr);
}
