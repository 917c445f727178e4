#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/StdContainerSerializer.h"

namespace Orvex::SkinEngine {

namespace {

/// The layout of the saved state; a state of an older version holds no
/// collection counts.
constexpr int ModelStateVersion = 2;
constexpr int FirstVersionWithCounts = 2;

/// Writes `list` as the object `name`, its items named after `itemName`.
template <class List>
bool WriteList(Serialization::IWriteDataStream& stream, const char* name, const List& list, const char* itemName)
{
    return stream.Write(name, Serialization::TStdContainerSerializer<List>(list, itemName));
}

/// Appends the items of the object `name` to `list`.
template <class List>
bool ReadList(const Serialization::IReadDataStream& stream, const char* name, List& list, const char* itemName)
{
    Serialization::TStdContainerDeSerializer<typename List::value_type, List> reader(list, itemName);
    return stream.Read(name, reader);
}

} // namespace

void CSkinModel::CState::Clear()
{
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

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Clear();
    int version = 0;
    stream.Read("version", version);
    bool read = ReadList(stream, "paramStates", m_Params, "param");
    read = ReadList(stream, "curveStates", m_Curves, "curve") && read;
    read = ReadList(stream, "surfaceStates", m_Surfaces, "surface") && read;
    read = ReadList(stream, "stringStates", m_Strings, "string") && read;
    if (version >= FirstVersionWithCounts)
        read = ReadList(stream, "collectionCountStates", m_CollectionCounts, "collection") && read;
    return read;
}

} // namespace Orvex::SkinEngine
