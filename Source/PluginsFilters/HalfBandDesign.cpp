/*
 * Looks up a precomputed two-branch coefficient set by a numeric code and a gentle or steep
 * choice. The tables are constant data, and the lookup returns pointers into them with a stage
 * count, so nothing is computed, copied or allocated. The pointers stay valid for the life of the
 * process, and the caller must not free them.
 */
#include "PluginsFilters/HalfBandDesign.h"

namespace PluginsFilters {

namespace {

constexpr int FallbackCode = 4;

// Each row holds branch A's coefficients, then branch B's, at the length of
// the design; the values are the shortest decimals that give each double exactly.
const double Gentle1[] = {0.23647102099689224, 0.7145421497126001};
// A row for code n must hold exactly 2n values, since its length is stored nowhere and the lookup
// splits it by the code: here 0.079 and 0.545 are branch A, 0.283 and 0.834 branch B.
const double Gentle2[] = {0.07986642623635751, 0.5453536510711322, 0.28382934487410993, 0.8344118914807379};
const double Gentle3[] = {0.06029739095712437, 0.4125907203610563, 0.7727156537429234,
                          0.21597144456092948, 0.6043586264658363, 0.9238861386532906};
const double Gentle4[] = {0.03583278843106211, 0.2720401433964576, 0.5720571972357003, 0.827124761997324,
                          0.1340901419430669,  0.4243248712718685, 0.7062921421386394, 0.9415030941737551};
const double Gentle5[] = {0.02366831419883467, 0.18989476227180174, 0.43157318062118555, 0.6632020224193995,
                          0.860015542499582,   0.09056555904993387, 0.3078575723749043,  0.5516782402507934,
                          0.7652146863779808,  0.9524772837866754};
const double Gentle6[] = {0.01677466677723562, 0.13902148819717805, 0.3325011117394731,  0.53766105314488,
                          0.7214184024215805,  0.8821858402078155,  0.06501319274445962, 0.23094129990840923,
                          0.4364942348420355,  0.6329609551399348,  0.8037808679411123,  0.9599687404800694};
const double Steep2[] = {0.12073211751675449, 0.6632020224193995, 0.3903621872345006, 0.890786832653497};
const double Steep3[] = {0.1271414136264853,  0.6528245886369117, 0.9176942834328115,
                         0.40056789819445626, 0.8204163891923343, 0.9763114515836773};
const double Steep4[] = {0.07711507983241622, 0.4820706250610472, 0.7968204713315797, 0.9412514277740471,
                         0.2659685265210946,  0.6651041532634957, 0.8841015085506159, 0.9820054141886075};
const double Steep5[] = {0.051457617441190984, 0.35978656070567017, 0.6725475931034693, 0.8590884928249939,
                         0.9540209867860787,   0.18621906251989334, 0.529951372847964,  0.7810257527489514,
                         0.9141815687605308,   0.985475023014907};
const double Steep6[] = {0.036681502163648017, 0.2746317593794541, 0.5610989697879195,  0.769741833862266,
                         0.8922608180038789,   0.962094548378084,  0.13654762463195771, 0.42313861743656667,
                         0.6775400499741616,   0.839889624849638,  0.9315419599631839,  0.9878163707328971};

// Indexed by code - 1; both variants share design 1.
const double* const GentleRows[HalfBandMaxStages] = {Gentle1, Gentle2, Gentle3, Gentle4, Gentle5, Gentle6};
// Both tables need one row per code up to HalfBandMaxStages; raising that constant alone would
// leave null pointers at the end.
const double* const SteepRows[HalfBandMaxStages] = {Gentle1, Steep2, Steep3, Steep4, Steep5, Steep6};

} // namespace

SHalfBandDesign GetHalfBandDesign(int code, bool steep)
{
    // Has to come before the range check, which would otherwise turn this 0 into the fallback. A
    // gentle 0 does fall through to it.
    if (code == 0 && steep)
        return SHalfBandDesign();
    // Keeps the index below within the tables: 7 or -1 selects design 4, still in the variant
    // asked for.
    if (code < 1 || code > HalfBandMaxStages)
        code = FallbackCode;
    const double* row = (steep ? SteepRows : GentleRows)[code - 1];
    SHalfBandDesign design;
    design.branchA = row;
    // Branch B starts right after branch A's `code` values: for code 3, at row[3].
    design.branchB = row + code;
    design.stageCount = code;
    return design;
}

} // namespace PluginsFilters
