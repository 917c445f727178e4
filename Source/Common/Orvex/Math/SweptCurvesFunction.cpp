/*
 * Stores clones of curves in a ring whose slots run parallel to the ring of times in m_Times, and
 * evaluates that history as a surface. AddCurve lets m_Times choose the slot and puts the clone
 * there; Evaluate lets m_Times locate the offset, then evaluates the curves in the slots it names.
 * Slots not yet filled hold null, so only slots that m_Times counts as stored may be dereferenced.
 */
#include "Orvex/Math/SweptCurvesFunction.h"

#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CSweptCurvesFunction::TypeId = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

namespace {
// Registration is a side effect of initializing this constant. TypeId is a pointer to a literal,
// so it is set before any dynamic initializer runs.
const bool s_SweptCurvesFunctionRegistered = RegisterFunctionClass<CSweptCurvesFunction, IBinaryFunction>();

using CMemberWriters = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                            Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>;
using CMemberReaders =
    Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>, Core::CStepGrowthStrategy,
                         Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<IFunction>>>;
} // namespace

CSweptCurvesFunction::CSweptCurvesFunction() : m_DefaultCurve(new CConstantFunction(0.0f))
{
}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : m_DefaultCurve(other.m_DefaultCurve->Clone()), m_Times(other.m_Times)
{
    const int count = other.m_Curves.GetCount();
    m_Curves.SetSize(count, true);
    // Clones keep their slot numbers, because the copied m_Times refers to curves by slot; empty
    // slots stay null.
    for (int slot = 0; slot < count; ++slot)
    {
        const IFunction* curve = other.m_Curves[slot];
        m_Curves[slot] = curve != nullptr ? curve->Clone() : nullptr;
    }
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    Clear();
    delete m_DefaultCurve;
}

void CSweptCurvesFunction::Clear()
{
    for (int slot = 0; slot < m_Curves.GetCount(); ++slot)
        delete m_Curves[slot];
    m_Curves.SetSize(0, true);
    // Indices left pointing into the emptied rings would send the next
    // evaluation past their ends.
    m_Times.Drop();
}

void CSweptCurvesFunction::SetPointsCount(int count)
{
    Clear();
    const int capacity = CSweptTimes::GetCapacityFor(count);
    // Clear has deleted the old curves, so nothing is lost here. The nulls matter: AddCurve
    // deletes whatever pointer it finds in its slot.
    ResetSweptRing(m_Curves, capacity, static_cast<IFunction*>(nullptr));
    m_Times.SetCapacity(capacity);
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
    int slot = 0;
    if (!m_Times.Advance(time, slot))
        return false;
    // Null until the ring has wrapped, then the oldest curve. With 4 slots the fifth curve gets
    // slot (3 + 1) & 3 = 0 and replaces the first. Cloning before the delete keeps this valid even
    // when `curve` is the stored curve being replaced.
    IFunction* replaced = m_Curves[slot];
    m_Curves[slot] = curve.Clone();
    delete replaced;
    return true;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    ReplaceDefaultCurve(curve.Clone());
}

void CSweptCurvesFunction::ReplaceDefaultCurve(IFunction* curve)
{
    // The old curve goes first, so `curve` must be a different object, and not null, since
    // Evaluate and the copy constructor dereference the member unchecked.
    delete m_DefaultCurve;
    m_DefaultCurve = curve;
}

float CSweptCurvesFunction::Evaluate(float t, float v) const
{
    const CSweptTimes::SLocation location = m_Times.Locate(t);
    switch (location.place)
    {
    case CSweptTimes::EPlace::Newest:
        return m_Curves[location.newerSlot]->Evaluate(v);
    case CSweptTimes::EPlace::Between:
    {
        const float newer = m_Curves[location.newerSlot]->Evaluate(v);
        const float older = m_Curves[location.olderSlot]->Evaluate(v);
        // With entries at times 8 and 10, t = -0.5 means time 9.5 and ratio 0.75; curve values 2
        // (older) and 6 (newer) at v then give 5.
        return (newer - older) * location.ratio + older;
    }
    case CSweptTimes::EPlace::Default:
        break;
    }
    return m_DefaultCurve->Evaluate(v);
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    // All slots are written in ring order, empty ones too, so that the stored index and mask still
    // fit after reading.
    const int count = m_Curves.GetCount();
    CMemberWriters members(count, Core::CStepGrowthStrategy());
    for (int slot = 0; slot < count; ++slot)
        members[slot] = Serialization::CTypeSerializer(m_Curves[slot]);

    const int version = 1;
    Serialization::CItemWriter write(stream);
    write("version", version);
    const Serialization::TVectorSerializer<CMemberWriters> values(members, "value");
    write("values", values);
    write.Count(m_Times.Serialize(stream));
    write.Count(WriteFunctionMember<IFunction>(stream, "defaultValue", m_DefaultCurve));
    return write.AllWritten();
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Clear();
    int version = 0;
    stream.Read("version", version);

    // Every curve created is taken over, also when another one failed to read,
    // so that none is lost; a failed one leaves its slot empty.
    CMemberReaders members;
    Serialization::TDynamicVectorDeSerializer<CMemberReaders> values(members, "value");
    bool read = stream.Read("values", values);
    const int count = members.GetCount();
    m_Curves.SetSize(count, true);
    for (int slot = 0; slot < count; ++slot)
        m_Curves[slot] = members[slot].GetObject();

    // The read stands left of && so that it runs even when an earlier one failed.
    read = m_Times.DeSerialize(stream) && read;

    Serialization::TRuntimeDeSerializer<IFunction> defaultCurve;
    read = stream.Read("defaultValue", defaultCurve) && read;
    IFunction* curve = defaultCurve.GetObject();
    ReplaceDefaultCurve(curve != nullptr ? curve : new CConstantFunction(0.0f));

    // The ring check must come first: it proves that the slots HasEveryStoredCurve visits lie
    // inside m_Curves.
    if (!m_Times.IsConsistentRing(m_Curves.GetCount()) || !HasEveryStoredCurve())
    {
        m_Times.Drop();
        ReplaceDefaultCurve(new CConstantFunction(0.0f));
        return false;
    }
    return read;
}

bool CSweptCurvesFunction::HasEveryStoredCurve() const
{
    // Only stored entries count, as a partly filled ring rightly has null slots: with 4 slots,
    // newest index 1 and 2 entries, slots 0 and 1 are checked.
    for (int k = 0; k < m_Times.GetPointsCount(); ++k)
    {
        if (m_Curves[m_Times.GetStoredSlot(k)] == nullptr)
            return false;
    }
    return true;
}

} // namespace Orvex::Math
