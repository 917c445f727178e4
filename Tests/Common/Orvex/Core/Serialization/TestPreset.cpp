/*
 * Writes and reads a small preset as four items, the last a nested object that works on one bool
 * of the preset by reference. Both directions try every member even after a failure and return
 * whether all succeeded.
 */
#include "Common/Orvex/Core/Serialization/TestPreset.h"

namespace Orvex::Serialization::Testing {

namespace {

class CGuiSettings : public virtual ISerializable
{
public:
    explicit CGuiSettings(bool& useDefault) : m_UseDefault(useDefault) {}
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("useDefault", m_UseDefault); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("useDefault", m_UseDefault); }

private:
    bool& m_UseDefault;
};

} // namespace

bool CTestPreset::Serialize(IWriteDataStream& stream) const
{
    // Serialize is const, so the member cannot bind to the non-const reference CGuiSettings takes.
    // A local copy stands in.
    bool guiDefault = useDefault;
    bool written = stream.Write("version", version);
    written = stream.Write("gain", gain) && written;
    written = stream.Write("progName", progName.c_str()) && written;
    written = stream.Write("GUI", CGuiSettings(guiDefault)) && written;
    return written;
}

bool CTestPreset::DeSerialize(const IReadDataStream& stream)
{
    bool read = stream.Read("version", version);
    read = stream.Read("gain", gain) && read;
    char* name = nullptr;
    // A null text empties the name, while a missing item leaves it as it was.
    if (stream.Read("progName", name))
    {
        progName = name != nullptr ? name : "";
        delete[] name;
    }
    else
        read = false;
    CGuiSettings gui(useDefault);
    read = stream.Read("GUI", gui) && read;
    return read;
}

CTestPreset MakeOtherPreset()
{
    CTestPreset preset;
    preset.version = 7;
    preset.gain = -3.25f;
    preset.progName = "Loud";
    preset.useDefault = false;
    return preset;
}

} // namespace Orvex::Serialization::Testing
