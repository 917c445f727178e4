/*
 * Registers a linear test function at program start and counts its living objects through
 * constructors and destructor.
 */
#include "TestLine.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math::Testing {

namespace {

int s_Alive = 0;

// Runs during dynamic initialization. TypeId, though defined below, is already set then, because a
// string literal initializes it statically.
const bool s_TestLineRegistered = RegisterFunctionClass<CTestLine, IFunction>();

} // namespace

const char* const CTestLine::TypeId = "{6B3F1D2E-4A5C-4e7f-9A1B-2C3D4E5F6A7B}";

int CTestLine::GetAlive()
{
    return s_Alive;
}

CTestLine::CTestLine(float slope, float offset) : m_Slope(slope), m_Offset(offset)
{
    ++s_Alive;
}

// Counts copies too, so Clone shows up in the total.
CTestLine::CTestLine(const CTestLine& other) : IFunction(other), m_Slope(other.m_Slope), m_Offset(other.m_Offset)
{
    ++s_Alive;
}

CTestLine::~CTestLine()
{
    --s_Alive;
}

bool CTestLine::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Separate variables make sure the offset is written even when the slope fails.
    const bool slopeWritten = stream.Write("slope", m_Slope);
    const bool offsetWritten = stream.Write("offset", m_Offset);
    return slopeWritten && offsetWritten;
}

bool CTestLine::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool slopeRead = stream.Read("slope", m_Slope);
    const bool offsetRead = stream.Read("offset", m_Offset);
    return slopeRead && offsetRead;
}

} // namespace Orvex::Math::Testing
