/*
 * Exercises a wrapper that turns stereo into mid and side, runs an inner stereo filter on the two
 * signals and turns the result back. A block goes through encoding, the inner filter's left (mid)
 * and right (side) channels, and decoding, with one extra parameter, the centre, steering both
 * conversions. The centre is given in percent and used as a factor c = centre / 100, which may
 * move from sample to sample and is kept between blocks. A small ramp-gain filter stands inside
 * and records what it was given, so the tests can look at both ends of the chain.
 */
#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/FullStereoFromMonoFilter.h"
#include "Orvex/Audio/DSP/MidSideFromStereoFilter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"

#include "Common/Orvex/Audio/DSP/RampGainFilter.h"
#include "Support/AllocationCounter.h"
#include "Support/DSP/DescriptionLists.h"
#include "Support/DSP/StreamBuffers.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <cmath>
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
using Orvex::Tests::CStreamBuffers;
using Orvex::Tests::NamesOf;
using Orvex::Tests::TextOf;

namespace {

using EParam = CRampGainFilter::EParam;

/// A stereo filter whose channels have their own "Gain" and "Offset".
class CInnerStereo : public TFullStereoFromMonoFilter<CRampGainFilter>
{
public:
    // The two parameters named here exist once per channel, while "Shared" and "Trim" exist once
    // for both. That makes six inner parameters, to which the mid/side wrapper adds the centre.
    CInnerStereo() : TFullStereoFromMonoFilter(EParam::Gain, EParam::Offset) {}
    IFilter* Clone() const override { return new CInnerStereo(*this); }
    CRampGainFilter& Mid() { return GetLeftFilter(); }
    CRampGainFilter& Side() { return GetRightFilter(); }
};

/// Input parameters: "Center", "Shared", "Gain (M)", "Offset (M)", "Gain (S)",
/// "Offset (S)", "Trim" (or "Center" last).
class CMidSide : public TMidSideFromStereoFilter<CInnerStereo>
{
public:
    explicit CMidSide(bool centerLast = false) : TMidSideFromStereoFilter(centerLast) {}
    // Overrides the template's Clone, so a virtual call on this type returns another CMidSide. The
    // template's own version is reached by a qualified call in the clone test.
    IFilter* Clone() const override { return new CMidSide(*this); }
    CInnerStereo& Inner() { return GetInnerFilter(); }
};

// The centre, "Shared", two parameters for each of the two channels, and "Trim".
constexpr int ParamsCount = 7;

// Lays the values out for a centre that comes first: index 2 is the mid gain, 3 the mid offset and
// 4 the side gain. With the centre last, all the others would sit one index lower.
CParamsValues MidSideValues(float center, float gainMid = 1.0f, float gainSide = 1.0f, float offsetMid = 0.0f)
{
    const float values[ParamsCount] = {center, 0.0f, gainMid, offsetMid, gainSide, 0.0f, 0.0f};
    return CParamsValues(ParamsCount, values);
}

/// Start values of a block for every parameter of the lift, gains 1.
CDynamicParamsVariations Ramp(int orders, float center, float increment = 0.0f, float acceleration = 0.0f,
                              float fourth = 0.0f)
{
    CDynamicParamsVariations variations(orders, ParamsCount);
    // Holds four orders, so `orders` may not exceed 4.
    const float centerOrders[] = {center, increment, acceleration, fourth};
    for (int k = 0; k < orders; ++k)
        variations.GetVariations()[k].SetValue(0, centerOrders[k]);
    // Gains of 1 at indices 2 and 4 let mid and side pass the inner filter unscaled, so what a
    // test sees comes from the conversion alone.
    variations.GetVariations()[0].SetValue(2, 1.0f);
    variations.GetVariations()[0].SetValue(4, 1.0f);
    return variations;
}

// Owns the buffers and a context that points into them. A member-wise copy would have a context
// still pointing at the source's streams, so a block is to be used where it was built.
struct CMidSideBlock
{
    explicit CMidSideBlock(int samples, int inputs = 2, int outputs = 2)
        : input(inputs, samples), output(outputs, samples, 7.0f)
    {
        context.inputs = &input.Streams();
        context.outputs = &output.Streams();
        context.sampleCount = samples;
    }

