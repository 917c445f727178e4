#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/System/CriticalSection.h"

namespace Orvex::DataModel::Objects {

/// One text shared by two threads: the text that a thread-crossing string proxy
/// publishes, or the one its source reported last. Setting, comparing and
/// copying hold the holder's lock (copying takes the copied holder's); a null text is held as "".
/// Thread: any for `Set`, `Equals` and copying; `Get` on the thread that sets
/// the holder, since another thread's `Set` may free the text it returns.
/// Real-time safe: no (locks; setting and copying allocate).
/// Ownership: `Get` returns the holder's own text, never null, valid until the
/// next `Set`.
class CStringValueHolder
{
public:
    CStringValueHolder();
    CStringValueHolder(const CStringValueHolder& other);
    CStringValueHolder& operator=(const CStringValueHolder&) = delete;
    ~CStringValueHolder();

    void Set(const char* text);
    const char* Get() const { return m_Text.GetString(); }
    /// Byte-wise comparison; null compares as "".
    bool Equals(const char* text) const;

private:
    /// A copy of the text, taken under the lock.
    Core::CCharString Copy() const;

    Core::CCharString m_Text;
    mutable System::CCriticalSection m_Lock;
};

} // namespace Orvex::DataModel::Objects
