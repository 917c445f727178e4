/*
 * Turns XML skin files into calls of registered element handlers. The reader's callbacks feed
 * `OnElementStart`, which decides whether an element is refused, recorded, defined, played from a
 * template or handled, and pushes that route on `m_OpenElements`; `OnElementEnd` pops the entry
 * and undoes what its route did. Played-back templates and included files send their elements
 * through the same two methods, so they share the nesting bound, the replay budget and the failure
 * flag `m_ParseSucceeded`. `Parse` brackets the work with `BeginParse` and `EndParse`, which reset
 * the state of one parse.
 */
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/Core/Utilities/ToString.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplateNodeInstance.h"
#include "Orvex/SkinEngine/Parser/ReferenceExpansion.h"
#include "Orvex/SkinEngine/Parser/XMLNamedAttributes.h"
#include "Orvex/SkinEngine/Parser/XMLText.h"
#include "Platform/Files/RegularFiles.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

/// Entity references one file may expand: enough for any hand-written use,
/// far too few for a skin whose entities multiply each other.
constexpr XMLSize_t EntityExpansionLimit = 1000;

} // namespace

// --- Public state ---------------------------------------------------------------

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The line and nesting are those at the moment of writing, so a parser that reads this state
    // can go on counting from the place where this one stands.
    Serialization::CItemWriter write(stream);
    write("rootFilePath", m_Parser.m_RootFolder.GetString());
    write("currentFile", m_Parser.m_CurrentFile.GetString());
    write("line", m_Parser.GetLineNumber());
    write("nesting", m_Parser.GetNesting());
    return write.AllWritten();
}

// Places this parser below the one that wrote the state. The result tells whether both paths were
// read; the nesting and the line start from 0 and do not affect it.
bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Core::CCharString rootFolder;
    Core::CCharString currentFile;
    const bool rootRead = Serialization::ReadItem(stream, "rootFilePath", rootFolder);
    const bool fileRead = Serialization::ReadItem(stream, "currentFile", currentFile);
    m_Parser.m_RootFolder = std::move(rootFolder);
    m_Parser.m_CurrentFile = std::move(currentFile);
    int nesting = 0;
    Serialization::ReadParsedNumber(stream, "nesting", nesting);
    // The stored nesting is brought into the range 0 to `MaxNesting` before the cost of a further
    // parse is added: a stored -5 counts as 0 and gives `ParseNesting`. A stored maximum leaves no
    // level free, so `IsWithinBounds` refuses the first element.
    m_Parser.m_OuterNesting = std::clamp(nesting, 0, MaxNesting) + ParseNesting;
    int line = 0;
    Serialization::ReadParsedNumber(stream, "line", line);
    m_Parser.m_OuterLine = std::max(line, 0);
    return rootRead && fileRead;
}

// --- Construction -----------------------------------------------------------------

CSkinParser::CSkinParser(Core::IMessageLog* log, int replayBudget)
    : m_Log(log), m_Definitions(log), m_Templates("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_RepeatBody("REPEAT", nullptr, log), m_ReplayBudget(replayBudget), m_ReplaysLeft(replayBudget)
{
    // The keywords are ordinary entries of the handler maps: setting a handler under the same name
    // replaces one, and `ClearElementHandlers` brings them back.
    RegisterKeywordHandlers();
}

CSkinParser::~CSkinParser()
{
    // Suspended playbacks refer to the templates: they go first.
    m_OpenElements.clear();
}

// --- Parsing ------------------------------------------------------------------------

bool CSkinParser::Parse(const char* path)
{
    bool parsed = false;
    if (BeginParse())
    {
        System::CFilePath normalized(path);
        normalized.Normalize();
        // The root folder is taken from the file given to the parse and stays the same through its
        // includes; messages name files relative to it.
        m_RootFolder.Attach(normalized.GetDirectory());
        parsed = ParseFile(path);
    }
    // Runs after a failed `BeginParse` too, which has already changed the state by then.
    EndParse();
    return parsed;
}

bool CSkinParser::BeginParse()
{
    m_XMLPlatform.reset();
    m_XMLPlatform.emplace();
    const bool initialized = m_XMLPlatform->IsInitialized();
    if (!initialized)
        LogMessage(m_Log, Core::IMessageLog::Error, {"Unknown internal error"});
    m_RepeatBody.Clear();
    ResetRepeat();
    m_IncludedOnceFiles.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
    m_ElementDepth = 0;
    m_ParseSucceeded = true;
    m_ReplaysLeft = m_ReplayBudget;
    m_ReplayBudgetReported = false;
    m_MetNestingBound = false;
    // A parser that joined the report of another keeps it across parses, so the nesting message
    // stays shared between them. Otherwise a new parse gets a new report and may log the message
    // again.
    if (!m_JoinedNestingReport)
        m_NestingReport = std::make_shared<SNestingReport>();
    m_LengthReported = false;
    m_RecursionReported.clear();
    m_ClassicLocale.reset();
    m_ClassicLocale.emplace();
    return initialized;
}

bool CSkinParser::ParseFile(const char* path)
{
    // An included file is read while its outer file is still being parsed. The outer name and
    // locator are put back at the end, since `ReadFile` leaves the locator null and later messages
    // of the outer file would lose their line.
    const Core::CCharString outerFile = m_CurrentFile;
    const xercesc::Locator* outerLocator = m_Locator;
    System::CFilePath normalized(path);
    normalized.Normalize();
    m_CurrentFile = normalized;

    // Only a regular file is read: a folder or a device (an empty "file"
    // attribute names the skin folder itself) is no skin and may never end.
    bool parsed = false;
    // Checked before `IsIncludeAllowed`, so a missing file costs nothing from the replay budget.
    if (!FileExists(path) || !Platform::IsReadableRegularFile(path))
        LogMessage(m_Log, Core::IMessageLog::Error, {path, ": file does not exist"});
    else
        parsed = IsIncludeAllowed(path) && ReadFile(path);

    m_CurrentFile = outerFile;
    m_Locator = outerLocator;
    return parsed;
}

void CSkinParser::EndParse()
{
    // Nothing is left open after a file; what a caller opened by hand is
    // dropped, suspended playbacks before the templates they play.
    m_OpenElements.clear();
    m_Definitions.Clear();
    m_Templates.Clear();
    m_RepeatBody.Clear();
    ResetRepeat();
    // `BeginParse` leaves the variables alone: those set before a parse apply to it, and they are
    // dropped here together with the ones the skin made.
    m_Variables.Clear();
    m_LocalVariableScopes.clear();
    m_IncludedOnceFiles.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
    m_RootFolder.Clear();
    m_ElementDepth = 0;
    // A recording that no handler stopped would otherwise swallow the next
    // parse.
    m_Recorder.reset();
    m_RecordedDefinitions = 0;
    m_RecordedElementAttributes = nullptr;
    m_XMLPlatform.reset();
    m_ClassicLocale.reset();
}

bool CSkinParser::FileExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    const std::string key(path);
    // Both answers are remembered, across parses too. A file that was absent at the first question
    // stays absent for this parser until `Reset` empties the map, even if it has been created
    // since.
    const auto known = m_FileExists.find(key);
    if (known != m_FileExists.end())
        return known->second;
    const bool exists = System::CFilePath::Exists(path);
    m_FileExists.emplace(key, exists);
    return exists;
}

