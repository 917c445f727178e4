#pragma once

namespace Orvex::SkinEngine {

/// One use of the XML library from a successful initialisation to the
/// termination that matches it; the library counts nested uses. The module
/// holds one more use from the first successful one until it unloads, so
/// that the library's services are built once, not at every use.
///
/// The library's initialisation and termination are not safe while another
/// thread runs either of them, so all uses in the process take turns through
/// one lock; parses themselves run side by side. A failed initialisation is
/// never followed by a termination.
/// Thread: any; the use is made and destroyed on one thread. Real-time safe: no.
class CXMLPlatformUse
{
public:
    /// Initialises the library with the message locale "en_US".
    CXMLPlatformUse();
    CXMLPlatformUse(const CXMLPlatformUse&) = delete;
    CXMLPlatformUse& operator=(const CXMLPlatformUse&) = delete;
    /// Terminates the library when it was initialised.
    ~CXMLPlatformUse();

    bool IsInitialized() const { return m_Initialized; }

private:
    bool m_Initialized = false;
};

} // namespace Orvex::SkinEngine
