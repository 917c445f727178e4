#pragma once

#include "Orvex/Core/Destroy.h"
#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Serialization {

/// Read access to one value of any of the seven item kinds of the named-value
/// streams. Each getter is true only when the value held is of its kind; the
/// output is then set, otherwise it is left untouched.
/// Ownership: a text or byte block comes back as a new[] copy (null when empty)
/// that the caller frees with delete[].
/// Thread: one at a time. Real-time safe: no (getters of texts and blocks allocate).
class IConstDataHolder : public virtual Core::IDestroy
{
public:
    virtual bool GetValue(bool& value) const = 0;
    virtual bool GetValue(int& value) const = 0;
    virtual bool GetValue(float& value) const = 0;
    virtual bool GetValue(double& value) const = 0;
    virtual bool GetValue(char*& text) const = 0;
    /// Length in bytes.
    virtual bool GetValue(void*& bytes, int& length) const = 0;
    /// Lets `object` read its items from the value held.
    virtual bool GetValue(IDeSerialize& object) const = 0;
};

/// Read and write access: each setter replaces the value and its kind.
/// The holder keeps copies, never the caller's pointers.
class IDataHolder : public virtual IConstDataHolder
{
public:
    virtual bool SetValue(const bool& value) = 0;
    virtual bool SetValue(const int& value) = 0;
    virtual bool SetValue(const float& value) = 0;
    virtual bool SetValue(const double& value) = 0;
    /// A null text is held as an empty value (no bytes).
    virtual bool SetValue(const char* text) = 0;
    /// `length` bytes from `bytes`.
    virtual bool SetValue(const void* bytes, int length) = 0;
    /// Keeps the items that `object` writes now.
    virtual bool SetValue(const ISerialize& object) = 0;
};

} // namespace Orvex::Serialization
