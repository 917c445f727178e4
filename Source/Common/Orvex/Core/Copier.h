#pragma once

#include <cstring>

namespace Orvex::Core {

/// Moves kept elements to a new block with one raw memory copy: for trivially
/// copyable element types only, pointers among them.
template <class T>
class TMemoryCopier
{
public:
    static void Copy(T* destination, const T* source, int count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                        sizeof(T) * static_cast<size_t>(count)); // NOLINT(bugprone-sizeof-expression)
    }
};

/// Moves kept elements to a new block by element-wise assignment.
template <class T>
class TEqualOperatorCopier
{
public:
    static void Copy(T* destination, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
            destination[i] = source[i];
    }
};

} // namespace Orvex::Core
