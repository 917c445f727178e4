#include "Orvex/Math/SweptTimes.h"

#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"

namespace Orvex::Math {

int CSweptTimes::GetCapacityFor(int count)
{
    if (count <= 0)
        return 1;
    if (count >= MaxCapacity)
        return MaxCapacity;
    if (count >= 2 && (count & (count - 1)) == 0)
        return count;
    int capacity = 2;
    while (capacity <= count)
        capacity <<= 1;
    return capacity;
}

void CSweptTimes::SetCapacity(int capacity)
{
    // No time is read before it is written, but a fresh ring is written out
    // whole: zeros keep that output defined.
    ResetSweptRing(m_Times, capacity, 0.0f);
    m_Mask = capacity - 1;
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

void CSweptTimes::Drop()
{
    m_Times.SetSize(0, true);
    m_Mask = 0;
    m_CurrentIndex = 0;
    m_PointsCount = 0;
}

bool CSweptTimes::Advance(float time, int& slot)
{
    const int capacity = GetCapacity();
    // A NaN time is refused also as the first one: no later time would ever
    // compare greater, and the history would refuse everything after it.
    if (capacity == 0 || time != time)
        return false;
    if (m_CurrentIndex != -1 && !(time > GetTime(m_CurrentIndex)))
        return false;
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    m_PointsCount = m_PointsCount + 1 < capacity ? m_PointsCount + 1 : capacity;
    m_Times[m_CurrentIndex] = time;
    if (m_PointsCount > 1)
    {
        const float span = m_Times[m_CurrentIndex] - GetTime(m_CurrentIndex + 1 - m_PointsCount);
        m_PointsPerSecond = static_cast<float>(m_PointsCount - 1) / span;
    }
    slot = m_CurrentIndex;
    return true;
}

int CSweptTimes::GuessIndex(float x) const
{
    const int oldest = m_CurrentIndex - m_PointsCount + 1;
    // The rate comes from the times themselves, or from a stream: entries very
    // close in time give a huge rate, and a product beyond the int range must
    // not reach the conversion. The guess only shortens the scan, so bounding it
    // to the stored entries changes no result.
    const double offset = static_cast<double>(x * m_PointsPerSecond) + 0.5;
    if (!(offset > static_cast<double>(oldest - m_CurrentIndex)))
        return oldest;
    if (offset >= 1.0)
        return m_CurrentIndex;
    return m_CurrentIndex + static_cast<int>(offset);
}

CSweptTimes::SLocation CSweptTimes::Locate(float x) const
{
    SLocation location;
    if (m_PointsCount == 0)
        return location;
    if (x >= 0.0f)
    {
        location.place = EPlace::Newest;
        location.newerSlot = m_CurrentIndex & m_Mask;
        return location;
    }
    if (m_PointsCount == 1)
        return location;

    const int beforeOldest = m_CurrentIndex - m_PointsCount;
    const float target = x + GetTime(m_CurrentIndex);
    int i = GuessIndex(x);
    while (i < m_CurrentIndex - 1 && target > GetTime(i))
        ++i;
    for (;;)
    {
        if (i <= beforeOldest)
            return location;
        if (target > GetTime(i))
            break;
        --i;
    }

    const float olderTime = GetTime(i);
    const float newerTime = GetTime(i + 1);
    location.place = EPlace::Between;
    location.olderSlot = i & m_Mask;
    location.newerSlot = (i + 1) & m_Mask;
    location.ratio = (target - olderTime) / (newerTime - olderTime);
    return location;
}

bool CSweptTimes::IsConsistentRing(int entriesCount) const
{
    const int capacity = GetCapacity();
    if (entriesCount != capacity || m_Mask != capacity - 1 || capacity < 2 || (capacity & m_Mask) != 0)
        return false;
    if (m_CurrentIndex == -1)
        return m_PointsCount == 0;
    if (m_CurrentIndex < 0 || m_CurrentIndex > m_Mask || m_PointsCount < 0 || m_PointsCount > capacity)
        return false;
    for (int k = 1; k < m_PointsCount; ++k)
    {
        // Written so that a NaN time fails too.
        if (!(m_Times[GetStoredSlot(k - 1)] < m_Times[GetStoredSlot(k)]))
            return false;
    }
    return true;
}

bool CSweptTimes::Serialize(Serialization::IWriteDataStream& stream) const
{
    const Serialization::TVectorSerializer<CSweptFloatVector> times(m_Times, "time");
    Serialization::CItemWriter write(stream);
    write("times", times);
    write("currentIndex", m_CurrentIndex);
    write("mask", m_Mask);
    write("pointsCount", m_PointsCount);
    write("duration", m_Duration);
    write("pointsPerSecond", m_PointsPerSecond);
    return write.AllWritten();
}

bool CSweptTimes::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_Times.SetSize(0, true);
    Serialization::TDynamicVectorDeSerializer<CSweptFloatVector> times(m_Times, "time");
    bool read = stream.Read("times", times);
    read = stream.Read("currentIndex", m_CurrentIndex) && read;
    read = stream.Read("mask", m_Mask) && read;
    read = stream.Read("pointsCount", m_PointsCount) && read;
    read = stream.Read("duration", m_Duration) && read;
    read = stream.Read("pointsPerSecond", m_PointsPerSecond) && read;
    return read;
}

} // namespace Orvex::Math
