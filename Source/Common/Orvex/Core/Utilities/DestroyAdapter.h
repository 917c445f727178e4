#pragma once

#include "Orvex/Core/Destroy.h"

namespace Orvex::CoreUtilities {

/// Lets an owner that keeps a list of `Core::IDestroy` pointers own an object of
/// any type: destroying the adapter deletes the object through T's virtual
/// destructor.
/// Thread: the owner's. Real-time safe: no.
/// Ownership: the adapter owns the object (null holds nothing).
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : m_Object(object) {}
    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;
    ~TDestroyAdapter() override { delete m_Object; }

private:
    T* m_Object;
};

} // namespace Orvex::CoreUtilities
