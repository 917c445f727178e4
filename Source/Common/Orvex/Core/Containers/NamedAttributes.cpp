/*
 * Stores name and value texts as pairs in the order first set and finds them by hash, scanning
 * small sets and probing a table for larger ones. SetValue hashes the name, asks Find for its
 * position, then replaces the value or appends a pair. Texts come from a buffer inside the object
 * while they fit, otherwise from the heap. The table holds positions in the pair list, so removing
 * a pair means rebuilding it.
 */
#include "Orvex/Core/Containers/NamedAttributes.h"

#include "Orvex/Core/Utilities/CharStringHash.h"

#include <cstring>

namespace Orvex::Containers {

namespace {

/// Room for the pairs of most elements at the first one, rather than a list
/// that grows with each pair.
constexpr std::size_t ReservedPairs = 8;

/// Up to this many pairs a scan of the hashes beats the index.
constexpr std::size_t ScannedPairs = 8;

/// Fibonacci hashing: spreads the string hash, whose low bits follow the
/// names' last characters closely, over the index.
constexpr std::size_t SpreadingFactor = static_cast<std::size_t>(0x9E3779B97F4A7C15ull);

} // namespace

/// Walks the pairs and shows either the name or the value of each; both kinds
/// walk the same pairs in the same order.
class CNamedAttributes::CPairIterator : public IConstValueIterator<const char*>
{
public:
    enum class EPart
    {
        Name,
        Value
    };

    // Starts past the last pair, so Begin must come first; the vector is borrowed, not copied.
    CPairIterator(const std::vector<SPair>& pairs, EPart part)
        : m_Pairs(pairs), m_Current(pairs.size()), m_Part(part)
    {
    }

    bool IsEnd() const override { return m_Current >= m_Pairs.size(); }
    void End() override { m_Current = m_Pairs.size(); }
    void Begin() override { m_Current = 0; }
    void Next() override
    {
        if (m_Current < m_Pairs.size())
            ++m_Current;
    }
    const char* GetValue() const override
    {
        if (IsEnd())
            return nullptr;
        const SPair& pair = m_Pairs[m_Current];
        return m_Part == EPart::Name ? pair.GetName() : pair.GetValue();
    }

private:
    const std::vector<SPair>& m_Pairs;
    std::size_t m_Current;
    EPart m_Part;
};

// Pairs point into their own set's room, so the texts are copied pair by pair instead of copying
// the members.
CNamedAttributes::CNamedAttributes(const CNamedAttributes& source) : IConstNamedAttributes(), INamedAttributes()
{
    CopyFrom(source);
}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source)
{
    CopyFrom(source);
}

CNamedAttributes::~CNamedAttributes() = default;

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& source)
{
    if (&source == static_cast<const IConstNamedAttributes*>(this))
        return;
    ForEachAttribute(source, [this](const char* name, const char* value) { SetValue(name, value); });
}

void CNamedAttributes::CopyFrom(const CNamedAttributes& source)
{
    if (&source == this)
        return;
    // The source's hashes and lengths are taken as they are.
    for (const SPair& pair : source.m_Pairs)
    {
        // Both sets use the same hash function, so the stored hash serves here; valueOffset - 1 is
        // the name's length without its NUL.
        const int found = Find(pair.GetName(), pair.hash);
        if (found != NoPair)
            Replace(m_Pairs[static_cast<std::size_t>(found)], pair.GetValue(), pair.valueLength);
        else
            Append(pair.GetName(), pair.valueOffset - 1, pair.hash, pair.GetValue(), pair.valueLength);
    }
}

const char* CNamedAttributes::GetValue(const char* name) const
{
    if (name == nullptr || m_Pairs.empty())
        return nullptr;
    const int found = Find(name, CoreUtilities::HashText(name));
    return found == NoPair ? nullptr : m_Pairs[static_cast<std::size_t>(found)].GetValue();
}

IConstValueIterator<const char*>* CNamedAttributes::CreateNamesIterator() const
{
    return new CPairIterator(m_Pairs, CPairIterator::EPart::Name);
}

IConstValueIterator<const char*>* CNamedAttributes::CreateValuesIterator() const
{
    return new CPairIterator(m_Pairs, CPairIterator::EPart::Value);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    // Stored as empty text, so that null from GetValue is left to mean a null or absent name.
    if (value == nullptr)
        value = "";
    const std::size_t hash = CoreUtilities::HashText(name);
    const std::size_t valueLength = std::strlen(value);
    const int found = Find(name, hash);
    if (found != NoPair)
        Replace(m_Pairs[static_cast<std::size_t>(found)], value, valueLength);
    else
        Append(name, std::strlen(name), hash, value, valueLength);
}

void CNamedAttributes::RemoveValue(const char* name)
{
    if (name == nullptr || m_Pairs.empty())
        return;
    const int found = Find(name, CoreUtilities::HashText(name));
    if (found == NoPair)
        return;
    // Later pairs move down one position, which makes their table entries wrong, and freeing one
    // slot alone would break probe runs passing through it; hence the full rebuild.
    m_Pairs.erase(m_Pairs.begin() + found);
    RebuildIndex();
}

void CNamedAttributes::Clear()
{
    m_Pairs.clear();
    m_Index.clear();
    // The room can be reused from its start because no pair refers to it any more.
    m_RoomUsed = 0;
}

