/*
 * Keeps one biquad section and its gain, decibel and phase curves in step with the coefficients a
 * derived filter supplies. These are either set directly or marked as deferred, and deferred ones
 * are made when the section, a fixed-coefficient block, a copy or the curve update first needs
 * them. The curve update then hands them to the response functions and flags the curves that
 * changed. `OnInit` has to supply the rate before frequencies are converted, since they come out
 * as 0 until then.
 */
#include "Orvex/Audio/DSP/Filters/BiquadFilter.h"

#include "Orvex/Audio/DSP/Filters/FrequencyResponseCurves.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/Math/LibraryFunction.h"

#include <typeinfo>

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::IConstCurveInfo;

namespace {

const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo>& GetBiquadCurvesTable()
{
    static const CCurveInfo items[] = {FrequencyResponseCurves::MakeGainInfo(),
                                       FrequencyResponseCurves::MakeGainDbInfo(),
                                       FrequencyResponseCurves::MakePhaseInfo()};
    static const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo> table(CBiquadFilter::CurveCount, items);
    return table;
}

} // namespace

CBiquadFilter::CBiquadFilter()
{
    ConnectCurves();
    SetOutputCurvesInfo(GetBiquadCurvesTable());
    // Built here, outside the audio thread, rather than by the first silent
    // block that asks for the pin count.
    GetProcessInfo();
}

CBiquadFilter::CBiquadFilter(const CBiquadFilter& other)
    : IFilter(other), CBaseCoreDSPFilter(other), m_Section(other.m_Section), m_InvSampleRate(other.m_InvSampleRate),
      m_GainResponse(other.m_GainResponse), m_PhaseResponse(other.m_PhaseResponse),
      m_CoefficientsChanged(other.m_CoefficientsChanged)
{
    // The decibel composition and the curve values point at response functions, so they are
    // connected afresh rather than copied; copied pointers would lead into `other` and dangle once
    // it is gone.
    ConnectCurves();
    // The design is asked of `other`, a complete object. A virtual call on this one would not
    // reach the derived class, whose part is not constructed yet.
    TakeDeferredCoefficients(other);
}

CBiquadFilter& CBiquadFilter::operator=(const CBiquadFilter& other)
{
    if (this == &other)
        return *this;
    CBaseCoreDSPFilter::operator=(other);
    // Compared before the assignments below, which would make both sides equal and leave the
    // curves unflagged.
    if (m_GainResponse.GetCoefficients() != other.m_GainResponse.GetCoefficients() ||
        m_GainResponse.GetInvSampleRate() != other.m_GainResponse.GetInvSampleRate())
    {
        m_CurveDirty.GetVector()[GainCurve].SetDirty();
        m_CurveDirty.GetVector()[GainDbCurve].SetDirty();
    }
    if (m_PhaseResponse.GetCoefficients() != other.m_PhaseResponse.GetCoefficients() ||
        m_PhaseResponse.GetInvSampleRate() != other.m_PhaseResponse.GetInvSampleRate())
        m_CurveDirty.GetVector()[PhaseCurve].SetDirty();
    m_GainResponse = other.m_GainResponse;
    m_PhaseResponse = other.m_PhaseResponse;
    m_Section = other.m_Section;
    m_InvSampleRate = other.m_InvSampleRate;
    m_CoefficientsChanged = m_CoefficientsChanged || other.m_CoefficientsChanged;
    // A deferral of this filter's own is dropped; left set, it would later replace the section
    // just taken from `other`.
    m_CoefficientsDeferred = false;
    TakeDeferredCoefficients(other);
    return *this;
}

void CBiquadFilter::TakeDeferredCoefficients(const CBiquadFilter& other)
{
    // The coefficients `other` left to be made come from its own parameters,
    // which a copy of this part alone does not carry: they are made now.
    if (other.m_CoefficientsDeferred)
        SetCoefficients(other.ComputeDeferredCoefficients());
}

void CBiquadFilter::ConnectCurves()
{
    m_GainDbResponse.SetFunction(0, &m_GainResponse);
    m_GainDbResponse.SetFunction(1, Math::TFunction<&Math::FunctionsLibrary::TodB>::GetInstance());
    m_CurveValues.GetPointers().SetSize(CurveCount, false);
    m_CurveValues.SetValue(GainCurve, m_GainResponse);
    m_CurveValues.SetValue(GainDbCurve, m_GainDbResponse);
    m_CurveValues.SetValue(PhaseCurve, m_PhaseResponse);
}

