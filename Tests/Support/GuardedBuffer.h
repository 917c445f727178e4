#pragma once

#include <cstddef>
#include <vector>

namespace Orvex::Tests {

/// Room for `count` samples `stride` floats apart with guard values before,
/// after and between them, for checking that a kernel writes its samples and
/// nothing else. A stride of 0 puts every sample on the same float.
class CGuardedBuffer
{
public:
    static constexpr int Guard = 8;
    static constexpr float GuardValue = -9876.5f;

    CGuardedBuffer(int count, int stride)
        : m_Floats(static_cast<size_t>(2 * Guard + (count > 0 ? (count - 1) * stride + 1 : 0)), GuardValue)
    {
    }

    float* Samples() { return m_Floats.data() + Guard; }

    /// True when every float that is not one of `count` samples `stride`
    /// apart still holds the guard value.
    bool GuardsIntact(int count, int stride) const
    {
        for (size_t i = 0; i < m_Floats.size(); ++i)
        {
            const int offset = static_cast<int>(i) - Guard;
            const bool isSample =
                count > 0 && offset >= 0 && offset <= (count - 1) * stride && (stride == 0 || offset % stride == 0);
            if (!isSample && m_Floats[i] != GuardValue)
                return false;
        }
        return true;
    }

private:
    std::vector<float> m_Floats;
};

} // namespace Orvex::Tests
