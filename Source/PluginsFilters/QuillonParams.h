#pragma once

/// Where the equaliser keeps each of its input parameters, outputs and curves:
/// the indexes into its description collections and into every value vector
/// it receives or publishes. The stereo and mid/side forms count from these.
namespace PluginsFilters::QuillonParams {

/// Input parameters. Switches are on above 0.5 ("Limiter" already at 0.5);
/// "Non Linear" counts as on above 0.
/// Units: frequencies in Hz, gains in dB, bandwidths in octaves, "Non Linear"
/// and "Comp-Dist" in percent.
enum EParam : int
{
    Limiter,
    Oversample,
    NonLinear,
    CompDist,
    ClipReset,
    Pre,
    LowActive,
    LowFreq,
    LowGain,
    LowCut,
    HighActive,
    HighFreq,
    HighGain,
    HighCut,
    /// The five peak bands follow, each as the four `EBandParam` entries.
    FirstBand,
    Post = 34,
    Count
};

/// The parameters of one peak band, in their order inside the band.
enum EBandParam : int
{
    BandActive,
    BandFreq,
    BandWidth,
    BandGain,
    BandParamCount
};

constexpr int BandCount = 5;

/// The index of parameter `param` of band `band` (0 to 4).
constexpr int BandParam(int band, EBandParam param)
{
    return FirstBand + BandParamCount * band + param;
}

static_assert(BandParam(BandCount, BandActive) == Post, "the bands end where the post gain starts");

/// Output parameters.
enum EOutput : int
{
    Compression,
    Peak,
    Clip,
    OutputCount
};

/// Output curves: the whole response (linear, then dB), the low and high
/// sections' responses and one per peak band, all in dB but the first.
enum ECurve : int
{
    ResponseCurve,
    ResponseDbCurve,
    LowCurve,
    HighCurve,
    FirstBandCurve,
    CurveCount = FirstBandCurve + BandCount
};

} // namespace PluginsFilters::QuillonParams