    // Fills both input channels with constants and so needs a block with two inputs.
    void SetInput(float left, float right)
    {
        for (size_t i = 0; i < input.Channel(0).size(); ++i)
        {
            input.At(0, static_cast<int>(i)) = left;
            input.At(1, static_cast<int>(i)) = right;
        }
    }

    CStreamBuffers input;
    CStreamBuffers output;
    // Starts without variations being set here; tests that need a ramp point the context at one
    // that has to outlive the call.
    CProcessContext context;
};

/// The centre factor a mono-left encoding shows: mid = (1 - c) / 2 for L = 1,
/// R = 0, computed as the conversion does.
float MidOfLeftOne(float c)
{
    // With c = 0.5 this gives a = 0.5 and b = 1.5, so mid = 0.25. The term with the silent right
    // channel stays in so that the arithmetic follows the conversion's own steps.
    const float a = 1.0f - c;
    const float b = c + 1.0f;
    return (b * 0.0f + a * 1.0f) * 0.5f;
}

} // namespace

TEST(MidSideFromStereoFilterTests, CenterComesFirstAndChannelTagsReadMidAndSide)
{
    CMidSide lift;
    EXPECT_EQ(
        NamesOf<IConstParamInfo>(lift.GetInputParamsInfo()),
        (std::vector<std::string>{"Center", "Shared", "Gain (M)", "Offset (M)", "Gain (S)", "Offset (S)", "Trim"}));
    const IConstParamInfo& center = lift.GetInputParamsInfo().Get(0);
    EXPECT_EQ(center.GetType(), 2);
    EXPECT_EQ(center.GetMin(), -100.0f);
    EXPECT_EQ(center.GetMax(), 100.0f);
    EXPECT_EQ(center.GetDefault(), 0.0f);
    EXPECT_STREQ(center.GetUnit(), "%");
    EXPECT_STREQ(center.GetComment(), "Defines the Center of Mid/Side conversion");
    // The text carries its sign even at zero.
    for (const auto& [value, text] : {std::pair<float, const char*>{25.0f, "+25"}, {-100.0f, "-100"}, {0.0f, "+0"}})
        EXPECT_EQ(TextOf(center, value), text);
    EXPECT_EQ(lift.GetInputParamsInfo().Get(2).GetMax(), 4.0f) << "relabelled entries keep their fields";

    EXPECT_EQ(NamesOf<IConstParamInfo>(lift.GetOutputParamsInfo()),
              (std::vector<std::string>{"Level (M)", "Gain Out (M)", "Level (S)", "Gain Out (S)"}));
    EXPECT_EQ(NamesOf<IConstStringInfo>(lift.GetOutputStringsInfo()),
              (std::vector<std::string>{"Label (M)", "Label (S)"}));
    EXPECT_EQ(NamesOf<IConstCurveInfo>(lift.GetOutputCurvesInfo()),
              (std::vector<std::string>{"Response (M)", "Response (S)"}));
    EXPECT_EQ(NamesOf<IConstSurfaceInfo>(lift.GetOutputSurfacesInfo()),
              (std::vector<std::string>{"Plane (M)", "Plane (S)"}));

    // Everything else is the inner filter's.
    EXPECT_EQ(&lift.GetProcessInfo(), &lift.Inner().GetProcessInfo());
    EXPECT_EQ(&lift.GetOutputParamsValues(), &lift.Inner().GetOutputParamsValues());
    EXPECT_EQ(&lift.GetOutputCurvesValues(), &lift.Inner().GetOutputCurvesValues());
    EXPECT_EQ(&lift.GetOutputCurvesDirty(), &lift.Inner().GetOutputCurvesDirty());
    EXPECT_EQ(&lift.GetLegacyPresets(), &lift.Inner().GetLegacyPresets());
    EXPECT_STREQ(lift.GetProductInfo().GetName(), "Ramp Gain");
    EXPECT_EQ(lift.GetOutputDataSync(), nullptr);
    // The tail is set on the side channel alone and the latency on the mid channel alone, so
    // either channel must be able to supply what the wrapper reports.
    lift.Inner().Side().SetTailLength(300);
    lift.Inner().Mid().SetLatency(12);
    EXPECT_EQ(lift.GetTailLength(), 300);
    EXPECT_EQ(lift.GetLatency(), 12);

    // Moving the centre to the end shifts the other parameters down by one and keeps their order.
    CMidSide last(true);
    EXPECT_EQ(
        NamesOf<IConstParamInfo>(last.GetInputParamsInfo()),
        (std::vector<std::string>{"Shared", "Gain (M)", "Offset (M)", "Gain (S)", "Offset (S)", "Trim", "Center"}));
}

