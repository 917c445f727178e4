#pragma once

namespace Orvex::Runtime {

/// The run-time description of a class: its name and its class identifier.
/// Thread: any. Real-time safe: yes.
/// Ownership: the strings are static and never freed.
class IRTTypeInfo
{
public:
    /// The class name as the program spells it, e.g. "CDynamicObject".
    virtual const char* GetName() const = 0;
    /// The class GUID string in braces.
    virtual const char* GetTypeId() const = 0;
    virtual ~IRTTypeInfo() = default;
};

/// The description of class T, whose identifier is T::TypeId (the identifier
/// convention of TObjectFactory).
template <class T>
class TTypeInfo : public virtual IRTTypeInfo
{
public:
    /// Ownership: `name` is borrowed and must stay valid (a string literal).
    explicit TTypeInfo(const char* name) : m_Name(name) {}

    const char* GetName() const override { return m_Name; }
    const char* GetTypeId() const override { return T::TypeId; }

private:
    const char* m_Name;
};

} // namespace Orvex::Runtime
