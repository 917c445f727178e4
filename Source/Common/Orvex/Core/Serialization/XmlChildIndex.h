#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class TiXmlElement;

namespace Orvex::Serialization {

/// The child elements of one element by the key of the item each stores: the
/// element's name, or its attribute "name" for the typed shape of an XML data
/// object. A state writes and reads lists of tens of thousands of items into
/// one element; finding each among its siblings by walking them would cost the
/// square of their count, so an element of more than a few children is looked
/// up through a table built once by one walk and kept up to date by every
/// append and removal made here.
///
/// The element's children must change only through this index (or be followed
/// by `Reset`), and the element must outlive it.
/// Thread: one at a time. Real-time safe: no (allocates).
class CXmlChildIndex
{
public:
    /// `byNameAttribute`: the key of a child is its attribute "name" (a child
    /// without it stores no item) rather than its element name.
    explicit CXmlChildIndex(bool byNameAttribute);
    CXmlChildIndex(const CXmlChildIndex&) = delete;
    CXmlChildIndex& operator=(const CXmlChildIndex&) = delete;

    /// Forgets the table: the element changed, or another element is indexed.
    void Reset();
    /// The first child of `parent`, in document order, whose key is `key`; null
    /// when there is none.
    TiXmlElement* Find(TiXmlElement& parent, const std::string& key);
    /// Removes (and destroys) every child of `parent` whose key is `key`.
    void RemoveAll(TiXmlElement& parent, const std::string& key);
    /// Appends `child` (taken over by `parent`) behind all children, under the
    /// key it holds.
    void Append(TiXmlElement& parent, TiXmlElement* child);

    /// How many children the look-ups have visited since this index was made:
    /// the work of finding items, which grows with the items, not with their
    /// square.
    std::size_t GetVisitCount() const { return m_Visits; }

private:
    /// The first child of a key in document order, and how many have it.
    struct SEntry
    {
        TiXmlElement* first;
        std::size_t count;
    };

    /// The key of `child`, or null when it stores no item.
    const char* KeyOf(const TiXmlElement& child) const;
    /// Whether look-ups go through the table: built now when `parent` has
    /// more children than a walk should pass.
    bool IsTableUsed(TiXmlElement& parent);
    void Build(TiXmlElement& parent);
    /// Removes the children of the key by walking all of them.
    void RemoveByWalk(TiXmlElement& parent, const std::string& key);

    bool m_ByNameAttribute;
    bool m_Built = false;
    /// Keyed by the text each child holds its key in, which lives as long
    /// as the child is not changed.
    std::unordered_map<std::string_view, SEntry> m_Table;
    std::size_t m_Visits = 0;
};

} // namespace Orvex::Serialization
