#pragma once

namespace Platform::Drawing {

/// The shared ownership of the platform's drawing objects (contexts, images,
/// data providers, fonts): a new object holds one reference for its creator;
/// Retain adds one, Release gives one back and destroys the object with the
/// last. Thread: one at a time per object (GUI). Real-time safe: no.
class CRefCounted
{
public:
    CRefCounted() = default;
    CRefCounted(const CRefCounted&) = delete;
    CRefCounted& operator=(const CRefCounted&) = delete;

    void Retain() const { ++m_References; }
    void Release() const
    {
        if (--m_References == 0)
            delete this;
    }
    int GetRetainCount() const { return m_References; }

protected:
    virtual ~CRefCounted() = default;

private:
    mutable int m_References = 1;
};

/// Release for a pointer that may be null.
inline void ReleaseIfAny(const CRefCounted* object)
{
    if (object != nullptr)
        object->Release();
}

} // namespace Platform::Drawing
