/*
 * Keeps a sliding history of float samples and evaluates it by offset from the newest one,
 * interpolating linearly between neighbours. The values lie in a ring parallel to the times in
 * m_Times, which alone decides on slots: AddValue writes where Advance points, Evaluate reads
 * where Locate points. While m_Times has no storage, AddValue refuses every value.
 */
#include "Orvex/Math/SweptValues.h"

#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CSweptValues::TypeId = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

namespace {
const bool s_SweptValuesRegistered = RegisterFunctionClass<CSweptValues, IFunction>();
} // namespace

void CSweptValues::SetPointsCount(int count)
{
    const int capacity = CSweptTimes::GetCapacityFor(count);
    // Both rings get the same capacity, since a slot from m_Times indexes m_Values directly.
    // Earlier samples are lost; the default value stays.
    ResetSweptRing(m_Values, capacity, 0.0f);
    m_Times.SetCapacity(capacity);
}

bool CSweptValues::AddValue(float time, float value)
{
    int slot = 0;
    if (!m_Times.Advance(time, slot))
        return false;
    m_Values[slot] = value;
    return true;
}

float CSweptValues::Evaluate(float x) const
{
    const CSweptTimes::SLocation location = m_Times.Locate(x);
    switch (location.place)
    {
    case CSweptTimes::EPlace::Newest:
        return m_Values[location.newerSlot];
    case CSweptTimes::EPlace::Between:
    {
        const float older = m_Values[location.olderSlot];
        // Samples 10 at time 1 and 20 at time 3: x = -0.5 means time 2.5, ratio 0.75 and result
        // 17.5.
        return location.ratio * (m_Values[location.newerSlot] - older) + older;
    }
    case CSweptTimes::EPlace::Default:
        break;
    }
    return m_DefaultValue;
}

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 1;
    Serialization::CItemWriter write(stream);
    write("version", version);
    const Serialization::TVectorSerializer<CSweptFloatVector> values(m_Values, "value");
    write("values", values);
    write.Count(m_Times.Serialize(stream));
    write("defaultValue", m_DefaultValue);
    return write.AllWritten();
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_Values.SetSize(0, true);
    int version = 0;
    bool read = stream.Read("version", version);
    Serialization::TDynamicVectorDeSerializer<CSweptFloatVector> values(m_Values, "value");
    read = stream.Read("values", values) && read;
    read = m_Times.DeSerialize(stream) && read;
    read = stream.Read("defaultValue", m_DefaultValue) && read;

    // A ring of another size than m_Values could send Evaluate past its end, so both are emptied
    // together and the default value is reset, even if it was read.
    if (!m_Times.IsConsistentRing(m_Values.GetCount()))
    {
        m_Values.SetSize(0, true);
        m_Times.Drop();
        m_DefaultValue = 0.0f;
        return false;
    }
    return read;
}

} // namespace Orvex::Math
