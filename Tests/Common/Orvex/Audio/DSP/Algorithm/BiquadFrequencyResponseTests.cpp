#include "Orvex/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Math/FunctionMember.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

const SBiquadCoefficients Identity{1.0, 0.0, 0.0, 0.0, 0.0};
// Two-point average: H = 0.5 + 0.5·e^(−jθ), |H| = cos(θ/2), lag θ / 2.
const SBiquadCoefficients Average{0.5, 0.5, 0.0, 0.0, 0.0};
// One pole at 0.5: H = 1 / (1 − 0.5·e^(−jθ)).
const SBiquadCoefficients OnePole{1.0, 0.0, 0.0, 0.5, 0.0};

template <class C>
C MakeResponse(const SBiquadCoefficients& coefficients, double sampleRate)
{
    C response;
    response.SetCoefficients(coefficients);
    response.SetInvSampleRate(sampleRate != 0.0 ? 1.0 / sampleRate : 0.0);
    return response;
}

struct SResponseCase
{
    const char* what;
    SBiquadCoefficients coefficients;
    double sampleRate;
    float frequency;
    float gain;
    float phase;
};

// Gains and phases from the closed forms in the comments above: the average at
// a quarter of the rate (θ = π/2) has |H| = cos(π/4) and lags π/4 = 0.125 turn;
// the one-pole section at 0 Hz has |H| = 1 / (1 − 0.5) and at half the rate
// 1 / 1.5 with no phase; at a quarter of the rate H = 1 / (1 + 0.5j), so
// |H| = 1/√1.25, and its denominator leads by atan(0.5) / 2π = 0.0737918 turn,
// a lag of 1 − 0.0737918 that the numerator's lag 0 loses: −0.9262082.
const SResponseCase ResponseCases[] = {
    {"identity at 0 Hz", Identity, 48000.0, 0.0f, 1.0f, 0.0f},
    {"identity at 5 kHz", Identity, 48000.0, 5000.0f, 1.0f, 0.0f},
    {"identity at half the rate", Identity, 48000.0, 24000.0f, 1.0f, 0.0f},
    {"identity above half the rate", Identity, 48000.0, 28800.0f, 0.0f, 0.0f},
    {"average at a quarter of the rate", Average, 48000.0, 12000.0f, 0.70710678f, 0.125f},
    {"average above half the rate", Average, 48000.0, 30000.0f, 0.0f, 0.0f},
    {"one pole at 0 Hz", OnePole, 44100.0, 0.0f, 2.0f, 0.0f},
    {"one pole at a quarter of the rate", OnePole, 44100.0, 11025.0f, 0.89442719f, -0.9262082f},
    {"one pole at half the rate", OnePole, 44100.0, 22050.0f, 0.66666667f, 0.0f},
    {"rate unknown: every frequency is 0 Hz", OnePole, 0.0, 11025.0f, 2.0f, 0.0f},
};

TEST(BiquadFrequencyResponseTests, GainAndPhaseFollowTheTransferFunction)
{
    for (const SResponseCase& c : ResponseCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.gain, MakeResponse<CBiquadGain>(c.coefficients, c.sampleRate).Evaluate(c.frequency), 2e-6f);
        EXPECT_NEAR(c.phase, MakeResponse<CBiquadPhaseShift>(c.coefficients, c.sampleRate).Evaluate(c.frequency),
                    2e-6f);
    }
}

/// The six items of `response`, as `Serialize` would write them, minus the one
/// named `skipped` (null: none).
void WriteItems(Serialization::IWriteDataStream& stream, const CBiquadFrequencyResponse& response,
                const char* skipped)
{
    const SBiquadCoefficients& k = response.GetCoefficients();
    const std::pair<const char*, double> items[] = {
        {"inputCoeff0", k.b0},  {"inputCoeff1", k.b1},  {"inputCoeff2", k.b2},
        {"outputCoeff1", k.c1}, {"outputCoeff2", k.c2}, {"invSampleRate", response.GetInvSampleRate()}};
    for (const auto& item : items)
    {
        if (skipped == nullptr || std::string(item.first) != skipped)
        {
            EXPECT_TRUE(stream.Write(item.first, item.second));
        }
    }
}