bool CSkinParser::IsIncludeAllowed(const char* path)
{
    // The file given to the parse pays as well, so a budget below `FileCost` refuses it before
    // anything is read.
    if (!ChargeReplay(FileCost))
        return false;
    // The new file is not in `m_OpenFiles` yet: the size counts the files around it, and
    // `MaxIncludeDepth` of them leave no place for another.
    if (static_cast<int>(m_OpenFiles.size()) >= MaxIncludeDepth)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {path, ": includes are nested more than 32 files deep"});
        return false;
    }
    // Counts the levels the file will add once it is open. Reaching `MaxNesting` exactly is
    // accepted here, although `IsWithinBounds` then refuses the file's elements.
    if (GetNesting() + FileNesting > MaxNesting)
    {
        MeetNestingBound();
        return false;
    }
    for (const Core::CCharString& open : m_OpenFiles)
    {
        std::error_code error;
        // Compares the files behind the paths and not their spelling, so "a/../b.xml" matches
        // "b.xml". A comparison that fails counts as different files; a cycle missed that way
        // still ends at the include depth checked above.
        if (std::filesystem::equivalent(open.GetString(), path, error))
        {
            LogMessage(m_Log, Core::IMessageLog::Error, {path, ": file includes itself"});
            return false;
        }
    }
    return true;
}

bool CSkinParser::ReadFile(const char* path)
{
    // Content played into a parser outside a parse (a collection item) may
    // include a file: the library is then used for that file alone.
    std::optional<CXMLPlatformUse> ownUse;
    if (!m_XMLPlatform.has_value())
    {
        ownUse.emplace();
        if (!ownUse->IsInitialized())
        {
            LogMessage(m_Log, Core::IMessageLog::Error, {"Unknown internal error"});
            return false;
        }
    }
    m_OpenFiles.emplace_back(path);
    // Marks where the elements of this file begin on the stack, so that the cleanup below leaves
    // those of the including file open.
    const std::size_t openElements = m_OpenElements.size();
    bool parsed = false;
    try
    {
        // Declared before the reader, which refers to it, and therefore destroyed after it. The
        // limit counts for this file; an included file gets a manager of its own.
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(EntityExpansionLimit);
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(this);
        reader->setErrorHandler(this);
        reader->setEntityResolver(this);
        // Skins name elements and attributes as written and use no
        // namespaces; resolving prefixes would cost a walk down the open
        // elements for each element, which past the nesting bound makes the
        // reading of a deep file grow with its square.
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
        // External DTDs are not loaded and the reader's default resolving of entities is off; what
        // it still asks for goes to `resolveEntity`, which answers with empty content. Entities
        // declared inside the file do expand, up to the limit set above.
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
        const xercesc::TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
        const xercesc::LocalFileInputSource source(wide.str());
        reader->parse(source);
        // The flag belongs to the whole parse: an included file reports false also when an element
        // before it had failed.
        parsed = m_ParseSucceeded;
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"Out of memory"});
    }
    catch (...)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"Internal error"});
    }
    // The reader's locator reads nothing once its parse has returned.
    m_Locator = nullptr;
    // A file that stops at an XML error leaves elements open: they end here,
    // as if the file closed them where it stopped.
    const int outerLine = m_OuterLine;
    m_OuterLine = m_LastLineRead;
    CloseOpenElementsAbove(openElements);
    m_OuterLine = outerLine;
    // Popped after the ends have run, so whatever they play is still counted and budgeted as part
    // of this file.
    m_OpenFiles.pop_back();
    return parsed;
}

