/*
 * Defines the test shapes' identifiers and alive counter, and registers two shapes for their
 * interface during static initialisation.
 */
#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"

namespace Orvex::Serialization::Testing {

const char* const ITestShape::InterfaceId = "{3F9D2C71-6B0E-4a55-8C1D-7E2A90B4D600}";
const char* const CTestSquare::TypeId = "{3F9D2C71-6B0E-4a55-8C1D-7E2A90B4D601}";
const char* const CTestRefusingShape::TypeId = "{3F9D2C71-6B0E-4a55-8C1D-7E2A90B4D602}";
const char* const CUnregisteredShape::TypeId = "{3F9D2C71-6B0E-4a55-8C1D-7E2A90B4D603}";

int CCountedShape::s_Alive = 0;

namespace {

// The identifiers above are constant-initialised, so they are set before these calls run.
// CUnregisteredShape is left out on purpose.
const bool s_SquareRegistered = Runtime::RegisterObjectFactory<CTestSquare, ITestShape>();
const bool s_RefusingShapeRegistered = Runtime::RegisterObjectFactory<CTestRefusingShape, ITestShape>();

} // namespace

} // namespace Orvex::Serialization::Testing
