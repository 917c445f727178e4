#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <string>

namespace Orvex::Serialization::Testing {

/// A state in the shape of the plug-in's preset: int "version", float "gain",
/// string "progName" and the object "GUI" holding bool "useDefault".
class CTestPreset : public virtual ISerializable
{
public:
    int version = 2;
    float gain = 0.5f;
    std::string progName = "Flat";
    bool useDefault = true;

    bool Serialize(IWriteDataStream& stream) const override;
    bool DeSerialize(const IReadDataStream& stream) override;

    bool operator==(const CTestPreset& other) const
    {
        return version == other.version && gain == other.gain && progName == other.progName &&
               useDefault == other.useDefault;
    }
};

/// A preset whose every member differs from the default one.
CTestPreset MakeOtherPreset();

} // namespace Orvex::Serialization::Testing
