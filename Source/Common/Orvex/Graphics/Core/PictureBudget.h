#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Orvex::Graphics {

/// The decoded bytes one skin's pictures may take together, and the pictures
/// refused for their size or their blocks, or that could not be read. A picture is charged once, by its cache key (a
/// path, or a composite's key), whether the cache decodes it for the skin or
/// already holds it, so a skin takes the same pictures whatever the cache
/// holds. The graphic resources cache charges it and notes its refusals; the
/// skin reports them.
/// Thread: GUI. Real-time safe: no.
class CPictureBudget
{
public:
    /// 256 MiB: what one skin's pictures and its window's pixels may take
    /// together, well short of exhausting a host.
    static constexpr std::size_t SkinBytes = std::size_t(256) << 20;
    /// The largest window a skin may have: 16 million pixels (4096 × 4096,
    /// beyond any screen a host runs on); a skin asking for more gets a
    /// window of this many pixels.
    static constexpr std::size_t MaximumWindowPixels = std::size_t(16) << 20;
    /// The window's pixels are held twice, 4 bytes each: in the window's
    /// backing store and in the bitmap its widgets are drawn into first.
    static constexpr std::size_t WindowBytes = MaximumWindowPixels * 2 * 4;
    /// What the pictures may take: the skin's bytes less its window's, set
    /// aside first as the window's size is known only once the pictures are
    /// read.
    static constexpr std::size_t DefaultBytes = SkinBytes - WindowBytes;

    enum class ERefusal
    {
        /// Wider or taller than a skin shows a picture.
        LargerThanSide,
        /// More than the bytes left.
        OverBudget,
        /// Missing, not a regular file, damaged, cut short or of a format
        /// not read.
        Unreadable,
        /// A file of more blocks besides its picture (comments, extensions,
        /// chunks) than Platform::Images::MaximumHeaderBlocks.
        TooManyBlocks
    };

    struct SRefusal
    {
        Core::CCharString path;
        ERefusal cause;
    };

    /// `bytes`: units bytes.
    explicit CPictureBudget(std::size_t bytes = DefaultBytes);

    /// What a picture not yet charged may take. Units: bytes.
    std::size_t GetRemainingBytes() const { return m_Remaining; }
    bool IsCharged(const Core::CCharString& key) const { return m_Charged.count(key) != 0; }
    /// Charges `bytes` for the picture under `key`, once; true when it is
    /// charged (now or before), false when the bytes left do not cover it,
    /// which is noted as an OverBudget refusal of `path`.
    bool Charge(const Core::CCharString& key, std::size_t bytes, const char* path);
    /// Notes a refusal. Each picture refused for another cause than the
    /// budget is noted once; of the pictures over the budget only the first is, as
    /// they share one cause.
    void NoteRefusal(const char* path, ERefusal cause);
    /// The refusals noted since the last call, oldest first.
    std::vector<SRefusal> TakeRefusals();

private:
    template <class Value>
    using TSet = std::unordered_set<Value, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    std::size_t m_Remaining;
    TSet<Core::CCharString> m_Charged;
    TSet<Core::CCharString> m_RefusedPaths;
    bool m_OverBudgetNoted = false;
    std::vector<SRefusal> m_Refusals;
};

} // namespace Orvex::Graphics
