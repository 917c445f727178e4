#include "Fuzz/Entries/FuzzEntries.h"

#include "Fuzz/Entries/CountingLog.h"
#include "Fuzz/Entries/FuzzPluginCore.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Fuzz {

namespace {

/// A skin read after the input's, by the same parser: it must read exactly as
/// in a fresh parser, whatever the input's parse left behind.
const char* const ProbeSkin = R"(<SKIN><KNOB a="$v$"/><T/><D/></SKIN>)";
const char* const ProbeTrace = "<SKIN><KNOB $v$></KNOB></SKIN>";

/// What the registered handlers received, as "<NAME a>" and "</NAME>", and
/// whether every end closed the element whose start a handler received last.
class CHandledElements
{
public:
    void Start(const std::string& name, const Containers::IConstNamedAttributes& attributes)
    {
        const char* a = attributes.GetValue("a");
        trace += "<" + name + (a != nullptr ? " " + std::string(a) : std::string()) + ">";
        m_Open.push_back(name);
    }

    void End(const std::string& name)
    {
        trace += "</" + name + ">";
        if (m_Open.empty() || m_Open.back() != name)
            fault = "an end handler ran without the start of its element";
        else
            m_Open.pop_back();
    }

    /// The fault seen, or one when an element is still open.
    const char* Check() const
    {
        if (fault == nullptr && !m_Open.empty())
            return "an element started by a handler never ended";
        return fault;
    }

    std::string trace;
    const char* fault = nullptr;

private:
    std::vector<std::string> m_Open;
};

class CHandledStart : public SkinEngine::CSkinParser::CStartHandler
{
public:
    CHandledStart(const char* name, CHandledElements& elements) : m_Name(name), m_Elements(elements) {}

    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        m_Elements.Start(m_Name, attributes);
        return m_Name != "FAIL";
    }

private:
    std::string m_Name;
    CHandledElements& m_Elements;
};

class CHandledEnd : public SkinEngine::CSkinParser::CEndHandler
{
public:
    CHandledEnd(const char* name, CHandledElements& elements) : m_Name(name), m_Elements(elements) {}

    bool Execute() override
    {
        m_Elements.End(m_Name);
        return true;
    }

private:
    std::string m_Name;
    CHandledElements& m_Elements;
};

void RegisterHandlers(SkinEngine::CSkinParser& parser, CHandledElements& elements)
{
    for (const char* name : {"SKIN", "KNOB", "ROW", "FAIL"})
    {
        parser.SetElementStartHandler(name, std::make_unique<CHandledStart>(name, elements));
        parser.SetElementEndHandler(name, std::make_unique<CHandledEnd>(name, elements));
    }
}

/// A COLLECTION element records its content, as the model factory does, and
/// the first one recorded is played into a fresh parser with the recording
/// parser's state, as a collection builds its items.
class CCollection
{
public:
    explicit CCollection(SkinEngine::CSkinParser& parser) : m_Parser(parser)
    {
        using CStart = Core::TArgReturnCommand<CCollection, bool, const Containers::IConstNamedAttributes&>;
        using CEnd = Core::TReturnCommand<CCollection, bool>;
        parser.SetElementStartHandler("COLLECTION", std::make_unique<CStart>(this, &CCollection::Open));
        parser.SetElementEndHandler("COLLECTION", std::make_unique<CEnd>(this, &CCollection::Close));
    }

    const char* fault = nullptr;

private:
    bool Open(const Containers::IConstNamedAttributes&)
    {
        m_Parser.StartRecording(nullptr);
        return m_Parser.GetPublicState().Serialize(m_State);
    }

    bool Close()
    {
        const std::unique_ptr<SkinEngine::IParsedTemplate> recorded = m_Parser.StopRecording(nullptr);
        if (recorded == nullptr || m_Played)
            return true;
        m_Played = true;
        CCountingLog log;
        CHandledElements elements;
        SkinEngine::CSkinParser item(&log, FuzzReplayBudget);
        RegisterHandlers(item, elements);
        item.GetPublicState().DeSerialize(m_State);
        Containers::CNamedAttributes index;
        index.SetValue("index", "0");
        if (recorded->Instantiate(index, item) != nullptr)
            fault = "recorded content suspended its playback";
        else if (const char* unbalanced = elements.Check())
            fault = unbalanced;
        return true;
    }

    SkinEngine::CSkinParser& m_Parser;
    Serialization::CMemDataObject m_State;
    bool m_Played = false;
};

/// The folder of the skin files; the probe is written once. The XML library
/// stays initialised for the whole run, so that each parse only counts one
/// more use instead of loading the library again.
const std::string& GetSkinFolder()
{
    static const SkinEngine::CXMLPlatformUse keepLoaded;
    static const std::string folder = [] {
        const std::string path = GetFuzzFolder() + "/skin";
        std::error_code error;
        std::filesystem::create_directories(path, error);
        WriteFuzzFile(path + "/probe.xml", reinterpret_cast<const std::uint8_t*>(ProbeSkin), std::strlen(ProbeSkin));
        return path;
    }();
    return folder;
}

} // namespace

const char* FuzzSkin(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = GetSkinFolder();
    if (!WriteFuzzFiles(folder, {"skin.xml", "a.xml", "b.xml", "c.xml"}, data, size))
        return nullptr;

    CCountingLog log;
    CHandledElements elements;
    SkinEngine::CSkinParser parser(&log, FuzzReplayBudget);
    parser.SetRootElement("SKIN");
    RegisterHandlers(parser, elements);
    CCollection collection(parser);
    parser.Parse((folder + "/skin.xml").c_str());
    if (const char* fault = elements.Check())
        return fault;
    if (collection.fault != nullptr)
        return collection.fault;

    elements.trace.clear();
    log.Clear();
    if (!parser.Parse((folder + "/probe.xml").c_str()) || elements.trace != ProbeTrace ||
        log.GetMessagesCount(Core::IMessageLog::Error) != 0 || log.GetMessagesCount(Core::IMessageLog::Warning) != 0)
        return "a parse left state behind that changed the next one";
    return elements.Check();
}

} // namespace Orvex::Fuzz
