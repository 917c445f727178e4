#pragma once

namespace PluginsFilters {

/// The most stages per branch a design has.
constexpr int HalfBandMaxStages = 6;

/// The all-pass coefficients of one polyphase half-band design, first stage
/// first. Both branches of a design have the same number of stages.
/// Thread: any. Real-time safe: yes.
/// Ownership: the coefficients are static data that lives as long as the program.
struct SHalfBandDesign
{
    const double* branchA = nullptr;
    const double* branchB = nullptr;
    int stageCount = 0;
};

/// The design with `code` stages per branch (1 to 6) in its gentle (`steep`
/// false) or steep variant; the gentle variant trades a wider transition band
/// for more rejection. Code 0 is design 4 when gentle and a design without
/// stages when steep (the filter then only averages each sample with the one
/// before it). Any other code outside 1 to 6 is design 4 of the same variant.
/// Thread: any. Real-time safe: yes.
/// Ownership: the returned pointers point into the static table.
SHalfBandDesign GetHalfBandDesign(int code, bool steep);

} // namespace PluginsFilters