// --- Handlers ----------------------------------------------------------------------

bool CSkinParser::SetElementStartHandler(const char* name, std::unique_ptr<CStartHandler> handler)
{
    if (name == nullptr)
        return false;
    // Replaces and destroys an earlier handler of that name. A null handler is stored as well, and
    // makes `FindStartHandler` answer as if there were none.
    m_StartHandlers[name] = std::move(handler);
    return true;
}

bool CSkinParser::SetElementEndHandler(const char* name, std::unique_ptr<CEndHandler> handler)
{
    if (name == nullptr)
        return false;
    m_EndHandlers[name] = std::move(handler);
    return true;
}

void CSkinParser::RemoveElementStartHandler(const char* name)
{
    if (name != nullptr)
        m_StartHandlers.erase(name);
}

void CSkinParser::RemoveElementEndHandler(const char* name)
{
    if (name != nullptr)
        m_EndHandlers.erase(name);
}

void CSkinParser::RemoveAllElementHandlers()
{
    // The keywords go too: until they are registered again, INCLUDE or TEMPLATE is logged as an
    // unknown tag.
    m_StartHandlers.clear();
    m_EndHandlers.clear();
}

void CSkinParser::RegisterKeywordHandlers()
{
    using CStart = Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&>;
    using CEnd = Core::TReturnCommand<CSkinParser, bool>;
    // Having a start handler also reserves a name: `StartElement` refuses to define it inside a
    // DEFINE. The keywords registered without an end handler need no closing work, and
    // `EndOpenElement` counts their end as successful.
    SetElementStartHandler("INCLUDE", std::make_unique<CStart>(this, &CSkinParser::OpenInclude));
    SetElementStartHandler("INCLUDE_ONCE", std::make_unique<CStart>(this, &CSkinParser::OpenIncludeOnce));
    SetElementStartHandler("DEFINE", std::make_unique<CStart>(this, &CSkinParser::OpenDefine));
    SetElementEndHandler("DEFINE", std::make_unique<CEnd>(this, &CSkinParser::CloseDefine));
    SetElementStartHandler("UNDEFINE", std::make_unique<CStart>(this, &CSkinParser::OpenUndefine));
    SetElementEndHandler("UNDEFINE", std::make_unique<CEnd>(this, &CSkinParser::CloseUndefine));
    SetElementStartHandler("TEMPLATE", std::make_unique<CStart>(this, &CSkinParser::OpenTemplate));
    SetElementEndHandler("TEMPLATE", std::make_unique<CEnd>(this, &CSkinParser::CloseTemplate));
    SetElementStartHandler("VARIABLE", std::make_unique<CStart>(this, &CSkinParser::OpenVariable));
    SetElementStartHandler("LOCAL_VARIABLE", std::make_unique<CStart>(this, &CSkinParser::OpenLocalVariable));
    SetElementStartHandler("REPEAT", std::make_unique<CStart>(this, &CSkinParser::OpenRepeat));
    SetElementEndHandler("REPEAT", std::make_unique<CEnd>(this, &CSkinParser::CloseRepeat));
    SetElementStartHandler("SCRIPT", std::make_unique<CStart>(this, &CSkinParser::OpenScript));
}

void CSkinParser::ClearElementHandlers()
{
    RemoveAllElementHandlers();
    RegisterKeywordHandlers();
}

CSkinParser::CStartHandler* CSkinParser::FindStartHandler(const char* name) const
{
    const auto found = m_StartHandlers.find(name);
    return found != m_StartHandlers.end() ? found->second.get() : nullptr;
}

CSkinParser::CEndHandler* CSkinParser::FindEndHandler(const char* name) const
{
    const auto found = m_EndHandlers.find(name);
    return found != m_EndHandlers.end() ? found->second.get() : nullptr;
}

// --- Settings and state ------------------------------------------------------------------

void CSkinParser::SetRootElement(const char* name)
{
    // An empty name turns the root check off.
    m_RootElementName = name;
}

void CSkinParser::SetVariable(const char* name, const char* value)
{
    m_Variables.SetValue(name, value);
}

void CSkinParser::Reset()
{
    m_FileExists.clear();
}

void CSkinParser::StartRecording(Containers::CNamedAttributes* elementAttributes)
{
    // A second start while recording is ignored: the first recording goes on and keeps its own
    // `elementAttributes`.
    if (m_Recorder != nullptr)
        return;
    m_Recorder = std::make_unique<CTemplateParser>(nullptr, nullptr, nullptr);
    Containers::CNamedAttributes recording;
    // `StopRecording` takes the recording out under this same id, so the two must change together.
    recording.SetValue("id", "RecordedContent");
    m_Recorder->BeginTemplate(recording);
    // The number of elements open now, including the one whose handler is running.
    // `TakeRecordedChildren` compares it with the current number to see whether something has
    // opened since.
    m_RecordingStart = m_OpenElements.size();
    m_RecordedElementAttributes = elementAttributes;
}

