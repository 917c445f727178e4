#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <mutex>

namespace Orvex::SkinEngine {

namespace {

std::mutex& GetPlatformLock()
{
    static std::mutex lock;
    return lock;
}

/// The use the module holds from its first successful use until it unloads
/// (when its static objects go): under it, every later use's initialisation
/// and termination only count, where the first use of a process builds the
/// library's services (network, transcoding) and the last one tears them
/// down, at every instance created.
class CModuleUse
{
public:
    CModuleUse() = default;
    CModuleUse(const CModuleUse&) = delete;
    CModuleUse& operator=(const CModuleUse&) = delete;
    ~CModuleUse()
    {
        if (!m_Held)
            return;
        const std::lock_guard<std::mutex> guard(GetPlatformLock());
        xercesc::XMLPlatformUtils::Terminate();
    }

    /// Under the platform lock, after a successful initialisation.
    void Hold()
    {
        if (m_Held)
            return;
        xercesc::XMLPlatformUtils::Initialize("en_US");
        m_Held = true;
    }

private:
    bool m_Held = false;
};

/// Made after the lock, so that it goes before it.
CModuleUse& GetModuleUse()
{
    static CModuleUse use;
    return use;
}

} // namespace

CXMLPlatformUse::CXMLPlatformUse()
{
    const std::lock_guard<std::mutex> guard(GetPlatformLock());
    CModuleUse& moduleUse = GetModuleUse();
    try
    {
        xercesc::XMLPlatformUtils::Initialize("en_US");
        m_Initialized = true;
        moduleUse.Hold();
    }
    catch (...)
    {
        // Reported by the caller, which sees the use uninitialised.
    }
}

CXMLPlatformUse::~CXMLPlatformUse()
{
    if (!m_Initialized)
        return;
    const std::lock_guard<std::mutex> guard(GetPlatformLock());
    xercesc::XMLPlatformUtils::Terminate();
}

} // namespace Orvex::SkinEngine
