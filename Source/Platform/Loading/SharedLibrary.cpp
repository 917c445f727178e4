/*
 * Opens a system library at most once and looks symbols up in it, keeping the reasons for failures
 * as text. FindSymbol goes through Load itself, so callers need not load first. Both write m_Error
 * under m_ErrorLock, which GetError takes to copy it.
 */
#include "Platform/Loading/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace Platform::Loading {

bool CSharedLibrary::Load()
{
    // A failed attempt counts as done too, so it is not retried; threads arriving meanwhile wait
    // for its outcome.
    std::call_once(m_Loaded, [this] {
        if (m_First != nullptr && !m_First->Load())
        {
            const std::lock_guard<std::mutex> lock(m_ErrorLock);
            std::snprintf(m_Error, sizeof m_Error, "%s needs %s: %s", m_Soname, m_First->GetSoname(),
                          m_First->GetError().c_str());
            return;
        }
        m_Handle = dlopen(m_Soname, RTLD_NOW | (m_Scope == GlobalScope ? RTLD_GLOBAL : RTLD_LOCAL));
        if (m_Handle == nullptr)
        {
            // Copied at once: the loader frees its text at its next call.
            const char* text = dlerror();
            const std::string reason = text != nullptr ? text : m_Soname;
            const std::lock_guard<std::mutex> lock(m_ErrorLock);
            std::snprintf(m_Error, sizeof m_Error, "%s", reason.c_str());
        }
    });
    return m_Handle != nullptr;
}

void* CSharedLibrary::FindSymbol(const char* symbol)
{
    if (!Load())
        return nullptr;
    void* address = dlsym(m_Handle, symbol);
    if (address == nullptr)
    {
        const std::lock_guard<std::mutex> lock(m_ErrorLock);
        const std::size_t used = std::strlen(m_Error);
        // Missing names gather in one message: a, then b, gives "<soname>: missing a, b", cut
        // short when the buffer is full.
        std::snprintf(m_Error + used, sizeof m_Error - used, used == 0 ? "%s: missing %s" : ", %s%s",
                      used == 0 ? m_Soname : "", symbol);
    }
    return address;
}

std::string CSharedLibrary::GetError() const
{
    const std::lock_guard<std::mutex> lock(m_ErrorLock);
    return m_Error;
}

} // namespace Platform::Loading