TEST(MidSideFromStereoFilterTests, EncodingAndDecodingFollowTheCentre)
{
    struct SCase
    {
        // In percent; the formulas below use c = center / 100.
        float center;
        float mid; // of L = 0.75, R = -0.25
        float side;
        float left; // of M = 0.3, S = 0.2
        float right;
    };
    // mid = ((1 + c) R + (1 - c) L) / 2, side = ((1 - c) R - (1 + c) L) / 2;
    // L = ((1 - c) M - (1 + c) S) / (1 + c²), R = ((1 - c) S + (1 + c) M) / (1 + c²).
    const SCase cases[] = {
        {0.0f, 0.25f, -0.5f, 0.1f, 0.5f},      // mid = (L + R) / 2, side = (R - L) / 2; L = M - S, R = M + S
        {100.0f, -0.25f, -0.75f, -0.2f, 0.3f}, // mid = R, side = -L; L = -S, R = M
        {-100.0f, 0.75f, -0.25f, 0.3f, 0.2f},  // mid = L, side = R; L = M, R = S
        {50.0f, 0.0f, -0.625f, -0.12f, 0.44f},
    };
    // The last row traced with c = 0.5: mid = (1.5 · -0.25 + 0.5 · 0.75) / 2 = 0 and side = (0.5 ·
    // -0.25 - 1.5 · 0.75) / 2 = -0.625. Back again, L = (0.5 · 0.3 - 1.5 · 0.2) / 1.25 = -0.12 and
    // R = (0.5 · 0.2 + 1.5 · 0.3) / 1.25 = 0.44.
    for (const SCase& c : cases)
    {
        CMidSide lift;
        lift.SetInputParams(MidSideValues(c.center));

        // Interleaved input: each stream is read with its own stride.
        float interleaved[] = {0.75f, -0.25f, 0.75f, -0.25f};
        CAudioStream inputs[2];
        inputs[0].SetBuffer(interleaved, 4, 2);
        // The right channel begins at the second element, so three floats remain from there and a
        // step of 2 reaches its two samples.
        inputs[1].SetBuffer(interleaved + 1, 3, 2);
        const CAudioStreams inputVector(2, inputs, false);
        CStreamBuffers midSide(2, 2);
        lift.EncodeMidSide(inputVector, midSide.Streams(), 2, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FLOAT_EQ(midSide.At(0, i), c.mid) << c.center;
            EXPECT_FLOAT_EQ(midSide.At(1, i), c.side) << c.center;
        }

        CStreamBuffers stereo(2, 1);
        stereo.At(0, 0) = 0.3f;
        stereo.At(1, 0) = 0.2f;
        // Decodes in place: both values of a sample have to be read before either is overwritten.
        lift.DecodeMidSide(stereo.Streams(), stereo.Streams(), 1, nullptr);
        EXPECT_FLOAT_EQ(stereo.At(0, 0), c.left) << c.center;
        EXPECT_FLOAT_EQ(stereo.At(1, 0), c.right) << c.center;
    }
}