const IProcessInfo& CBiquadFilter::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

const Containers::IConstValueVector<const Math::IFunction&>& CBiquadFilter::GetOutputCurvesValues() const
{
    return m_CurveValues;
}

Containers::IVector<Core::IDirty>& CBiquadFilter::GetOutputCurvesDirty()
{
    return m_CurveDirty;
}

void CBiquadFilter::OnInit(bool&)
{
    const double rate = GetSampleRate();
    m_InvSampleRate = rate != 0.0 ? 1.0 / rate : 0.0;
    m_GainResponse.SetInvSampleRate(m_InvSampleRate);
    m_PhaseResponse.SetInvSampleRate(m_InvSampleRate);
}

void CBiquadFilter::ResetState()
{
    m_Section.ClearState();
}

void CBiquadFilter::SkipSamples(int count)
{
    // One skipped sample clears as much as a thousand; a count of 0 keeps the delay line, so the
    // signal continues unbroken.
    if (count > 0)
        m_Section.ClearState();
}

void CBiquadFilter::UpdateOutputCurves()
{
    if (!m_CoefficientsChanged)
        return;
    // Settling comes before the flag is cleared because `SetCoefficients` raises it again; in the
    // other order each deferred update would leave a needless one pending.
    SettleCoefficients();
    m_CoefficientsChanged = false;
    const Algorithm::SBiquadCoefficients& coefficients = m_Section.GetCoefficients();
    if (m_GainResponse.GetCoefficients() != coefficients)
    {
        m_GainResponse.SetCoefficients(coefficients);
        m_CurveDirty.GetVector()[GainCurve].SetDirty();
        m_CurveDirty.GetVector()[GainDbCurve].SetDirty();
    }
    if (m_PhaseResponse.GetCoefficients() != coefficients)
    {
        m_PhaseResponse.SetCoefficients(coefficients);
        m_CurveDirty.GetVector()[PhaseCurve].SetDirty();
    }
}

bool CBiquadFilter::ProcessPairOn(CBiquadFilter& partner, const CProcessContext& context,
                                  const SFirstChannel& channel, const CProcessContext& partnerContext,
                                  const SFirstChannel& otherChannel)
{
    // The exact class must match, as a derived filter pairs only with its own kind, and one loop
    // needs equal lengths: 64 and 32 samples give false. Blocks are counted only after success, so
    // the fallback does not count them twice.
    if (typeid(partner) != typeid(*this) || context.sampleCount != partnerContext.sampleCount ||
        !FilterPairOn(partner, context, channel, partnerContext, otherChannel))
        return false;
    CountBlockProcessed(context);
    partner.CountBlockProcessed(partnerContext);
    return true;
}

void CBiquadFilter::StartFixedBlock(const CProcessContext& context)
{
    if (context.variations != nullptr)
        TakeStartValues(context.variations);
    CountBlockProcessed(context);
}

float CBiquadFilter::ToAngularFrequency(float frequency) const
{
    constexpr double TwoPi = 6.283185307179586;
    // 1000 Hz at 48000 Hz gives 2π / 48, about 0.1309. The product is taken in double and rounded
    // once.
    return static_cast<float>(TwoPi * m_InvSampleRate * static_cast<double>(frequency));
}

void CBiquadFilter::SetCoefficients(const Algorithm::SBiquadCoefficients& coefficients)
{
    m_Section.SetCoefficients(coefficients);
    m_CoefficientsChanged = true;
    m_CoefficientsDeferred = false;
}

void CBiquadFilter::DeferCoefficients()
{
    // The section holds its old coefficients until they are settled. `FilterRun` does not settle
    // them, as it brings its own, and a `SetCoefficients` in the meantime cancels the deferral.
    // The changed flag is raised too, or `UpdateOutputCurves` would return before settling.
    m_CoefficientsDeferred = true;
    m_CoefficientsChanged = true;
}

} // namespace Orvex::Audio::DSP::Filters