void ExpectSameValues(const CBiquadFrequencyResponse& expected, const CBiquadFrequencyResponse& actual)
{
    EXPECT_EQ(expected.GetCoefficients(), actual.GetCoefficients());
    EXPECT_EQ(expected.GetInvSampleRate(), actual.GetInvSampleRate());
}

template <class C>
void CheckRegisteredClass()
{
    SCOPED_TRACE(C::TypeId);
    const std::unique_ptr<C> asItself(static_cast<C*>(Runtime::CreateObject(C::TypeId, C::TypeId)));
    ASSERT_NE(nullptr, asItself);
    const std::unique_ptr<Math::IFunction> asFunction(
        static_cast<Math::IFunction*>(Runtime::CreateObject(C::TypeId, Math::IFunction::InterfaceId)));
    ASSERT_NE(nullptr, asFunction);
    EXPECT_STREQ(C::TypeId, asFunction->GetTypeId());
    const auto* made = dynamic_cast<const C*>(asFunction.get());
    ASSERT_NE(nullptr, made);
    ExpectSameValues(C(), *made);
    EXPECT_EQ(nullptr, Runtime::CreateObject(C::TypeId, "{00000000-0000-0000-0000-000000000000}"));

    // Values that no default shares, stored through the registry's member form
    // and created again from the type identifier.
    const C source = MakeResponse<C>({0.25, -0.5, 0.125, 1.5, -0.75}, 44100.0);
    Serialization::CXmlDataObject document("Curves", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(Math::WriteFunctionMember<Math::IFunction>(document, "curve", &source));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveString(text));
    const std::string xml = text;
    delete[] text;
    Serialization::CXmlDataObject loaded("Curves", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(loaded.LoadStream(xml.c_str(), static_cast<int>(xml.size())));
    const std::unique_ptr<Math::IFunction> read(Math::ReadFunctionMember<Math::IFunction>(loaded, "curve"));
    ASSERT_NE(nullptr, read) << xml;
    const auto* readAsC = dynamic_cast<const C*>(read.get());
    ASSERT_NE(nullptr, readAsC);
    ExpectSameValues(source, *readAsC);
    EXPECT_EQ(source.Evaluate(3000.0f), read->Evaluate(3000.0f));

    const std::unique_ptr<Math::IFunction> clone(source.Clone());
    ASSERT_NE(nullptr, dynamic_cast<const C*>(clone.get()));
    ExpectSameValues(source, dynamic_cast<const C&>(*clone));

    // Without "invSampleRate" the read fails, after taking the other five.
    Serialization::CXmlDataObject partial("Curve", Serialization::CXmlBaseDataObject::ElementPerKey);
    WriteItems(partial, source, "invSampleRate");
    C target;
    target.SetInvSampleRate(0.5);
    EXPECT_FALSE(target.DeSerialize(partial));
    EXPECT_EQ(source.GetCoefficients(), target.GetCoefficients());
    EXPECT_EQ(0.5, target.GetInvSampleRate());
}

TEST(BiquadFrequencyResponseTests, EveryClassIsRegisteredAndStoredThroughXml)
{
    CheckRegisteredClass<CBiquadGain>();
    CheckRegisteredClass<CBiquadPhaseShift>();
    EXPECT_EQ(nullptr, Runtime::CreateObject(CBiquadGain::TypeId, CBiquadPhaseShift::TypeId));
}

TEST(BiquadFrequencyResponseTests, WritingReportsAFailedItem)
{
    // A document after a failed load refuses every item.
    Serialization::CXmlDataObject failed("Curve", Serialization::CXmlBaseDataObject::ElementPerKey);
    EXPECT_FALSE(failed.LoadStream("<", 1));
    EXPECT_FALSE(MakeResponse<CBiquadGain>(Average, 48000.0).Serialize(failed));
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
