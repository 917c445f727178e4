#pragma once

#include <cstddef>

namespace Platform::Drawing {

/// Memory for pixels, handed out zeroed. A picture or a window is drawn
/// soon after its memory is had, and the drawing touches every page of it;
/// where each first touch of a 4 KiB page costs as much as some thousands of
/// instructions (a virtual machine), that costs more than the drawing. So
/// the system is asked to back the memory of large blocks with 2 MiB pages:
/// a block of 1 MiB or more comes from the heap starting at such a page's
/// boundary, and blocks from 64 KiB up share regions of 2 MiB mapped for
/// them, cut one after the other with a gap between them; a region goes back
/// to the system once its last block is freed (the newest region is kept for
/// the next blocks). Smaller blocks come from the heap. Where the system does
/// not give large pages, the memory is the same, only its first touch costs
/// more. Under the address sanitizer, a region's gaps, its memory not handed
/// out and its freed blocks are marked unaddressable.
///
/// Thread: any (a lock guards the shared regions). Real-time safe: no.
/// Ownership: the caller owns a block until it hands it to Free.
class CPixelMemory
{
public:
    /// A block of `bytes` zeroed bytes, aligned to 64 bytes; null when
    /// `bytes` is 0 or the memory cannot be had.
    static void* Allocate(std::size_t bytes);
    /// Frees a block that Allocate gave; nothing for null.
    static void Free(void* block);
};

} // namespace Platform::Drawing