std::unique_ptr<IParsedTemplate> CSkinParser::StopRecording(Containers::CNamedAttributes** elementAttributes)
{
    // Cleared first, so the caller gets null for both results when nothing was being recorded.
    if (elementAttributes != nullptr)
        *elementAttributes = nullptr;
    if (m_Recorder == nullptr)
        return nullptr;
    m_Recorder->EndTemplate();
    // Moved out of the recorder's map before the recorder is destroyed, which would otherwise
    // delete the recording with it.
    std::unique_ptr<IParsedTemplate> recorded = m_Recorder->GetTemplates().RemoveTemplate("RecordedContent");
    m_Recorder.reset();
    if (elementAttributes != nullptr)
        *elementAttributes = m_RecordedElementAttributes;
    m_RecordedElementAttributes = nullptr;
    return recorded;
}

// --- Elements --------------------------------------------------------------------------------

bool CSkinParser::OnElementStart(const char* name, Containers::INamedAttributes& attributes)
{
    const bool started = StartElement(name, attributes);
    // One failure stays for the rest of the parse, while later elements are still processed.
    m_ParseSucceeded = m_ParseSucceeded && started;
    return started;
}

bool CSkinParser::OnElementEnd(const char*)
{
    // Every end undoes what its own start did, whatever was defined or
    // recorded in between under that name.
    if (m_OpenElements.empty())
        return true;
    // Moved out and popped before the end runs: the end may play elements or end handlers that
    // push and pop on the same stack, which would invalidate a reference to its last entry.
    SOpenElement element = std::move(m_OpenElements.back());
    m_OpenElements.pop_back();
    const bool ended = EndOpenElement(element);
    m_ParseSucceeded = m_ParseSucceeded && ended;
    return ended;
}

bool CSkinParser::TakeRecordedChildren(const std::shared_ptr<const CTemplateNode>& element,
                                       const CPlaybackReferences& references)
{
    // True when the element just started has begun the recording in its own handler and nothing
    // has been recorded inside it yet. If it is the third open element, `m_RecordingStart` is 3; a
    // recorded child would raise the stack to 4 and fail the comparison.
    const bool begunByElement = m_Recorder != nullptr && m_Recorder->GetRecordingDepth() == 1 &&
                                m_RecordingStart == m_OpenElements.size() && !m_OpenElements.empty() &&
                                m_OpenElements.back().route == ERoute::Handled;
    if (!begunByElement || !PassesUnchanged(*element))
        return false;
    // Copied, because `m_Variables` may change before the recording is played. Null stands for an
    // empty set and saves the stage an expansion.
    std::shared_ptr<const Containers::CNamedAttributes> variables;
    if (m_Variables.GetCount() > 0)
        variables = std::make_shared<const Containers::CNamedAttributes>(m_Variables);
    m_Recorder->AddRecorded(std::make_unique<CTakenOverNode>(
        element, references.ToStages(std::move(variables), static_cast<std::size_t>(MaxAttributeLength))));
    return true;
}

bool CSkinParser::PassesUnchanged(const CTemplateNode& element) const
{
    // Elements recorded from a file have met the root check; those of a
    // template or a REPEAT played back have not.
    const bool rootChecked = m_RootElementName.IsEmpty() || m_ReplayDepth == 0;
    // With no definition or template a name cannot be replaced on its way into the recording, so
    // the tree need not be walked. Variables do not matter here: they travel with the stage.
    if (rootChecked && m_Definitions.IsEmpty() && !m_Templates.HasTemplates())
        return true;
    struct SParent
    {
        const CTemplateNode* node;
        bool definitions;
    };
    // Recordings nest as deep as their input: no recursion here.
    std::vector<SParent> parents{{&element.GetPlayedParent(), false}};
    while (!parents.empty())
    {
        const SParent parent = parents.back();
        parents.pop_back();
        for (int i = 0; i < parent.node->GetChildCount(); ++i)
        {
            const CTemplateNode& child = parent.node->GetChild(i);
            const CTemplateNode& played = child.GetPlayedParent();
            // This node stands for the children of another one and is no element itself. Its name
            // is skipped and those children are checked in its place.
            if (&played != &child)
            {
                parents.push_back({&played, parent.definitions});
                continue;
            }
            const char* name = child.GetName();
            if (!rootChecked && m_RootElementName == name)
                return false;
            // Inside DEFINE or UNDEFINE the names are recorded as written by `RecordDefinition`,
            // so definitions and templates would not touch them. The root name is checked even
            // there, as `StartDefinedElement` checks it before recording.
            if (!parent.definitions &&
                (m_Definitions.GetBaseType(name) != nullptr || m_Templates.FindTemplate(name) != nullptr))
                return false;
            parents.push_back({&child, parent.definitions || IsDefinitionsElement(name)});
        }
    }
    return true;
}