// Encoding has the determinant ((1 - c)² + (1 + c)²) / 4 = (1 + c²) / 2, which is at least 0.5. It
// can therefore be undone for any centre, including those beyond ±100 in the list.
TEST(MidSideFromStereoFilterTests, DecodingInvertsEncodingForEveryCentre)
{
    const int samples = 16;
    for (const float center : {-300.0f, -100.0f, -37.5f, 0.0f, 12.5f, 100.0f, 200.0f})
    {
        CMidSide lift;
        bool reset = true;
        lift.Init(44100.0, reset);
        lift.SetInputParams(MidSideValues(center));
        CMidSideBlock block(samples);
        for (int i = 0; i < samples; ++i)
        {
            // The channels carry different signals, so swapping them or mixing them up would show.
            block.input.At(0, i) = std::sin(0.7f * static_cast<float>(i));
            block.input.At(1, i) = 0.5f * std::cos(1.3f * static_cast<float>(i)) - 0.2f;
        }
        lift.Process(block.context);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < samples; ++i)
                EXPECT_NEAR(block.output.At(c, i), block.input.At(c, i), 1e-5f) << "Center " << center;
    }

    // Also while the centre moves within the block, at first and second order.
    for (const int orders : {2, 3})
    {
        CMidSide lift;
        bool reset = true;
        lift.Init(44100.0, reset);
        // The centre runs from -150 to -150 + 15 · 20 + 120 · 1.5 = 330 at the last of the 16
        // samples. The input comes back only if decoding uses, at each sample, the same centre as
        // encoding did.
        CDynamicParamsVariations ramp = Ramp(orders, -150.0f, 20.0f, 1.5f);
        CMidSideBlock block(samples);
        block.SetInput(0.6f, -0.35f);
        block.context.variations = &ramp;
        lift.Process(block.context);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < samples; ++i)
                EXPECT_NEAR(block.output.At(c, i), block.input.At(c, i), 1e-5f) << orders << " orders";
    }
}

TEST(MidSideFromStereoFilterTests, TheCentreFollowsUpToThreeOrdersAndKeepsWhereItArrived)
{
    struct SCase
    {
        int orders;
        float start;
        float increment;
        float acceleration;
        float fourth;
    };
    const SCase cases[] = {
        {1, 40.0f, 0.0f, 0.0f, 0.0f},
        {2, -80.0f, 7.5f, 0.0f, 0.0f},
        {3, 10.0f, -2.0f, 0.75f, 0.0f},
        {4, 10.0f, -2.0f, 0.75f, 100.0f}, // the fourth order does not reach the centre
    };
    const int samples = 12;
    for (const SCase& c : cases)
    {
        CMidSide lift;
        bool reset = true;
        lift.Init(44100.0, reset);
        CDynamicParamsVariations ramp = Ramp(c.orders, c.start, c.increment, c.acceleration, c.fourth);
        CMidSideBlock input(samples);
        // With L = 1 and R = 0 the mid signal is (1 - c) / 2, so each encoded sample reveals the
        // centre it was converted with.
        input.SetInput(1.0f, 0.0f);
        CStreamBuffers midSide(2, samples);
        lift.EncodeMidSide(input.input.Streams(), midSide.Streams(), samples, &ramp);

        // From percent to c. The increments are scaled in the same way as the start value.
        float ramp0 = c.start * 0.01f;
        float ramp1 = c.increment * 0.01f;
        const float ramp2 = c.acceleration * 0.01f;
        // Orders past the third are dropped for the centre, so the row with a fourth order of 100
        // must give the same samples as the one above it.
        const int followed = c.orders < 3 ? c.orders : 3;
        for (int i = 0; i < samples; ++i)
        {
            EXPECT_FLOAT_EQ(midSide.At(0, i), MidOfLeftOne(ramp0)) << c.orders << " orders, sample " << i;
            // The increment grows before it is added to the centre, so the second increment
            // already counts at sample 1: 10, -2, 0.75 gives 10 + (-2 + 0.75) = 8.75 percent
            // there. Swapping the two steps would give 8.
            if (followed == 3)
                ramp1 += ramp2;
            if (followed >= 2)
                ramp0 += ramp1;
        }

        // A block without variations converts with the centre reached.
        CStreamBuffers after(2, 2);
        // Passing no variations must not fall back to the start value or to the parameter: the
        // centre stays where the ramp would have gone next.
        lift.EncodeMidSide(input.input.Streams(), after.Streams(), 2, nullptr);
        EXPECT_FLOAT_EQ(after.At(0, 0), MidOfLeftOne(ramp0));
        EXPECT_FLOAT_EQ(after.At(0, 1), MidOfLeftOne(ramp0));
    }
}

