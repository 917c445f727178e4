#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math::Testing {

/// slope * x + offset: a registered function with content of its own ("slope",
/// "offset") that counts its living objects, so tests see what an owner
/// deletes, clones or creates through the registry.
class CTestLine : public virtual IFunction
{
public:
    /// Registered under this identifier as itself and as `IFunction`.
    static const char* const TypeId;

    /// The number of objects alive now.
    static int GetAlive();

    explicit CTestLine(float slope = 0.0f, float offset = 0.0f);
    CTestLine(const CTestLine& other);
    CTestLine& operator=(const CTestLine&) = delete;
    ~CTestLine() override;

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float x) const override { return m_Slope * x + m_Offset; }
    IFunction* Clone() const override { return new CTestLine(*this); }
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_Slope;
    float m_Offset;
};

} // namespace Orvex::Math::Testing
