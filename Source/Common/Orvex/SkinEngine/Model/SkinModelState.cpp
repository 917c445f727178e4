#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/ListItems.h"
#include "Orvex/Core/Serialization/StdContainerSerializer.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

/// The layout of the saved state; a state of an older version holds no
/// collection counts.
constexpr int ModelStateVersion = 2;
constexpr int FirstVersionWithCounts = 2;
/// What a collection count's item adds to the collection's identifier.
constexpr std::string_view CountSuffix = ".count";

/// Writes `list` as the object `name`, its items named after `itemName`.
template <class List>
bool WriteList(Serialization::IWriteDataStream& stream, const char* name, const List& list, const char* itemName)
{
    return stream.Write(name, Serialization::TStdContainerSerializer<List>(list, itemName));
}

/// Whether an item read gives its object something: a number whose text is
/// no finite number does not, nor a curve or surface item without a function.
template <class T>
bool GivesValue(const Serialization::TSerializableNamedValue<T>& item)
{
    return item.HasValue();
}

template <class I>
bool GivesValue(const Serialization::TSerializableNamedTypedPointer<I>& item)
{
    return item.GetValue() != nullptr;
}

/// Calls `read` with the items of a list object, when there is one.
template <class Read>
class TListItems final : public virtual Serialization::IDeSerialize
{
public:
    explicit TListItems(Read read) : m_Read(std::move(read)) {}
    bool DeSerialize(const Serialization::IReadDataStream& items) override { return m_Read(items); }

private:
    Read m_Read;
};

} // namespace

void CSkinModel::CState::Clear()
{
    m_PassedOver.clear();
    m_Unreadable.clear();
    m_CountsCut.clear();
    for (auto& item : m_Curves)
        delete item.GetValue();
    for (auto& item : m_Surfaces)
        delete item.GetValue();
    m_Params.clear();
    m_Curves.clear();
    m_Surfaces.clear();
    m_Strings.clear();
    m_CollectionCounts.clear();
}

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& stream) const
{
    Serialization::CItemWriter write(stream);
    write("version", ModelStateVersion);
    write.Count(WriteList(stream, "paramStates", m_Params, "param"));
    write.Count(WriteList(stream, "curveStates", m_Curves, "curve"));
    write.Count(WriteList(stream, "surfaceStates", m_Surfaces, "surface"));
    write.Count(WriteList(stream, "stringStates", m_Strings, "string"));
    write.Count(WriteList(stream, "collectionCountStates", m_CollectionCounts, "collection"));
    return write.AllWritten();
}

void CSkinModel::CState::Swap(CState& other) noexcept
{
    m_Params.swap(other.m_Params);
    m_Curves.swap(other.m_Curves);
    m_Surfaces.swap(other.m_Surfaces);
    m_Strings.swap(other.m_Strings);
    m_CollectionCounts.swap(other.m_CollectionCounts);
    m_PassedOver.swap(other.m_PassedOver);
    m_Unreadable.swap(other.m_Unreadable);
    m_CountsCut.swap(other.m_CountsCut);
}

void CSkinModel::CState::SetPlace(const char* place)
{
    m_Place = place != nullptr ? place : "";
}

Core::CCharString CSkinModel::CState::MakeListPath(const char* list) const
{
    if (m_Place.IsEmpty())
        return Core::CCharString(list);
    Core::CCharString path(m_Place);
    path.Append("/");
    path.Append(list);
    return path;
}

void CSkinModel::CState::ListEachPassedOverOnce()
{
    // A state edited by hand may pass over a hundred thousand items: each
    // name is looked up once, not against all before it.
    // A name moved keeps its text where it was, which the set looks at.
    std::unordered_set<std::string_view> listed(m_PassedOver.size());
    std::vector<Core::CCharString> once;
    once.reserve(m_PassedOver.size());
    for (Core::CCharString& name : m_PassedOver)
    {
        if (listed.insert(name.GetString()).second)
            once.push_back(std::move(name));
    }
    m_PassedOver = std::move(once);
}