// The centre's column has to be taken out of the variations before the inner filter sees them,
// whichever end it is at. Orders are passed on as far as the inner parameters need them.
TEST(MidSideFromStereoFilterTests, TheInnerFilterGetsEveryVariationButTheCentres)
{
    for (const bool centerLast : {false, true})
    {
        CMidSide lift(centerLast);
        bool reset = true;
        lift.Init(44100.0, reset);
        // Index of "Shared", the first inner parameter, in the wrapper's own list.
        const int first = centerLast ? 0 : 1;
        CDynamicParamsVariations variations(4, ParamsCount);
        for (int j = 0; j < ParamsCount; ++j)
            variations.GetVariations()[0].SetValue(j, 1.0f + static_cast<float>(j));
        // The middle orders are left unset, which shows that a change at the fourth order alone is
        // enough to bring all four through.
        variations.GetVariations()[3].SetValue(first + 1, 0.5f); // "Gain (M)" at the fourth order
        CMidSideBlock block(4);
        block.context.variations = &variations;
        lift.Process(block.context);
        CRampGainFilter& mid = lift.Inner().Mid();
        // An ASSERT, because the fourth order's values are read just below.
        ASSERT_EQ(mid.lastOrders, 4) << "every order reaches the inner filter";
        // Parameter j starts at 1 + j, so the value tells which index it came from: with the
        // centre first, "Shared" is at index 1 and must arrive as 2.
        EXPECT_EQ(mid.lastOrderValues[0][EParam::Shared], 1.0f + static_cast<float>(first));
        EXPECT_EQ(mid.lastOrderValues[0][EParam::Gain], 2.0f + static_cast<float>(first));
        EXPECT_EQ(mid.lastOrderValues[3][EParam::Gain], 0.5f);
        // None of the side channel's parameters move, so it is given start values alone although
        // the mid channel gets four orders.
        EXPECT_EQ(lift.Inner().Side().lastOrders, 1);

        // Increments of the centre alone leave the inner filter with start values.
        CDynamicParamsVariations centreRamp(3, ParamsCount);
        // The centre is at index 0 or at the very end, 6.
        const int centre = centerLast ? ParamsCount - 1 : 0;
        centreRamp.GetVariations()[1].SetValue(centre, 1.0f);
        centreRamp.GetVariations()[2].SetValue(centre, 0.5f);
        block.context.variations = &centreRamp;
        lift.Process(block.context);
        EXPECT_EQ(mid.lastOrders, 1);

        // Without variations the inner filter gets its variations object, with no order.
        block.context.variations = nullptr;
        lift.Process(block.context);
        ASSERT_NE(mid.lastVariations, nullptr);
        EXPECT_EQ(mid.lastOrders, 0);
    }
}