bool CSkinParser::StartElement(const char* name, Containers::INamedAttributes& attributes)
{
    // A refused element is pushed like the others, so its end finds its own entry. Its children
    // still arrive and are treated on their own.
    if (!IsWithinBounds())
    {
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    // Bodies are recorded as written: their values are measured before they
    // are played, and multiplied, later.
    if ((m_RecordingRepeat || m_InTemplate) && !HasShortValues(name, attributes))
    {
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    // The order of these modes matters. A REPEAT being recorded comes first, so a DEFINE or
    // TEMPLATE in its body is stored and takes effect when the body is played. The end of the
    // REPEAT itself still reaches its handler, because its start was pushed as `Handled` before
    // the recording began.
    if (m_RecordingRepeat)
    {
        m_RepeatBody.AddElement(name, attributes);
        PushOpenElement(ERoute::RepeatBody, name);
        return true;
    }
    if (m_InDefine)
    {
        // Raised before the checks that can fail, because the end of a `Definition` entry lowers
        // the depth whether or not the definition was accepted.
        ++m_ElementDepth;
        PushOpenElement(ERoute::Definition, name);
        if (FindStartHandler(name) != nullptr)
        {
            LogMessage(
                m_Log, Core::IMessageLog::Error,
                {name, ": you cannot redefine reserved elements. Please choose another name for your definition"});
            return false;
        }
        // Variables are replaced when the definition is made; changing a variable later does not
        // change the defaults it holds.
        if (!ExpandVariables(name, attributes))
            return false;
        m_Definitions.Define(name, attributes);
        return true;
    }
    if (m_InTemplate)
    {
        m_Templates.AddElement(name, attributes);
        PushOpenElement(ERoute::TemplateBody, name);
        return true;
    }
    if (m_InUndefine)
    {
        ++m_ElementDepth;
        PushOpenElement(ERoute::Definition, name);
        m_Definitions.Undefine(name);
        return true;
    }
    return StartDefinedElement(name, attributes);
}

bool CSkinParser::StartDefinedElement(const char* name, Containers::INamedAttributes& attributes)
{
    // A defined element takes the defaults of its definition, then those of
    // its base's definition, and so on down the chain, and is handled under the
    // first name without a definition.
    if (!PassesRootCheck(name))
    {
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    if (m_Recorder != nullptr && m_RecordedDefinitions > 0)
        return RecordDefinition(name, attributes);
    const char* reserved = m_RootElementName.IsEmpty() ? nullptr : m_RootElementName.GetString();
    const CDefineParser::SChain* chain = m_Definitions.ResolveChain(name, reserved);
    if (chain == nullptr)
        return StartResolvedElement(name, attributes);
    // Attributes written on the element win over defaults. An element with width="10" and the
    // defaults width="5" and height="7" ends up with width 10 and height 7.
    Containers::ForEachAttribute(chain->defaults, [&attributes](const char* defined, const char* value) {
        if (attributes.GetValue(defined) == nullptr)
            attributes.SetValue(defined, value);
    });
    bool started = false;
    if (chain->repeated != nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error,
                   {name, ": invalid definition, its base_type chain comes back to '", chain->repeated, "'"});
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    if (chain->reachesReserved)
    {
        // Called for its message: the root has been seen by now, so the check logs that the name
        // is reserved. `started` stays false and makes the parse fail.
        PassesRootCheck(reserved);
        PushOpenElement(ERoute::Refused, reserved);
    }
    else
        started = StartResolvedElement(chain->base, attributes);
    // The element itself started; what its base did counts for the parse.
    m_ParseSucceeded = m_ParseSucceeded && started;
    return true;
}

bool CSkinParser::StartResolvedElement(const char* name, Containers::INamedAttributes& attributes)
{
    if (!ExpandVariables(name, attributes))
    {
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    // Looked up before the recorder is asked: a template used inside recorded content is played
    // now, and the elements it yields are recorded instead of its use. Its attributes already have
    // their variables replaced.
    if (CTemplateRootNode* instantiated = m_Templates.FindTemplate(name))
        return StartTemplateInstance(name, *instantiated, attributes);
    if (m_Recorder != nullptr)
    {
        m_Recorder->AddElement(name, attributes);
        if (IsDefinitionsElement(name))
        {
            // While this count is above 0, `StartDefinedElement` records the elements inside
            // without resolving their names. The route makes the end lower it again.
            ++m_RecordedDefinitions;
            PushOpenElement(ERoute::RecordedDefinitions, name);
        }
        else
            PushOpenElement(ERoute::Recorded, name);
        return true;
    }
    ++m_ElementDepth;
    // Pushed before the handler runs, because the handler may include a file whose elements belong
    // above this one, or start a recording that notes the size of the stack.
    PushOpenElement(ERoute::Handled, name);
    if (CStartHandler* handler = FindStartHandler(name))
        return RunHandler([handler, &attributes] { return handler->Execute(attributes); });
    // An unknown element is no failure, and its children are still handled.
    LogMessage(m_Log, Core::IMessageLog::Information, {"Skipping '", name, "': unknown tag"});
    return true;
}

bool CSkinParser::RecordDefinition(const char* name, Containers::INamedAttributes& attributes)
{
    // The parse that plays the recording defines the names as written, as
    // this one would: its own definitions and templates do not apply.
    if (!ExpandVariables(name, attributes))
    {
        PushOpenElement(ERoute::Refused, name);
        return false;
    }
    m_Recorder->AddElement(name, attributes);
    PushOpenElement(ERoute::Recorded, name);
    return true;
}

bool CSkinParser::IsDefinitionsElement(const char* name)
{
    return std::strcmp(name, "DEFINE") == 0 || std::strcmp(name, "UNDEFINE") == 0;
}

bool CSkinParser::StartTemplateInstance(const char* name, CTemplateRootNode& instantiated,
                                        Containers::INamedAttributes& attributes)
{
    if (instantiated.GetInstantiationDepth() >= MaxTemplateRecursion)
    {
        // Once per template: a body that uses its template twice meets the
        // limit at every leaf of its tree.
        if (m_RecursionReported.emplace(name).second)
            LogMessage(m_Log, Core::IMessageLog::Warning,
                       {"Recursion detected: '", name, " has been recursively instantiated more than 256 times."});
        // The entry holds no suspended playback, so its end plays nothing. The false result makes
        // the parse fail, while the content of the element is still processed.
        PushOpenElement(ERoute::Instance, name);
        return false;
    }
    ++m_ElementDepth;
    ++m_ReplayDepth;
    instantiated.EnterInstantiation();
    // The element gets its stack entry in `EndPlayback`, after the part before the inner content
    // has played. For a body A, B, inner content, the stack becomes A, B, instance: the element's
    // own children land inside B, and its end first resumes the template, which then closes B and
    // A.
    m_Playbacks.push_back(SPlayback{instantiated.NewInstance(attributes, *this), &instantiated, name});
    Play();
    return true;
}

void CSkinParser::Play()
{
    // Inside a running playback the new one is left to the loop in `RunPlaybacks`, which runs it
    // before the current one goes on. Templates using templates thus lengthen `m_Playbacks` and
    // not the call stack.
    if (m_CanHoldPlayback)
        m_HoldPlayback = true;
    else
        RunPlaybacks();
}

void CSkinParser::RunPlaybacks()
{
    // The index of the playback pushed last. With three on the list this is 2, and the loop runs
    // until that one and those opened above it are gone, leaving the first two to the loop that is
    // already playing them.
    const std::size_t own = m_Playbacks.size() - 1;
    const bool couldHold = m_CanHoldPlayback;
    m_PlaybackNesting += ReplayNesting;
    while (m_Playbacks.size() > own)
    {
        // Holding is possible just while `Resume` runs, since this loop is what carries out a
        // hold. After a hold the last entry is the newly opened playback, so the next round plays
        // that one.
        m_CanHoldPlayback = true;
        const bool ended = m_Playbacks.back().instance->Resume();
        m_CanHoldPlayback = false;
        // A held playback goes on once the one it opened is done.
        if (std::exchange(m_HoldPlayback, false))
            continue;
        EndPlayback(ended);
    }
    m_PlaybackNesting -= ReplayNesting;
    m_CanHoldPlayback = couldHold;
}

void CSkinParser::EndPlayback(bool ended)
{
    SPlayback playback = std::move(m_Playbacks.back());
    m_Playbacks.pop_back();
    --m_ReplayDepth;
    // No root means this was the rest of a template after its inner content, or a playback without
    // a template: there is no instantiation to leave and no element to push.
    if (playback.root == nullptr)
        return;
    // Left as soon as the playback stops at the inner content, so the element's own content may
    // use the same template without counting as recursion.
    playback.root->LeaveInstantiation();
    --m_ElementDepth;
    CloseLocalVariableScopes();
    // A finished playback is dropped and the end of the element has nothing to play. A suspended
    // one moves into the stack entry, and `EndOpenElement` resumes it.
    if (ended)
        playback.instance.reset();
    PushOpenElement(ERoute::Instance, playback.name.c_str(), std::move(playback.instance));
}

template <class Work>
bool CSkinParser::RunHandler(Work&& work)
{
    // Elements a handler starts itself, as from an included file, cannot wait for the loop: the
    // handler would go on before they had played. Holding is therefore off while it works, and
    // `m_HandlerMayHold` remembers whether `PlayFromHandler` may still hand its playback to the
    // loop around it. Both flags are put back because handlers can run inside handlers.
    const bool couldHold = std::exchange(m_CanHoldPlayback, false);
    const bool mayHold = std::exchange(m_HandlerMayHold, couldHold);
    const bool result = work();
    m_HandlerMayHold = mayHold;
    m_CanHoldPlayback = couldHold;
    return result;
}

void CSkinParser::PlayFromHandler()
{
    // The caller must have pushed its playback on `m_Playbacks` first: `RunPlaybacks` takes the
    // last entry as its own. When the playback is held, it runs after the handler has returned.
    if (m_HandlerMayHold)
        m_HoldPlayback = true;
    else
        RunPlaybacks();
}

bool CSkinParser::ReplayItem(IParsedTemplate& body, const Containers::IConstNamedAttributes& parameters)
{
    // The item is skipped whole when its levels do not fit, and the parse counts as failed.
    if (GetNesting() + ParseNesting > MaxNesting)
    {
        MeetNestingBound();
        m_ParseSucceeded = false;
        return false;
    }
    // The skin's definitions, templates and variables were applied when the
    // body was recorded; an item's parse starts without them, and what the
    // body makes stays in its items.
    CDefineParser definitions(m_Log);
    CTemplateParser templates(nullptr, nullptr, m_Log);
    const Containers::CNamedAttributes variables(m_Variables);
    // After the swaps the locals hold the skin's sets and the members are empty; the second pair
    // of swaps reverses this, and what the item defined goes with the locals.
    m_Definitions.Swap(definitions);
    m_Templates.SwapTemplates(templates);
    m_Variables.Clear();
    ++m_ElementDepth;
    ++m_ReplayDepth;
    m_PlaybackNesting += ParseNesting;
    // Run like a handler so that templates used in the body play at once, inside this call. The
    // result is dropped: failing elements have already cleared `m_ParseSucceeded`.
    RunHandler([&body, &parameters, this] { return body.Instantiate(parameters, *this) == nullptr; });
    m_PlaybackNesting -= ParseNesting;
    --m_ReplayDepth;
    --m_ElementDepth;
    // Must come before the variables are restored. Closing a scope removes its variable by name,
    // and would otherwise take away a skin variable of the same name.
    CloseLocalVariableScopes();
    m_Definitions.Swap(definitions);
    m_Templates.SwapTemplates(templates);
    m_Variables.Clear();
    m_Variables.CopyFrom(variables);
    return true;
}

bool CSkinParser::EndOpenElement(SOpenElement& element)
{
    switch (element.route)
    {
    case ERoute::Refused:
        return true;
    case ERoute::RepeatBody:
        m_RepeatBody.EndElement(element.name.c_str());
        return true;
    case ERoute::TemplateBody:
        m_Templates.EndElement(element.name.c_str());
        return true;
    case ERoute::Instance:
        // The element had content at the inner-content point: the rest of its template is played
        // now. It has no root because `EndPlayback` already left the instantiation when the first
        // part stopped.
        if (element.instance != nullptr)
        {
            ++m_ReplayDepth;
            m_Playbacks.push_back(SPlayback{std::move(element.instance), nullptr, {}});
            Play();
        }
        return true;
    case ERoute::RecordedDefinitions:
        --m_RecordedDefinitions;
        [[fallthrough]];
    case ERoute::Recorded:
        // The recording may have been stopped while this element was open; then there is nothing
        // left to end.
        if (m_Recorder != nullptr)
            m_Recorder->EndElement(element.name.c_str());
        return true;
    case ERoute::Definition:
        --m_ElementDepth;
        CloseLocalVariableScopes();
        return true;
    case ERoute::Handled:
        break;
    }
    CEndHandler* handler = FindEndHandler(element.name.c_str());
    // Runs before the depth is lowered, so local variables that belong to the element still exist
    // for its end handler.
    const bool ended = handler == nullptr || RunHandler([handler] { return handler->Execute(); });
    --m_ElementDepth;
    CloseLocalVariableScopes();
    return ended;
}

void CSkinParser::PushOpenElement(ERoute route, const char* name, std::unique_ptr<IParsedTemplateInstance> instance)
{
    m_OpenElements.push_back(SOpenElement{route, name, std::move(instance)});
}

void CSkinParser::CloseOpenElementsAbove(std::size_t count)
{
    // The size is read again on each round, since one end can remove several entries: resuming a
    // template also plays the ends of the elements its first part opened.
    while (m_OpenElements.size() > count)
        OnElementEnd(m_OpenElements.back().name.c_str());
}

bool CSkinParser::PassesRootCheck(const char* name)
{
    if (m_RootElementName.IsEmpty())
        return true;
    if (!m_RootSeen)
    {
        // Set before the name is compared, so the first element alone is tested as the root. If
        // the root must be "ROOT", a first "PANEL" is refused, a second "PANEL" passes, and a
        // later "ROOT" is refused as reserved.
        m_RootSeen = true;
        if (m_RootElementName == name)
            return true;
        LogMessage(m_Log, Core::IMessageLog::Error,
                   {"Invalid file: root element must be '", m_RootElementName, "'"});
        return false;
    }
    if (m_RootElementName != name)
        return true;
    LogMessage(m_Log, Core::IMessageLog::Error,
               {"Invalid file: '", m_RootElementName, "' is reserved for root element"});
    return false;
}

bool CSkinParser::IsWithinBounds()
{
    // The file given to the parse is bounded by its size; played-back and
    // included elements are bounded by the budget.
    if (IsBudgeted() && !ChargeReplay(ElementCost))
        return false;
    // Comes after the charge, so a played element refused for its depth has still used up budget.
    // The bound is the number of levels that may be open: at `MaxNesting` there is no room for one
    // more.
    if (GetNesting() >= MaxNesting)
    {
        MeetNestingBound();
        return false;
    }
    return true;
}

int CSkinParser::GetNesting() const
{
    // Adds up the levels taken over from an outer parser, the open elements, the running playbacks
    // and the open files. Three open elements in two open files without an outer parser or
    // playback give 3 + 2 * `FileNesting`.
    return m_OuterNesting + static_cast<int>(m_OpenElements.size()) + m_PlaybackNesting +
           FileNesting * static_cast<int>(m_OpenFiles.size());
}

void CSkinParser::MeetNestingBound()
{
    // The flag is set on each meeting. A parser that joined a report stops there and leaves the
    // message to a separate call of `ReportNestingBound`.
    m_MetNestingBound = true;
    if (!m_JoinedNestingReport)
        ReportNestingBound(m_Log);
}

void CSkinParser::JoinNestingReport(std::shared_ptr<SNestingReport> report)
{
    if (report == nullptr)
        return;
    // From here on `BeginParse` keeps this report instead of making its own.
    m_NestingReport = std::move(report);
    m_JoinedNestingReport = true;
}

void CSkinParser::ReportNestingBound(Core::IMessageLog* log)
{
    // The flag lives in the shared report, so parsers that share it log the message once between
    // them.
    if (m_NestingReport->reported)
        return;
    m_NestingReport->reported = true;
    System::CFilePath file(m_CurrentFile);
    file.MakeRelative(m_RootFolder);
    Core::CCharString line;
    CoreUtilities::ToString<int>(GetLineNumber(), line);
    Core::CCharString bound;
    bound.Format("elements are nested more than %d levels deep; the deeper ones are skipped. An element counts 1 "
                 "level, a template or a REPEAT played back %d, an included file %d and a collection item %d, "
                 "each item of a nested collection adding its own.",
                 MaxNesting, ReplayNesting, FileNesting, ParseNesting);
    LogMessage(log, Core::IMessageLog::Error, {file.GetString(), ", line ", line, ": ", bound});
}

bool CSkinParser::HasShortValues(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    std::size_t longest = 0;
    Containers::ForEachAttribute(
        attributes, [&longest](const char*, const char* value) { longest = std::max(longest, std::strlen(value)); });
    return IsShortEnough(name, longest);
}

bool CSkinParser::IsShortEnough(const char* name, std::size_t longest)
{
    // A value exactly at the limit passes.
    if (longest <= static_cast<std::size_t>(MaxAttributeLength))
        return true;
    LogOnce(m_LengthReported, {name, ": a value is longer than 65536 characters; the element is skipped"});
    return false;
}

bool CSkinParser::IsBudgeted() const
{
    // One open file is the one given to the parse; from the second on, elements come from an
    // include.
    return m_ReplayDepth > 0 || m_OpenFiles.size() > 1;
}

bool CSkinParser::ChargeReplay(int cost)
{
    if (m_ReplaysLeft >= cost)
    {
        m_ReplaysLeft -= cost;
        return true;
    }
    // The remainder is given up after the first refusal, so that a cheaper element cannot slip
    // through later. With 3 left, a charge of 5 fails, and so does a following charge of 1.
    m_ReplaysLeft = 0;
    Core::CCharString budget;
    CoreUtilities::ToString<int>(m_ReplayBudget, budget);
    LogOnce(m_ReplayBudgetReported,
            {"more than ", budget, " elements are played back or included; the remaining ones are skipped"});
    return false;
}

bool CSkinParser::ExpandVariables(const char* name, Containers::INamedAttributes& attributes)
{
    // Source and target are the same set: the attributes are already changed when a value turns
    // out too long, and the caller must then drop the element.
    return IsShortEnough(name, ExpandReferencesInto(attributes, m_Variables, attributes));
}

void CSkinParser::CloseLocalVariableScopes()
{
    // The scopes are expected with the deepest last. At depth 3, scopes of depths 2, 4 and 5 lose
    // 5 and 4; the loop stops at 2, whose element is still open.
    while (!m_LocalVariableScopes.empty() && m_LocalVariableScopes.back().depth > m_ElementDepth)
    {
        m_Variables.RemoveValue(m_LocalVariableScopes.back().name);
        m_LocalVariableScopes.pop_back();
    }
}

void CSkinParser::LogOnce(bool& logged, std::initializer_list<const char*> pieces)
{
    if (logged)
        return;
    // The flags passed here are cleared in `BeginParse`, which gives one message of a kind per
    // parse.
    logged = true;
    Core::CCharString line;
    CoreUtilities::ToString<int>(GetLineNumber(), line);
    Core::CCharString message;
    for (const char* piece : pieces)
        message.Append(piece);
    LogMessage(m_Log, Core::IMessageLog::Error, {"Line ", line, ": ", message});
}

int CSkinParser::GetLineNumber() const
{
    // The locator is there while a file is being read. Outside that, as in content played for a
    // collection item, the line taken over from the outer parser is used.
    return m_Locator != nullptr ? static_cast<int>(m_Locator->getLineNumber()) : m_OuterLine;
}

// --- The XML reader's callbacks ---------------------------------------------------------

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qName,
                               const xercesc::Attributes& attributes)
{
    // The name is kept apart from the current element name, which an element
    // of an included file replaces while this one is handled.
    m_LastLineRead = GetLineNumber();
    std::string name;
    EncodeUTF8(qName, name);
    m_CurrentElementName.Assign(name.c_str(), false);
    CXMLNamedAttributes values;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        values.SetXMLValue(attributes.getQName(i), attributes.getValue(i));
    // The result is not needed: reading goes on after a refused element, and the failure is kept
    // in `m_ParseSucceeded`.
    OnElementStart(name.c_str(), values);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    m_LastLineRead = GetLineNumber();
    // An end is routed by what its start did: its own name is not read.
    if (!m_OpenElements.empty())
        OnElementEnd(m_OpenElements.back().name.c_str());
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
    LogFileMessage(Core::IMessageLog::Warning, "", exception);
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
    LogFileMessage(Core::IMessageLog::Error, "line ", exception);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
    // Taken from the exception, so that elements left open by the error are closed under the line
    // where it occurred.
    m_LastLineRead = static_cast<int>(exception.getLineNumber());
    LogFileMessage(Core::IMessageLog::Error, "Fatal error line ", exception);
}

xercesc::InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const systemId)
{
    // An external entity is replaced by empty text. The buffer is static because the input source
    // refers to it without copying; the reader takes over the source returned and deletes it.
    static const XMLByte Nothing[] = {0};
    return new xercesc::MemBufInputSource(Nothing, 0, systemId != nullptr ? systemId : u"");
}

void CSkinParser::LogFileMessage(int level, const char* prefix, const xercesc::SAXParseException& exception)
{
    Core::CCharString line;
    CoreUtilities::ToString<int>(static_cast<int>(exception.getLineNumber()), line);
    // The current file is the one being read, so an error inside an include names the included
    // file, relative to the root folder.
    System::CFilePath file(m_CurrentFile);
    file.MakeRelative(m_RootFolder);
    LogMessage(m_Log, level,
               {prefix, line, ": ", TranscodeToUTF8(exception.getMessage()), " (", file.GetString(), ")"});
}

} // namespace Orvex::SkinEngine
