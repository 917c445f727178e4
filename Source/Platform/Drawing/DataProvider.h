#pragma once

#include "Platform/Drawing/RefCounted.h"

#include <cstddef>

namespace Platform::Drawing {

/// Called once when the last reference to a data provider goes, with what the
/// provider was made with.
using ReleaseDataCallback = void (*)(void* info, const void* data, std::size_t size);

/// Pixel memory lent to images. The provider neither copies nor frees the
/// memory: its release callback, when there is one, runs as the provider dies,
/// which is when the last image reading the memory has gone.
/// Thread: GUI. Real-time safe: no. Ownership: reference counted (Retain/Release).
class CDataProvider : public CRefCounted
{
public:
    /// Null for null data. `info` is passed back to `release` untouched.
    static CDataProvider* CreateWithData(void* info, const void* data, std::size_t size,
                                         ReleaseDataCallback release);

    const void* GetData() const { return m_Data; }
    std::size_t GetSize() const { return m_Size; }

protected:
    ~CDataProvider() override;

private:
    CDataProvider(void* info, const void* data, std::size_t size, ReleaseDataCallback release);

    void* m_Info;
    const void* m_Data;
    std::size_t m_Size;
    ReleaseDataCallback m_Release;
};

} // namespace Platform::Drawing
