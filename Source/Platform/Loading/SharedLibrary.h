#pragma once

#include <mutex>
#include <string>

namespace Platform::Loading {

/// A system library of the desktop (drawing, text, the display, OpenGL) that
/// the layer opens with `dlopen` on the first call that needs it, so that a
/// process that never shows anything (a host scanning plug-ins, a render)
/// never maps it. Each library is one object of static storage, made at
/// compile time: nothing runs when the module that holds it loads.
///
/// A library that is missing or fails to load is tried once; it then stays
/// unloaded, and GetError says why.
///
/// Thread: any; the first load is made once whichever threads ask.
/// Real-time safe: no (the first call opens the library).
/// Ownership: the library stays open to the end of the process, as a
/// library the process were linked with would (fonts, displays and contexts
/// made through it may live that long).
class CSharedLibrary
{
public:
    /// Where the library's symbols are seen once it is open.
    enum EScope
    {
        /// By the layer alone, through FindSymbol.
        LocalScope,
        /// By every library loaded after it too, as if the process were
        /// linked with it: for a library whose symbols another system
        /// library expects to find (GLU calls the GL of OSMesa).
        GlobalScope,
    };

    /// `soname` is the library's file name as the dynamic loader looks it up
    /// ("libcairo.so.2"); a text of static storage. `first`, when given, is
    /// opened before this one (a library in the global scope whose symbols
    /// this one binds to when it loads).
    constexpr explicit CSharedLibrary(const char* soname, EScope scope = LocalScope, CSharedLibrary* first = nullptr)
        : m_Soname(soname), m_Scope(scope), m_First(first)
    {
    }
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    /// Opens the library on the first call; true when it is open (a library
    /// whose `first` failed is not opened).
    bool Load();
    /// The address of `symbol` in the library (opened first), or null when
    /// the library or the symbol is missing; a missing symbol is added to
    /// GetError.
    void* FindSymbol(const char* symbol);
    /// Why the library did not load, or which of its symbols were missing;
    /// empty when nothing failed.
    std::string GetError() const;
    const char* GetSoname() const { return m_Soname; }

private:
    const char* m_Soname;
    EScope m_Scope;
    CSharedLibrary* m_First;
    std::once_flag m_Loaded;
    void* m_Handle = nullptr;
    mutable std::mutex m_ErrorLock;
    // A buffer of its own, not a std::string: the object is made at compile
    // time and so is ready before any static initialiser could call it.
    char m_Error[512] = {};
};

} // namespace Platform::Loading
