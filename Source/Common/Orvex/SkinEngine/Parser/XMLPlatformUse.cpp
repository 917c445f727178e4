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

} // namespace

CXMLPlatformUse::CXMLPlatformUse()
{
    const std::lock_guard<std::mutex> guard(GetPlatformLock());
    try
    {
        xercesc::XMLPlatformUtils::Initialize("en_US");
        m_Initialized = true;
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
