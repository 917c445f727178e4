/*
 * Resolves an address to a loaded image and keeps the result as a base address and a heap copy of
 * the path. The lookup happens once, in the constructor that takes an address; copies and moves
 * only pass its result on. A null m_Path stands for an unknown path, which the getters turn into
 * "".
 */
#include "Orvex/Core/System/ModuleInfo.h"

#include "Platform/System/ModuleLookup.h"

#include <cstring>
#include <string>
#include <utility>

namespace Orvex::System {

namespace {

/// A new array with `text` and its NUL; null for null or "".
char* CopyOrNull(const char* text)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

/// An address inside the image this code is linked into.
void AnchorInThisImage()
{
}

} // namespace

CModuleInfo CModuleInfo::GetModule(const void* address)
{
    return CModuleInfo(address != nullptr ? address : reinterpret_cast<const void*>(&AnchorInThisImage));
}

CModuleInfo::CModuleInfo(const void* address) : m_BaseAddress(const_cast<void*>(address))
{
    void* base = nullptr;
    std::string path;
    if (Platform::FindImageContaining(address, base, path))
    {
        m_BaseAddress = base;
        m_Path = CopyOrNull(path.c_str());
    }
    else
    {
        m_Path = CopyOrNull(Platform::GetMainExecutablePath().c_str());
    }
}

CModuleInfo::CModuleInfo(const CModuleInfo& other)
    : m_BaseAddress(other.m_BaseAddress), m_Path(CopyOrNull(other.m_Path))
{
}

// The source keeps its base address but loses its path, so its destructor frees nothing.
CModuleInfo::CModuleInfo(CModuleInfo&& other) noexcept
    : m_BaseAddress(other.m_BaseAddress), m_Path(std::exchange(other.m_Path, nullptr))
{
}

CModuleInfo& CModuleInfo::operator=(const CModuleInfo& other)
{
    if (this != &other)
    {
        // Copied before the old path is freed: if the allocation throws, this object is unchanged.
        char* path = CopyOrNull(other.m_Path);
        delete[] m_Path;
        m_Path = path;
        m_BaseAddress = other.m_BaseAddress;
    }
    return *this;
}

CModuleInfo& CModuleInfo::operator=(CModuleInfo&& other) noexcept
{
    // Without this test a self-move would free the path and keep the dangling pointer.
    if (this != &other)
    {
        delete[] m_Path;
        m_Path = std::exchange(other.m_Path, nullptr);
        m_BaseAddress = other.m_BaseAddress;
    }
    return *this;
}

CModuleInfo::~CModuleInfo()
{
    delete[] m_Path;
}

const char* CModuleInfo::GetPath() const
{
    return m_Path != nullptr ? m_Path : "";
}

const char* CModuleInfo::GetFileName() const
{
    // The result points into m_Path: "/a/b.so" gives "b.so", and a path without "/" is returned
    // whole.
    const char* separator = m_Path != nullptr ? std::strrchr(m_Path, '/') : nullptr;
    return separator != nullptr ? separator + 1 : GetPath();
}

} // namespace Orvex::System
