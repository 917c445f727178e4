#pragma once

namespace Orvex::Core {

/// A change flag read and cleared by whoever copies the flagged object on: a
/// filter flags an output curve it recomputed, the output sync copies it toward
/// the editor and clears the flag.
/// Thread: as the implementation says. Real-time safe: yes.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual ~IDirty() = default;
};

/// The plain change flag: clear at construction; a copy takes the flag of its
/// source. Thread: one at a time. Real-time safe: yes.
class CDirty : public virtual IDirty
{
public:
    CDirty() = default;
    CDirty(const CDirty& other) : m_Dirty(other.m_Dirty) {}
    CDirty& operator=(const CDirty& other)
    {
        m_Dirty = other.m_Dirty;
        return *this;
    }

    bool IsDirty() const override { return m_Dirty; }
    void ClearDirty() override { m_Dirty = false; }
    void SetDirty() { m_Dirty = true; }

private:
    bool m_Dirty = false;
};

} // namespace Orvex::Core