// Centre 0 splits the input into (L + R) / 2 and (R - L) / 2. Pure side, L = 0.375 and R = -0.375,
// gives mid 0 and side -0.375, so a mid gain of 2 multiplies nothing and L = M - S is 0.375 again.
// Pure mid with that gain gives 0.75 on both sides, the factor 2 of the table.
TEST(MidSideFromStereoFilterTests, ABandOnOneSignalLeavesThePureOtherSignalUntouched)
{
    struct SCase
    {
        const char* what;
        float gainMid;
        float gainSide;
        float left;
        float right;
        float factor; // of the output over the input
    };
    const SCase cases[] = {
        {"mid band, pure side", 2.0f, 1.0f, 0.375f, -0.375f, 1.0f},
        {"side band, pure mid", 1.0f, 2.0f, 0.375f, 0.375f, 1.0f},
        {"mid band, pure mid", 2.0f, 1.0f, 0.375f, 0.375f, 2.0f},
        {"side band, pure side", 1.0f, 2.0f, -0.25f, 0.25f, 2.0f},
    };
    for (const SCase& c : cases)
    {
        CMidSide lift;
        bool reset = true;
        lift.Init(44100.0, reset);
        lift.SetInputParams(MidSideValues(0.0f, c.gainMid, c.gainSide));
        CMidSideBlock block(8);
        block.SetInput(c.left, c.right);
        lift.Process(block.context);
        for (int i = 0; i < 8; ++i)
        {
            // Exact equality is intended: these inputs and gains are exact in binary, so no
            // rounding may appear.
            EXPECT_EQ(block.output.At(0, i), c.left * c.factor) << c.what;
            EXPECT_EQ(block.output.At(1, i), c.right * c.factor) << c.what;
        }
    }
}

// A block lacking a stream is turned down before the inner filter runs, which the inner block
// count of 0 shows. The output keeps its initial 7, and ProcessSilence reports false.
TEST(MidSideFromStereoFilterTests, TooFewStreamsLeaveEverythingUntouched)
{
    CMidSide lift;
    bool reset = true;
    lift.Init(44100.0, reset);
    lift.SetInputParams(MidSideValues(0.0f, 2.0f, 2.0f));

    CMidSideBlock oneInput(4, 1, 2);
    lift.Process(oneInput.context);
    EXPECT_EQ(oneInput.output.Channel(0), std::vector<float>(4, 7.0f));
    EXPECT_EQ(lift.Inner().Mid().blocks, 0);

    CMidSideBlock oneOutput(4, 2, 1);
    lift.Process(oneOutput.context);
    EXPECT_FALSE(lift.ProcessSilence(oneOutput.context));
    EXPECT_EQ(oneOutput.output.Channel(0), std::vector<float>(4, 7.0f));

    // A context whose stream pointers were not set must be turned down in the same way.
    CProcessContext bare;
    bare.sampleCount = 4;
    lift.Process(bare);
    EXPECT_FALSE(lift.ProcessSilence(bare));
    EXPECT_EQ(lift.Inner().Mid().blocks, 0);
}

TEST(MidSideFromStereoFilterTests, SilenceIsDecodedToo)
{
    CMidSide lift;
    bool reset = true;
    lift.Init(44100.0, reset);
    lift.Inner().Mid().SetTailLength(1000);
    lift.SetInputParams(MidSideValues(0.0f, 1.0f, 1.0f, 0.5f)); // the mid channel adds 0.5
    CMidSideBlock block(4);
    // The offset of the mid channel makes sound without any input, so a silent block still has to
    // be decoded to left and right.
    EXPECT_TRUE(lift.ProcessSilence(block.context));
    // M = 0.5, S = 0: L = M - S, R = M + S.
    EXPECT_EQ(block.output.Channel(0), std::vector<float>(4, 0.5f));
    EXPECT_EQ(block.output.Channel(1), std::vector<float>(4, 0.5f));
}

