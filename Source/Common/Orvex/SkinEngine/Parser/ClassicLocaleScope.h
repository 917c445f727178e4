#pragma once

#include <locale.h>

namespace Orvex::SkinEngine {

/// Runs the calling thread in the "C" locale while the scope lives, then puts
/// back the locale it ran in before. Only this thread is affected: the audio
/// thread, and a parse on another thread, keep their own number formatting.
/// Scopes nest on one thread. Thread: the thread that made the scope, which
/// must also destroy it. Real-time safe: no.
class CClassicLocaleScope
{
public:
    CClassicLocaleScope();
    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;
    ~CClassicLocaleScope();

private:
    locale_t m_Classic;
    locale_t m_Previous;
};

} // namespace Orvex::SkinEngine
