#pragma once

namespace Orvex::System {

/// Which loaded image (the plug-in's own module, a library or the main program)
/// contains an address: its load address and its file path. The plug-in finds
/// its data folder beside its own module and makes run-time class names unique
/// per loaded copy with the load address.
///
/// Ownership: the object owns its copy of the path; the pointers it returns
/// stay valid while it lives. Thread: any (one at a time per object).
/// Real-time safe: no (system calls, allocates).
class CModuleInfo
{
public:
    /// The image that contains `address`; for null, the image that contains this
    /// code, that is the module the framework is linked into.
    static CModuleInfo GetModule(const void* address = nullptr);

    /// Looks up the image that contains `address`. When none does, the path is
    /// the main program's (null when that is unknown too) and the base address
    /// stays `address`.
    explicit CModuleInfo(const void* address);
    CModuleInfo(const CModuleInfo& other);
    CModuleInfo(CModuleInfo&& other) noexcept;
    CModuleInfo& operator=(const CModuleInfo& other);
    CModuleInfo& operator=(CModuleInfo&& other) noexcept;
    ~CModuleInfo();

    /// The absolute file path of the image, "" when unknown.
    const char* GetPath() const;
    /// The load address of the image.
    void* GetBaseAddress() const { return m_BaseAddress; }
    /// The part of the path after its last "/" (no copy); "" when unknown.
    const char* GetFileName() const;

private:
    void* m_BaseAddress;
    char* m_Path = nullptr;
};

} // namespace Orvex::System
