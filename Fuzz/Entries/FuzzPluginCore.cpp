/*
 * Provides the temporary folder the fuzz entries work in, the writing of input files, and a
 * plug-in core whose state can be moved in and out as text. The folder is made by the first call
 * that asks for its path, and the path classes and the Preferences redirection build on that call.
 * The core is connected to host-side parameters made from its own descriptions, and its state
 * passes through an XML document in both directions. CustomiseState changes a connected core so
 * that a later restore has something to alter.
 */
#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Platform/System/PreferencesFolder.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace Orvex::Fuzz {

namespace {

/// The folder and its removal at exit.
class CFuzzFolder
{
public:
    CFuzzFolder()
    {
        std::error_code error;
        const std::string pattern = (std::filesystem::temp_directory_path(error) / "orvex-fuzz.XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer that
        // ends in NUL.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr)
            return;
        m_Path = name.data();
        for (const char* sub : {"data", "bank/Presets", "user", "pref", "files"})
            std::filesystem::create_directories(m_Path + "/" + sub, error);
    }
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;
    ~CFuzzFolder()
    {
        std::error_code ignored;
        // The path stays empty when no folder was made, and then nothing is removed. The error
        // code overload keeps a failed removal from throwing out of the destructor.
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }

    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};

std::string FuzzSubFolder(const char* name)
{
    return GetFuzzFolder() + "/" + name;
}

} // namespace

const std::string& GetFuzzFolder()
{
    // Made once, on the first call; its destructor runs at normal process exit.
    static const CFuzzFolder folder;
    return folder.GetPath();
}

void UseFuzzPreferencesFolder()
{
    // The initialiser of a static runs once, so later calls change nothing.
    static const bool done = [] {
        const std::string folder = GetFuzzFolder() + "/preferences";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        Platform::SetPreferencesFolder(folder.c_str());
        return true;
    }();
    (void)done;
}

bool WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Without bytes there is nothing to write, and `data` is not touched, so it may be null.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // The file is closed even after a short write, and closing counts towards the result because
    // buffered bytes may fail only then.
    return std::fclose(file) == 0 && written;
}

bool WriteFuzzFiles(const std::string& folder, std::initializer_list<const char*> names, const std::uint8_t* data,
                    std::size_t size)
{
    const std::uint8_t* part = data;
    const std::uint8_t* end = data + size;
    for (const char* name : names)
    {
        // The bytes "ab", NUL, "c" with three names give files holding "ab", "c" and nothing. Once
        // the input is used up, `part` stays at `end`, so the remaining files are still written,
        // but empty. Bytes after the last name's part are dropped.
        const std::uint8_t* partEnd = std::find(part, end, std::uint8_t{0});
        if (!WriteFuzzFile(folder + "/" + name, part, static_cast<std::size_t>(partEnd - part)))
            return false;
        part = partEnd != end ? partEnd + 1 : end;
    }
    return true;
}

CFuzzCorePaths::CFuzzCorePaths()
{
    SetFolders(FuzzSubFolder("data").c_str(), FuzzSubFolder("user").c_str());
}

CFuzzBankPaths::CFuzzBankPaths()
{
    SetFolders(FuzzSubFolder("bank").c_str(), FuzzSubFolder("user").c_str());
}

CFuzzPrefPaths::CFuzzPrefPaths()
{
    // A folder apart from "user", so that a settings file written here does not reach cores using
    // the other two path classes.
    SetFolders(FuzzSubFolder("data").c_str(), FuzzSubFolder("pref").c_str());
}

CFuzzPluginCore::CFuzzPluginCore(Audio::Plugin::IStaticSettings& config, Audio::Plugin::IPluginGUI* editor,
                                 Audio::Plugin::IAudioPluginModel* model)
    : m_Core(std::make_unique<Audio::Plugin::CAudioPluginInternalsBase>(
          config, new PluginsFilters::CZuroravoQuillon(), 50.0, editor, nullptr, model))
{
    // The parameters are built from the core's descriptions, so the core must exist first, and
    // both lists must exist before they are connected.
    m_Inputs = std::make_unique<decltype(m_Inputs)::element_type>(m_Core->GetInputParamsInfo());
    m_Outputs = std::make_unique<decltype(m_Outputs)::element_type>(m_Core->GetOutputParamsInfo());
    m_Core->ConnectParams(m_Inputs.get(), m_Outputs.get());
}

std::string CFuzzPluginCore::WriteState() const
{
    // The document name and the layout have to match those in ReadState, or the text could not be
    // read back.
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    char* text = nullptr;
    if (!m_Core->Serialize(document) || !document.SaveString(text))
        return std::string();
    // Frees the text on return, after it has been copied into the returned string.
    const std::unique_ptr<char[]> owner(text);
    return text;
}

bool CFuzzPluginCore::ReadState(const std::string& text)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    // Text that does not parse never reaches the core, so its state stays as it was.
    return document.LoadStream(text.data(), static_cast<int>(text.size())) && m_Core->DeSerialize(document);
}

void CustomiseState(Audio::Plugin::CAudioPluginInternalsBase& core)
{
    core.SetProgramName("Fuzz baseline");
    Audio::Plugin::IInputParams& inputs = *core.GetInputParams();
    for (int i = 0; i < inputs.GetCount(); ++i)
    {
        auto& param = inputs.Get(i);
        const auto& info = param.GetConstInfo();
        // A range of -12 to 12 gives -4, which is neither an end nor the middle of the range. The
        // first parameter goes to its maximum instead.
        param.SetValue(i == 0 ? info.GetMax() : info.GetMin() + (info.GetMax() - info.GetMin()) / 3.0f);
    }

    // With these three off, the core's own MIDI and automation settings count, so the edits below
    // become part of its state.
    const Audio::Plugin::IPluginGUIConnections& connections = core.GetGUIConnections();
    connections.GetMIDIInputDefault()->SetValue(false);
    connections.GetMIDIOutputDefault()->SetValue(false);
    connections.GetAutomationOutputDefault()->SetValue(false);
    Audio::Plugin::CMIDIController& midi = core.GetMIDIController();
    auto& input = midi.GetMIDIInputSettings().Get(1);
    input.SetEnabled(true);
    input.SetChannel(3);
    input.SetNumber(21);
    input.SetMin(-6.0f);
    input.SetMax(6.0f);
    // The output lists may be empty, so an entry is enabled only when there is one.
    if (midi.GetMIDIOutputSettings().GetCount() > 0)
        midi.GetMIDIOutputSettings().Get(0).SetEnabled(true);
    if (midi.GetAutomationOutputSettings().GetCount() > 0)
        midi.GetAutomationOutputSettings().Get(0).SetEnabled(true);
}

} // namespace Orvex::Fuzz