TEST(MidSideFromStereoFilterTests, CentreLastHandsTheInnerFilterTheLeadingValues)
{
    CMidSide lift(true);
    // In order: "Shared", mid gain and offset, side gain and offset, "Trim", centre. The
    // neighbours all differ, so a list read one place off would give wrong values below.
    const float values[ParamsCount] = {1.0f, 2.0f, 0.5f, 3.0f, -0.5f, 4.0f, 100.0f};
    lift.SetInputParams(CParamsValues(ParamsCount, values));
    CRampGainFilter& mid = lift.Inner().Mid();
    EXPECT_EQ(mid.GetParam(EParam::Shared), 1.0f);
    EXPECT_EQ(mid.GetParam(EParam::Gain), 2.0f);
    EXPECT_EQ(mid.GetParam(EParam::Trim), 4.0f);
    EXPECT_EQ(lift.Inner().Side().GetParam(EParam::Offset), -0.5f);

    CMidSideBlock block(1);
    block.SetInput(1.0f, 0.0f);
    CStreamBuffers midSide(2, 1);
    lift.EncodeMidSide(block.input.Streams(), midSide.Streams(), 1, nullptr);
    EXPECT_EQ(midSide.At(0, 0), 0.0f) << "c = 1 from the last value: mid = R";
}

TEST(MidSideFromStereoFilterTests, ResetKeepsTheCentreAndInitResetsItOnlyWithTheFlag)
{
    CMidSide lift;
    bool reset = true;
    lift.Init(44100.0, reset);
    lift.SetInputParams(MidSideValues(50.0f, 3.0f, 2.0f));
    CMidSideBlock block(2);
    block.SetInput(1.0f, 0.0f);
    lift.Process(block.context);
    // Clears the processing state between blocks, but the centre is a parameter and has to
    // survive.
    lift.Reset();
    CStreamBuffers midSide(2, 1);
    lift.EncodeMidSide(block.input.Streams(), midSide.Streams(), 1, nullptr);
    EXPECT_FLOAT_EQ(midSide.At(0, 0), MidOfLeftOne(0.5f)) << "Reset leaves c alone";

    // Without the flag, Init takes the new sample rate and keeps both the inner parameters and the
    // centre.
    reset = false;
    lift.Init(48000.0, reset);
    EXPECT_EQ(lift.Inner().Mid().GetParam(EParam::Gain), 3.0f);
    lift.EncodeMidSide(block.input.Streams(), midSide.Streams(), 1, nullptr);
    EXPECT_FLOAT_EQ(midSide.At(0, 0), MidOfLeftOne(0.5f));

    // With the flag, the gains return to their default of 1 and the centre to 0, so mid for L = 1,
    // R = 0 becomes 0.5.
    reset = true;
    lift.Init(48000.0, reset);
    EXPECT_EQ(lift.Inner().Mid().GetParam(EParam::Gain), 1.0f);
    EXPECT_EQ(lift.Inner().Side().GetParam(EParam::Gain), 1.0f);
    EXPECT_EQ(lift.Inner().Mid().GetSampleRate(), 48000.0);
    lift.EncodeMidSide(block.input.Streams(), midSide.Streams(), 1, nullptr);
    EXPECT_FLOAT_EQ(midSide.At(0, 0), 0.5f) << "c back to 0";

    // The centre is not clamped: 200 gives c = 2.
    lift.SetInputParams(MidSideValues(200.0f));
    lift.EncodeMidSide(block.input.Streams(), midSide.Streams(), 1, nullptr);
    EXPECT_FLOAT_EQ(midSide.At(0, 0), -0.5f);
}

