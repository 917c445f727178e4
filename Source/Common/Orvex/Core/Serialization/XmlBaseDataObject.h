#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/XmlChildIndex.h"

#include <cstddef>
#include <functional>
#include <string>

class TiXmlElement;

namespace Orvex::Serialization {

/// The named-value stream over one element of a TinyXML document. The mode
/// decides the shape of the items:
/// - `ElementPerKey` (0): a value named K is a child element K holding the value's
///   text; a sub-object K is a child element K holding the sub-object's items.
///   Every file and the host chunk use this shape.
/// - `TypedElements` (1): a value is a child element named after its kind ("BOOL",
///   "INTEGER", "FLOAT", "DOUBLE", "STRING", "DATA") with the attribute "name" = K;
///   a sub-object is an "OBJECT" element with that attribute.
/// - `Attributes` (2): a value is the attribute K of the element; a sub-object is
///   a child element K carrying its values as attributes.
///
/// Value texts, in the classic "C" locale whatever the user's: bool "1" or "0";
/// int in decimal; float with 11 significant digits (0.1 is "0.10000000149",
/// which reads back as the same float); double with 20; a NaN as "nan" and the
/// infinities as "inf" and "-inf", which read back as such; a string as
/// itself, white space included (XML escaping is TinyXML's; a text of white
/// space alone is a CDATA section); bytes in Base64.
///
/// Names: in modes 0 and 2 an item's name becomes an element or attribute
/// name as MakeXmlItemName gives it: an XML name stands as it is (unless it
/// begins with "xml."), any other ("0", "a b", "") is stored encoded, so that
/// every name can be stored and every document written loads again.
///
/// Writing replaces: every item of the name is removed (a file from elsewhere
/// may hold several, of which reading finds the first) and the new one is
/// appended behind all others. Items are found by name without walking their
/// siblings, so that writing or reading n items costs in proportion to n. In
/// mode 2 an element holds at most `MaximumAttributes` values: a write of
/// another one fails, as a document holding more would not load again.
///
/// Reading converts the item's text. A number or bool whose text does not
/// parse (a bool reads only 0 or 1) is read with success and leaves the value
/// as it was, so that one damaged value in a file does not cost the others;
/// readers that must tell check the value themselves. A missing item, or one
/// without text, reads as false. Every operation returns false when there is
/// no current element (a data object after a failed load).
///
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: the element belongs to its document, which must outlive the data
/// object; texts and byte blocks read are new[] arrays the caller frees with
/// delete[].
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    static constexpr int ElementPerKey = 0;
    static constexpr int TypedElements = 1;
    static constexpr int Attributes = 2;
    /// The most attributes an element of a document may hold: far more than
    /// any element of a state holds (in mode 2 one for each value of an
    /// object, in the other modes at most one), and few enough that TinyXML's
    /// check of each attribute it reads against all before it stays within
    /// milliseconds.
    static constexpr int MaximumAttributes = 1024;

    /// A stream over `element` (may be null: every operation then fails); modes
    /// other than 1 and 2 behave as 0.
    CXmlBaseDataObject(TiXmlElement* element, int mode);
    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;
    ~CXmlBaseDataObject() override = default;

    bool Read(const char* name, bool& value) const override;
    bool Read(const char* name, int& value) const override;
    bool Read(const char* name, float& value) const override;
    bool Read(const char* name, double& value) const override;
    /// The item's text, "" when the item holds none.
    bool Read(const char* name, char*& text) const override;
    /// An item without text gives a zero-length block and 0 (true); a text that
    /// is not Base64 gives false with both outputs untouched.
    bool Read(const char* name, void*& bytes, int& length) const override;
    /// Calls `object.DeSerialize` over a stream of the same mode on the child
    /// element of the name; false without calling it when there is none.
    bool Read(const char* name, IDeSerialize& object) const override;
    /// In document order (mode 2: the attributes, then the child elements),
    /// the name each item is stored under as MakeXmlItemName gives it
    /// ("xml.0" is "0"); an element or attribute under a name MakeXmlItemName
    /// gives for no item name ("xml.abc", as "abc" stands as it is; a broken
    /// code) is no item, nor, in mode 1, an element without "name".
    void ForEachItemName(const std::function<void(const char* name)>& visit) const override;

    /// True when an item of the name is present (mode 2: an attribute or a child
    /// element of that name).
    bool Exists(const char* name) const;

    bool Write(const char* name, const bool& value) override;
    bool Write(const char* name, const int& value) override;
    bool Write(const char* name, const float& value) override;
    bool Write(const char* name, const double& value) override;
    /// A null text is written as "". Every write fails for a null name.
    bool Write(const char* name, const char* text) override;
    /// No bytes give the empty text. False for a negative length or null bytes
    /// with a positive length.
    bool Write(const char* name, const void* bytes, int length) override;
    /// Appends the child element and calls `object.Serialize` over a stream of
    /// the same mode on it; the element stays even when Serialize fails.
    bool Write(const char* name, const ISerialize& object) override;

    /// Removes every item of the name (mode 2: also the attribute). True, also
    /// when there was none.
    bool Remove(const char* name);
    /// Removes every child node (mode 2: also every attribute); the element and
    /// its name stay.
    bool Clear();

    int GetMode() const { return m_Mode; }

    /// How many child elements the look-ups of this stream (not of the
    /// streams of its sub-objects) have visited so far.
    std::size_t GetVisitedChildCount() const { return m_Children.GetVisitCount(); }

protected:
    TiXmlElement* GetCurrentElement() const { return m_Element; }
    /// Makes `element` current; any change of the document that did not go
    /// through this stream must be followed by this call.
    void SetCurrentElement(TiXmlElement* element)
    {
        m_Element = element;
        m_Children.Reset();
    }

private:
    /// What identifies the item `name` (not null) in the document: the value
    /// of the attribute "name" in mode 1, the element or attribute name
    /// otherwise.
    std::string MakeKey(const char* name) const;
    /// The first child element of the item, or null.
    TiXmlElement* FindChild(const char* name) const;
    TiXmlElement* FindChild(const std::string& key) const;
    /// The item's text (mode 2: the attribute's value), or null when there is no
    /// item or it holds no text.
    const char* FindText(const char* name) const;
    template <class T>
    bool ReadNumber(const char* name, T& value) const;
    /// Replaces the item by `text`; `kind` is the element name of mode 1.
    bool WriteText(const char* name, const char* kind, const char* text);
    /// A new child element for the item, appended; null without a current
    /// element or a name.
    TiXmlElement* AppendChild(const char* name, const char* kind);
    /// Removes every item of the key; needs a current element.
    void RemoveItems(const std::string& key);
    /// Whether mode 2 can store the value `key` (not null) beside the
    /// attributes the current element holds.
    bool HasRoomForAttribute(const std::string& key) const;

    TiXmlElement* m_Element;
    int m_Mode;
    /// The current element's children; reading fills it.
    mutable CXmlChildIndex m_Children;
};

} // namespace Orvex::Serialization
