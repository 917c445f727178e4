#pragma once

#include <vector>

namespace PluginsFilters {

/// A polyphase IIR half-band low-pass, the filter that doubles and halves the
/// equaliser's rate. Two branches of cascaded all-pass stages in z^-2 run side
/// by side, the second one a sample late, and are averaged:
/// H(z) = (A(z^2) + z^-1 B(z^2)) / 2, with each stage (a + z^-2) / (1 + a z^-2).
/// The coefficients come from the design table (`GetHalfBandDesign`).
///
/// The stage records of both branches are allocated once, for the capacity
/// given at construction; a design uses as many of them as it has stages, up to
/// the capacity. Filtering runs in double precision; each branch result is
/// rounded to single precision. Stage outputs below 2^-1021 and branch results
/// that would be subnormal floats become 0, so a decay ends in exact zeros
/// instead of running on subnormals. A block that leaves a value in the state
/// beyond the float range, infinite or not a number (an input sample was, or
/// was huge) ends with the state cleared, so the next block starts from rest.
/// Thread: one at a time. Real-time safe: yes, except construction and copying
/// (they allocate the stage records).
/// Units: samples are plain amplitudes; counts and strides are in samples and floats.
class CHalfBandFilter
{
public:
    /// `capacity` stage records per branch (a negative capacity counts as 0),
    /// all state zero, set to design 4, gentle.
    explicit CHalfBandFilter(int capacity);

    /// Selects the design `code`, `steep` of `GetHalfBandDesign`, cut to the
    /// capacity. Stages that come into use start from zero state; stages already
    /// in use, and the delayed branch output, keep their state, so a running
    /// signal goes on without a restart.
    void SetDesign(int code, bool steep);

    /// Zeroes the state of the stages in use and the delayed branch output; the
    /// design stays.
    void ClearState();

    /// Filters one sample at the filter's own rate.
    double ProcessSample(double input);

    /// Doubles the rate of `count` samples read at input[i × inputStride] into
    /// 2 × `count` samples at output[0 .. 2 × count): the filtered zero-stuffed
    /// signal, doubled to keep its level. A negative count or a null buffer does
    /// nothing.
    void Upsample(const float* input, int inputStride, int count, float* output);

    /// Halves the rate of 2 × `count` samples at input[0 .. 2 × count) into
    /// `count` samples written at output[i × outputStride]: the filtered signal
    /// at every even position. A negative count or a null buffer does nothing.
    void Downsample(const float* input, int count, float* output, int outputStride);

private:
    /// One all-pass stage: its coefficient and its last three inputs and
    /// outputs, newest first.
    struct SStage
    {
        double a = 0.0;
        double x0 = 0.0;
        double x1 = 0.0;
        double x2 = 0.0;
        double y0 = 0.0;
        double y1 = 0.0;
        double y2 = 0.0;
    };

    /// A cascade of all-pass stages over a fixed set of records.
    class CBranch
    {
    public:
        explicit CBranch(int capacity);

        /// Uses the first min(`count`, capacity) records with these coefficients;
        /// records that come into use start from zero state.
        void SetCoefficients(const double* coefficients, int count);
        void ClearState();
        /// Whether every value in the state of the records in use is a number
        /// within the float range.
        bool HoldsFiniteState() const;
        /// The cascade's output, rounded to single precision.
        double Process(double input);
        /// `Process` of `count` samples in place, stage by stage with each
        /// stage's state in registers: the same bits.
        void Process(double* samples, int count);

    private:
        std::vector<SStage> m_Stages;
        int m_Count;
    };

    /// Filter-rate samples worked through at a time by the block forms.
    static constexpr int ChunkLength = 64;

    /// `ProcessSample` of `count` samples (at most `ChunkLength`) in place.
    void ProcessChunk(double* samples, int count);
    /// `ClearState` when a value in the state lies beyond the float range, is
    /// infinite or not a number.
    void ClearStateUnlessFinite();

    CBranch m_BranchA;
    CBranch m_BranchB;
    /// Branch B's result of the previous sample.
    double m_DelayedOutput = 0.0;
};

} // namespace PluginsFilters