int CNamedAttributes::Find(const char* name, std::size_t hash) const
{
    const auto matches = [&](int index) {
        const SPair& pair = m_Pairs[static_cast<std::size_t>(index)];
        return pair.hash == hash && std::strcmp(pair.GetName(), name) == 0;
    };
    if (m_Index.empty())
    {
        for (int index = 0; index < static_cast<int>(m_Pairs.size()); ++index)
            if (matches(index))
                return index;
        return NoPair;
    }
    // A free slot proves the name absent, because Index puts a pair in the first free slot of the
    // same run. The table is at most half full, so the loop ends. Its size is a power of two, so
    // the mask wraps: with 64 slots, 63 is followed by 0.
    for (std::size_t slot = GetSlot(hash);; slot = (slot + 1) & (m_Index.size() - 1))
    {
        const int index = m_Index[slot];
        if (index == NoPair || matches(index))
            return index;
    }
}

void CNamedAttributes::Append(const char* name, std::size_t nameLength, std::size_t hash, const char* value,
                              std::size_t valueLength)
{
    // The texts may lie in this set: nothing of it moves before they are
    // copied.
    const std::size_t size = nameLength + 1 + valueLength + 1;
    std::unique_ptr<char[]> block;
    char* text = Allocate(size, block);
    std::memcpy(text, name, nameLength);
    text[nameLength] = '\0';
    std::memcpy(text + nameLength + 1, value, valueLength);
    text[size - 1] = '\0';
    if (m_Pairs.capacity() == 0)
        m_Pairs.reserve(ReservedPairs);
    m_Pairs.push_back(SPair{text, std::move(block), hash, nameLength + 1, valueLength, size});
    Index(static_cast<int>(m_Pairs.size()) - 1);
}

void CNamedAttributes::Replace(SPair& pair, const char* value, std::size_t valueLength)
{
    // A shorter value leaves pair.size unchanged, so the space can be used again. "w" with "100"
    // takes 2 + 3 + 1 = 6 bytes; "5" needs 4 and a later "250" needs 6, so both stay in place,
    // while "1000" needs 7 and moves.
    const std::size_t needed = pair.valueOffset + valueLength + 1;
    if (needed <= pair.size)
    {
        // The value may be a part of the value it replaces.
        std::memmove(pair.text + pair.valueOffset, value, valueLength);
        pair.text[pair.valueOffset + valueLength] = '\0';
        pair.valueLength = valueLength;
        return;
    }
    // The value may lie in the old block: it is freed last.
    std::unique_ptr<char[]> block;
    char* text = Allocate(needed, block);
    std::memcpy(text, pair.text, pair.valueOffset);
    std::memcpy(text + pair.valueOffset, value, valueLength);
    text[needed - 1] = '\0';
    pair.text = text;
    pair.block = std::move(block);
    pair.valueLength = valueLength;
    pair.size = needed;
}

char* CNamedAttributes::Allocate(std::size_t size, std::unique_ptr<char[]>& block)
{
    // m_RoomUsed never exceeds RoomSize, so the subtraction cannot wrap. A text too long for the
    // rest leaves it to shorter ones: with 250 bytes used, 10 go to a block, yet a later 5 still
    // fit.
    if (size <= RoomSize - m_RoomUsed)
    {
        char* text = m_Room + m_RoomUsed;
        m_RoomUsed += size;
        return text;
    }
    block.reset(new char[size]);
    return block.get();
}

void CNamedAttributes::Index(int index)
{
    if (m_Pairs.size() <= ScannedPairs)
        return;
    // At most half full, so that a probe meets a free slot soon.
    if (m_Index.empty() || m_Pairs.size() * 2 > m_Index.size())
    {
        RebuildIndex();
        return;
    }
    std::size_t slot = GetSlot(m_Pairs[static_cast<std::size_t>(index)].hash);
    while (m_Index[slot] != NoPair)
        slot = (slot + 1) & (m_Index.size() - 1);
    m_Index[slot] = index;
}

void CNamedAttributes::RebuildIndex()
{
    m_Index.clear();
    if (m_Pairs.size() <= ScannedPairs)
        return;
    // Four slots per pair, rounded up to a power of two: the ninth pair asks for 36 and gets 64
    // slots (6 bits). These last up to 32 pairs; the 33rd gives 66 > 64 in Index, and the rebuild
    // asks for 132 and gets 256.
    int bits = 1;
    while ((std::size_t{1} << bits) < m_Pairs.size() * 4)
        ++bits;
    m_IndexShift = static_cast<int>(sizeof(std::size_t) * 8) - bits;
    m_Index.assign(std::size_t{1} << bits, NoPair);
    // Index does not call back into this method here, since the new table is at most a quarter
    // full.
    for (int index = 0; index < static_cast<int>(m_Pairs.size()); ++index)
        Index(index);
}

std::size_t CNamedAttributes::GetSlot(std::size_t hash) const
{
    // The product wraps, and its top bits give the slot: 64 slots with a 64-bit size_t mean a
    // shift of 58 and results from 0 to 63. Valid only while the index is built.
    return (hash * SpreadingFactor) >> m_IndexShift;
}

} // namespace Orvex::Containers
