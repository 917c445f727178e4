#pragma once

#include "Orvex/Core/Serialization/DataStream.h"

#include <functional>
#include <string_view>

namespace Orvex::Serialization {

/// A view of a read stream in which a number item gives a value only when its
/// whole text is a finite decimal number ("38", "-0.5", "1e3"; white space
/// around it taken as XML takes it). "nan" and the infinities in any
/// spelling, a number followed by anything else ("5abc", "0x10") and an
/// empty text give none: the read is false and the output untouched, as for
/// a missing item. An int is a count: only a whole number gives one ("3",
/// "3.0", "1e3"), a fraction ("2.6", ".5") none. A finite number beyond the
/// type is taken to the type's end (a float its largest, an int its
/// largest); one beyond a double's range gives none. An item a stream keeps as a
/// number rather than a text gives its value when that is finite. Objects
/// read through the view see their own items through it too; texts, flags
/// and byte blocks pass unchanged.
/// State edited by hand must not slip values into a model that the lenient
/// readers of settings files would take from the front of a text.
/// Ownership: the stream viewed is borrowed for the view's life.
/// Thread: one at a time. Real-time safe: no (allocates).
class CFiniteNumbersReadStream final : public virtual IReadDataStream
{
public:
    explicit CFiniteNumbersReadStream(const IReadDataStream& stream) : m_Stream(stream) {}

    bool Read(const char* name, bool& value) const override { return m_Stream.Read(name, value); }
    bool Read(const char* name, int& value) const override;
    bool Read(const char* name, float& value) const override;
    bool Read(const char* name, double& value) const override;
    bool Read(const char* name, char*& text) const override { return m_Stream.Read(name, text); }
    bool Read(const char* name, void*& bytes, int& length) const override
    {
        return m_Stream.Read(name, bytes, length);
    }
    bool Read(const char* name, IDeSerialize& object) const override;
    void ForEachItemName(const std::function<void(const char* name)>& visit) const override
    {
        m_Stream.ForEachItemName(visit);
    }

    /// Whether `text` is a finite decimal number as the view takes one, and
    /// then its value.
    static bool ParseFinite(const char* text, double& value);
    /// `text` without the white space around it, which a number may have.
    static std::string_view TrimSpace(std::string_view text);

private:
    /// The finite value of the item `name`, from its text when the stream
    /// gives one, else from the number of type T it keeps.
    template <class T>
    bool ReadFinite(const char* name, T& value) const;

    const IReadDataStream& m_Stream;
};

} // namespace Orvex::Serialization