template <class List>
bool CSkinModel::CState::ReadList(const Serialization::IReadDataStream& stream, const char* name, List& list,
                                  const char* itemName)
{
    using Item = typename List::value_type;
    const Core::CCharString path = MakeListPath(name);
    bool counted = false;
    TListItems read([this, &list, itemName, &path, &counted](const Serialization::IReadDataStream& items) {
        // A count below 0 or no whole number says as little of what the
        // list names as one that is no number.
        const Serialization::CListCount count(items, Serialization::MakeCountItemName(itemName));
        counted = count.IsWholeAndNotNegative();
        if (!counted)
            return false;
        // The items are those the list holds, wherever its gaps are: a count
        // edited by hand says nothing of where they are, and reading what
        // the list holds costs what it holds, whatever its count says.
        const std::vector<long long> held = Serialization::ReadHeldListIndices(items, itemName);
        if (!count.Says(held.size()))
            m_PassedOver.push_back(Serialization::NameListCount(path.GetString(), count, held.size()));
        // Places that give nothing and name nothing, missing or held, are
        // named as runs: a list of a million empty items is one name.
        long long runFrom = -1;
        const auto endRun = [this, &path, &runFrom](long long last) {
            if (runFrom >= 0)
                m_PassedOver.push_back(Serialization::NameListPlaces(path.GetString(), runFrom, last));
            runFrom = -1;
        };
        long long next = 0;
        for (const long long index : held)
        {
            if (index > next && runFrom < 0)
                runFrom = next;
            next = index + 1;
            const std::string key = itemName + std::to_string(index);
            Item item;
            if (Serialization::ReadItem(items, key.c_str(), item) && GivesValue(item))
            {
                endRun(index - 1);
                list.push_back(item);
                continue;
            }
            Serialization::DiscardElement(item);
            const char* id = item.GetName();
            if (id == nullptr || *id == '\0')
            {
                if (runFrom < 0)
                    runFrom = index;
                continue;
            }
            endRun(index - 1);
            m_PassedOver.emplace_back(id);
        }
        endRun(next - 1);
        return true;
    });
    stream.Read(name, read);
    if (!counted)
        m_Unreadable.push_back(path);
    return counted;
}

std::string_view CSkinModel::CState::CountedCollection(const char* name)
{
    std::string_view id(name);
    id.remove_suffix(std::min(id.size(), CountSuffix.size()));
    return id;
}

void CSkinModel::CState::CutCountsToLargest()
{
    constexpr int Largest = CSkinModelCollectionItemFactory::MaxItems;
    // Of the counts given for one collection the last restores: a cut one
    // before it asked for nothing that a restore gives, and is not noted.
    std::unordered_set<std::string_view> restoring;
    for (auto item = m_CollectionCounts.rbegin(); item != m_CollectionCounts.rend(); ++item)
    {
        const bool cut = item->GetValue() > Largest;
        if (cut)
            item->SetValue(Largest);
        const std::string_view id = CountedCollection(item->GetName());
        if (restoring.insert(id).second && cut)
            m_CountsCut.emplace_back(std::string(id).c_str());
    }
    // Walked from the end, the names stand in reverse.
    std::reverse(m_CountsCut.begin(), m_CountsCut.end());
}

std::vector<CSkinModel::SCountTaken> CSkinModel::CState::TakeCountsCut()
{
    std::vector<SCountTaken> cut;
    for (Core::CCharString& id : m_CountsCut)
        cut.push_back({std::move(id), CSkinModelCollectionItemFactory::MaxItems});
    m_CountsCut.clear();
    return cut;
}

bool CSkinModel::CState::IsEmpty() const
{
    return m_Params.empty() && m_Curves.empty() && m_Surfaces.empty() && m_Strings.empty() &&
           m_CollectionCounts.empty();
}

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Clear();
    const Serialization::CFiniteNumbersReadStream numbers(stream);
    int version = 0;
    numbers.Read("version", version);
    bool read = ReadList(numbers, "paramStates", m_Params, "param");
    read = ReadList(numbers, "curveStates", m_Curves, "curve") && read;
    read = ReadList(numbers, "surfaceStates", m_Surfaces, "surface") && read;
    read = ReadList(numbers, "stringStates", m_Strings, "string") && read;
    if (version >= FirstVersionWithCounts)
        read = ReadList(numbers, "collectionCountStates", m_CollectionCounts, "collection") && read;
    CutCountsToLargest();
    ListEachPassedOverOnce();
    return read;
}

} // namespace Orvex::SkinEngine
