/*
 * Holds one control-change mapping in atomic fields and moves it to and from a stored stream.
 * Setters work on one field and raise events only on a change; copying goes through a plain set of
 * all six values and raises none. DeSerialize fills such a set, stores it whole and only then
 * raises events. The curve is a code in memory but a name in the stream, translated through one
 * table.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Utilities/StringFunctions.h"

#include <cmath>
#include <memory>

namespace Orvex::Audio::Plugin {

const char* const CMIDICCSetting::TypeId = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

namespace {

// Records are created by type identifier when a stored list is read back; the
// class answers only to its own identifier.
const bool s_MIDICCSettingRegistered = Runtime::RegisterObjectFactory<CMIDICCSetting, CMIDICCSetting>();

// The index is the curve code, so the order is fixed and entry 6 must stay "Linear" to agree with
// LinearCurve. Streams hold these names: after renaming one, data stored under the old name would
// load as "Linear".
const char* const s_CurveNames[CMIDICCSetting::CurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3"};

/// Reads a float item that must hold a finite number: an infinite or NaN range
/// end would turn every mapped value into garbage.
bool ReadFinite(const Serialization::IReadDataStream& stream, const char* name, float& value)
{
    // Read into a local first, so a refused number never reaches the caller's field.
    float read = value;
    if (!stream.Read(name, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

} // namespace

const char* CMIDICCSetting::GetCurveName(int curve)
{
    return curve >= 0 && curve < CurveCount ? s_CurveNames[curve] : nullptr;
}

int CMIDICCSetting::FindCurve(const char* name)
{
    for (int curve = 0; curve < CurveCount; ++curve)
        if (CoreUtilities::StrEquals(name, s_CurveNames[curve]))
            return curve;
    return -1;
}

bool CMIDICCSetting::SValues::operator==(const SValues& other) const
{
    return channel == other.channel && number == other.number && enabled == other.enabled && min == other.min &&
           max == other.max && curve == other.curve;
}

CMIDICCSetting::CMIDICCSetting() = default;

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other) : CMIDICCSetting()
{
    StoreValues(other.GetValues());
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other) : CMIDICCSetting()
{
    *this = other;
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    if (this != &other)
        StoreValues(other.GetValues());
    return *this;
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
    StoreValues({other.GetChannel(), other.GetNumber(), other.IsEnabled(), other.GetMin(), other.GetMax(),
                 other.GetCurve()});
    return *this;
}

CMIDICCSetting::SValues CMIDICCSetting::GetValues() const
{
    // The order must follow the members of SValues: a swap of channel and number, or of min and
    // max, would still compile.
    return {GetChannel(), GetNumber(), IsEnabled(), GetMin(), GetMax(), GetCurve()};
}

void CMIDICCSetting::StoreValues(const SValues& values)
{
    m_Channel.store(values.channel, std::memory_order_relaxed);
    m_Number.store(values.number, std::memory_order_relaxed);
    m_Enabled.store(values.enabled, std::memory_order_relaxed);
    m_Min.store(values.min, std::memory_order_relaxed);
    m_Max.store(values.max, std::memory_order_relaxed);
    m_Curve.store(values.curve, std::memory_order_relaxed);
}

template <class T>
void CMIDICCSetting::Change(std::atomic<T>& field, T value)
{
    Core::SetIfChanged(field, value, [this] { m_SettingChanged.Notify(); });
}

void CMIDICCSetting::SetEnabled(bool enabled)
{
    // The exchange stores the new state and returns the old one in one step, so two threads
    // setting the same state cannot both see a change.
    if (m_Enabled.exchange(enabled, std::memory_order_relaxed) == enabled)
        return;
    m_EnableChanged.Notify();
    m_SettingChanged.Notify();
}

void CMIDICCSetting::SetChannel(int channel)
{
    Change(m_Channel, channel);
}
void CMIDICCSetting::SetNumber(int number)
{
    Change(m_Number, number);
}
void CMIDICCSetting::SetCurve(int curve)
{
    Change(m_Curve, curve);
}
void CMIDICCSetting::SetMin(float min)
{
    Change(m_Min, min);
}
void CMIDICCSetting::SetMax(float max)
{
    Change(m_Max, max);
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    const SValues values = GetValues();
    const int version = 1;
    Serialization::CItemWriter write(stream);
    write("channel", values.channel);
    write("version", version);
    write("number", values.number);
    write("enabled", values.enabled);
    const char* curveName = GetCurveName(values.curve);
    // A code without a name leaves the item out and counts as a failure, yet "min" and "max" are
    // still written.
    write.Count(curveName != nullptr && stream.Write("curve", curveName));
    write("min", values.min);
    write("max", values.max);
    return write.AllWritten();
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const SValues before = GetValues();
    SValues values = before;

    // Only the presence of "version" affects the result; its number is not compared.
    int version = 0;
    bool read = stream.Read("version", version);
    // The read stands before `&& read` so that it still runs after an earlier item failed; the
    // other way round, short-circuiting would skip it.
    read = stream.Read("channel", values.channel) && read;
    read = stream.Read("number", values.number) && read;
    read = stream.Read("enabled", values.enabled) && read;

    // The curve does not keep its former code as the other fields do: a record at code 3 that
    // finds no known name ends at 6, and the result is false.
    values.curve = LinearCurve;
    char* curveName = nullptr;
    const bool curveRead = stream.Read("curve", curveName);
    // Frees the name on every path; a pointer still null after a failed read needs no special
    // case.
    const std::unique_ptr<char[]> curveNameOwner(curveName);
    const int curve = curveRead ? FindCurve(curveName) : -1;
    if (curve >= 0)
        values.curve = curve;
    read = curve >= 0 && read;

    read = ReadFinite(stream, "min", values.min) && read;
    read = ReadFinite(stream, "max", values.max) && read;

    // Stored before the events, so listeners read the new state. A stream that changes just the
    // enabled flag raises both events, one that changes just the range raises the setting event
    // alone.
    StoreValues(values);
    if (values.enabled != before.enabled)
        m_EnableChanged.Notify();
    if (!(values == before))
        m_SettingChanged.Notify();
    return read;
}

} // namespace Orvex::Audio::Plugin
