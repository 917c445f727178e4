#pragma once

namespace Orvex::Containers {

/// Something that holds a number of elements.
/// Thread: as the object that implements it. Real-time safe: yes.
class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};

/// A count that the caller may change; what becomes of the elements added or
/// dropped is the implementation's rule.
/// Thread: one at a time. Real-time safe: as the implementation says.
class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};

} // namespace Orvex::Containers