TEST(MidSideFromStereoFilterTests, ACloneIsAnIndependentLift)
{
    for (const bool centerLast : {false, true})
    {
        CMidSide lift(centerLast);
        bool reset = true;
        lift.Init(44100.0, reset);
        // The qualified name bypasses CMidSide's override, so the template's own Clone is what
        // runs here.
        std::unique_ptr<IFilter> clone(lift.TMidSideFromStereoFilter<CInnerStereo>::Clone());
        EXPECT_EQ(NamesOf<IConstParamInfo>(clone->GetInputParamsInfo()),
                  NamesOf<IConstParamInfo>(lift.GetInputParamsInfo()));
        EXPECT_EQ(NamesOf<IConstCurveInfo>(clone->GetOutputCurvesInfo()),
                  (std::vector<std::string>{"Response (M)", "Response (S)"}));
        const IConstParamInfo& center = clone->GetInputParamsInfo().Get(centerLast ? ParamsCount - 1 : 0);
        EXPECT_STREQ(center.GetName(), "Center");
        EXPECT_EQ(TextOf(center, 25.0f), "+25");

        bool cloneReset = true;
        clone->Init(44100.0, cloneReset);
        // Both arrays set the two gains to 2 and differ in where the centre's 0 sits, which moves
        // the gains from indices 2 and 4 to 1 and 3.
        const float centreFirst[ParamsCount] = {0.0f, 0.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f};
        const float centreLast[ParamsCount] = {0.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f};
        clone->SetInputParams(CParamsValues(ParamsCount, centerLast ? centreLast : centreFirst));
        CMidSideBlock block(4);
        block.SetInput(0.25f, -0.5f);
        clone->Process(block.context);
        // Doubling both mid and side doubles left and right: 0.25 becomes 0.5 and -0.5 becomes -1.
        EXPECT_EQ(block.output.Channel(0), std::vector<float>(4, 0.5f));
        EXPECT_EQ(block.output.Channel(1), std::vector<float>(4, -1.0f));
        EXPECT_EQ(lift.Inner().Mid().blocks, 0) << "the clone runs its own inner filter";
        EXPECT_EQ(lift.Inner().Mid().GetParam(EParam::Gain), 1.0f);
    }
}

TEST(MidSideFromStereoFilterTests, TheAudioPathAllocatesNothingOnceTheBuffersHoldTheLongestBlock)
{
    CMidSide lift;
    bool reset = true;
    lift.Init(44100.0, reset);
    CMidSideBlock longest(256);
    // Run outside the scope so that the internal buffers grow to 256 samples first; the blocks
    // measured later are no longer than that.
    lift.Process(longest.context);

    CMidSideBlock block(128);
    block.SetInput(0.5f, -0.25f);
    CDynamicParamsVariations ramp = Ramp(3, -20.0f, 0.5f, 0.01f);
    // Moves the mid gain too, so the inner filter is handed a ramp of its own and not just the
    // centre's conversion.
    ramp.GetVariations()[1].SetValue(2, 0.001f);
    const CParamsValues values = MidSideValues(10.0f, 1.5f, 0.5f);
    // The blocks, ramp and values are built before this point, since constructing them may
    // allocate. From here on, everything the audio path does is counted.
    CNoAllocationScope scope("the mid/side lift's audio path");
    block.context.variations = &ramp;
    lift.Process(block.context);
    lift.ProcessSilence(block.context);
    lift.SetInputParams(values);
    block.context.variations = nullptr;
    lift.Process(longest.context);
    lift.UpdateOutputs();
}

TEST(MidSideFromStereoFilterTests, TheBlockAfterResetAllocatesNothing)
{
    CMidSide lift;
    bool reset = true;
    lift.Init(44100.0, reset);
    CMidSideBlock block(256);
    block.SetInput(0.5f, -0.25f);
    lift.Process(block.context);
    // Reset may clear the internal buffers but must not give them up, or the next block would have
    // to allocate them again.
    lift.Reset();

    CNoAllocationScope scope("the first block after Reset");
    lift.Process(block.context);
    // The last sample shows that the whole block was processed: mid = 0.125 and side = -0.375, so
    // L = 0.125 + 0.375 = 0.5 and R = 0.125 - 0.375 = -0.25, exact in binary.
    EXPECT_EQ(block.output.At(0, 255), 0.5f);
    EXPECT_EQ(block.output.At(1, 255), -0.25f);
}
