#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/SkinEngine/Parser/ClassicLocaleScope.h"
#include "Orvex/SkinEngine/Parser/DefineParser.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"
#include "Orvex/SkinEngine/Parser/TemplateParser.h"
#include "Orvex/SkinEngine/Parser/TextMap.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// Reads skin files and model files: XML documents whose elements either steer
/// the parser itself (INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE, VARIABLE,
/// LOCAL_VARIABLE, TEMPLATE, REPEAT, SCRIPT and "$name$" references in
/// attribute values) or go to the handlers registered by element name.
///
/// Every element, whether read from a file or played back from a recording,
/// goes through the same steps: recording, definitions, root check, definition
/// defaults, variables, templates, content recording, registered handler. Each
/// element start is matched by exactly one end that undoes what the start did,
/// also for elements left open by a file that ends at an XML error. Text
/// content is ignored.
///
/// Skins come from users, so a parse is bounded: includes nest at most 32
/// files deep and never re-enter a file being read; elements, template
/// playbacks, files and collection items nest at most `MaxNesting` levels
/// deep together, an element weighing 1 level, a template playback (or its
/// resumption after the inner content, or a REPEAT's repetitions) `ReplayNesting`
/// levels, a file read `FileNesting` levels and a collection item's parse
/// (or the pre-parse's playback of a collection's body) `ParseNesting` levels
/// (a collection item is parsed inside the parse or the change that builds
/// it, so its nesting goes on from where its collection stood). A template
/// or a REPEAT's repetitions played inside a template's playback add no
/// level: the parser steps such playbacks one after another on a stack of its
/// own, bounded only by `MaxTemplateRecursion` and the budget. The
/// weights follow what each costs on the thread's stack, and the bound keeps
/// the deepest input well within the 512 KiB that hosts give the threads
/// they create instances and open editors on. One parse spends at most a budget
/// (`DefaultReplayBudget`) on what the file it reads does not bound by its
/// size: each element played back or read from an included file and each
/// repetition costs 1, each formula evaluated there `FormulaCost` and each
/// file read `FileCost`; attribute values hold at most
/// `MaxAttributeLength` characters; a definition chain that comes back to
/// itself is refused; the XML reader loads no external DTD or entity and
/// bounds entity expansion. Past a bound the parse fails with an error in the
/// log and goes on with what remains.
///
/// Problems go to the message log (0 error, 1 warning, 2 information, verbosity
/// 0); a handler's false result fails the parse without stopping it.
///
/// Thread: one thread at a time per parser; parsers on different threads run
/// side by side. While a parse runs its thread reads and writes numbers in the
/// "C" locale. Handlers run synchronously on the parsing thread.
/// Real-time safe: no.
/// Ownership: the parser owns every handler command registered with it; the
/// log is borrowed and must outlive the parser.
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    using CStartHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
    using CEndHandler = Core::TIReturnCommand<bool>;
    /// Name parts joined into an attribute name ("image", "_pushed").
    using CNameParts = std::vector<const char*>;

    static constexpr int MaxIncludeDepth = 32;
    /// Each level costs at most about 600 bytes of stack in an unoptimised
    /// build with the address sanitizer, and a third of that optimised.
    static constexpr int MaxNesting = 512;
    /// The levels a template playback adds to the nesting: it runs the
    /// playback of its body and the start of each element in it on the stack.
    static constexpr int ReplayNesting = 4;
    /// The levels a file read adds to the nesting: it runs a reader of its
    /// own on the stack.
    static constexpr int FileNesting = 8;
    /// The levels a collection item's parse adds to the nesting: it runs a
    /// parse of its own, with a model or a skin, on the stack.
    static constexpr int ParseNesting = 16;
    static constexpr int DefaultReplayBudget = 250000;
    // What a formula and a file cost against the budget, in elements: each
    // takes about as long to build or open as that many elements to handle.
    static constexpr int ElementCost = 1;
    static constexpr int FormulaCost = 16;
    static constexpr int FileCost = 64;
    static constexpr int MaxAttributeLength = 65536;
    /// A template instantiated inside itself this many times is not
    /// instantiated once more: the warning comes once per template and
    /// parse, and the parse goes on and fails.
    static constexpr int MaxTemplateRecursion = 256;

    /// Whether the nesting bound was reported, shared by a parse and the
    /// parses of the collection items it builds, whenever they run: the
    /// bound is reported once for all of them.
    struct SNestingReport
    {
        bool reported = false;
    };

    /// The serialisable view of the parser's folder and file: "rootFilePath"
    /// (the root folder) and "currentFile", "line", the line being read, and
    /// "nesting", the levels in use. Read into a fresh parser, it lets content
    /// played into that parser resolve paths and messages as in the parse
    /// that recorded it, and nest on from where it was recorded.
    class CPublicState : public virtual Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser) : m_Parser(parser) {}

        /// True when all four were written.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Each text read replaces the parser's (a missing one empties it);
        /// the parser's nesting starts at the nesting read (0 when missing)
        /// plus `ParseNesting`; messages name the line read (0 when missing)
        /// where no file is being read. True when both texts were read.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;
        /// The parse's report of the nesting bound, for the parses of the
        /// items built from content recorded now to join
        /// (`JoinNestingReport`). Not serialised.
        std::shared_ptr<SNestingReport> GetNestingReport() const { return m_Parser.m_NestingReport; }

    private:
        CSkinParser& m_Parser;
    };

    /// `replayBudget`: what one parse may spend on played-back and included
    /// work, in elements (see above).
    explicit CSkinParser(Core::IMessageLog* log, int replayBudget = DefaultReplayBudget);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;
    ~CSkinParser() override;

    // --- Parsing ---------------------------------------------------------------

    /// Parses the file at `path` with everything it includes: `BeginParse`,
    /// `ParseFile`, `EndParse`. True when every element start and end handled
    /// succeeded; XML errors are logged without failing the result.
    bool Parse(const char* path);
    /// Initialises the XML library (false, logged, when it cannot) and resets
    /// the per-parse state; variables set before are kept.
    bool BeginParse();
    /// Reads one file into the running parse (INCLUDE reads through here).
    bool ParseFile(const char* path);
    /// Forgets variables, definitions, templates and every per-parse state and
    /// ends the use of the XML library and of the "C" locale.
    void EndParse();

    // --- Handlers ----------------------------------------------------------------

    /// Registers `handler` for the starts of `name`, replacing and destroying
    /// the one registered before. False (and `handler` destroyed) for a null
    /// name.
    bool SetElementStartHandler(const char* name, std::unique_ptr<CStartHandler> handler);
    /// The same for element ends.
    bool SetElementEndHandler(const char* name, std::unique_ptr<CEndHandler> handler);
    void RemoveElementStartHandler(const char* name);
    void RemoveElementEndHandler(const char* name);
    void RemoveAllElementHandlers();
    /// Registers the parser's own keyword elements.
    void RegisterKeywordHandlers();
    /// Leaves only the keyword elements registered.
    void ClearElementHandlers();

    // --- Settings and state --------------------------------------------------------

    /// The name the first element of a parse must have; null or "" checks
    /// nothing.
    void SetRootElement(const char* name);
    /// Sets a variable that the next parse sees until its end.
    void SetVariable(const char* name, const char* value);
    /// The element read last from a file ("" before the first). Handlers begin
    /// their messages with it. Ownership: the parser's; valid until the next
    /// element.
    const char* GetCurrentElementName() const { return m_CurrentElementName.GetString(); }
    /// The skin file being parsed, which element warnings name as where
    /// they happened.
    const char* GetCurrentFile() const { return m_CurrentFile.GetString(); }
    /// The line of the file being read; where none is (an element played
    /// back from a recording), the line read with the public state, else 0.
    int GetLineNumber() const;
    /// Forgets which files exist.
    void Reset();
    CPublicState& GetPublicState() { return m_PublicState; }
    /// The nesting levels in use now: those the parse started at, the open
    /// elements, the template playbacks running and the files being read.
    int GetNesting() const;
    /// Whether the parse since `BeginParse` met the nesting bound.
    bool HasMetNestingBound() const { return m_MetNestingBound; }
    /// Makes this parser the parser of a collection item, whose parse
    /// belongs to the parse that shares `report`: meeting the nesting bound,
    /// it leaves the report to the item's builder (`ReportNestingBound`).
    void JoinNestingReport(std::shared_ptr<SNestingReport> report);
    /// Logs into `log`, unless it was reported already in the parse this
    /// parser belongs to, that the nesting bound was met: where (the file
    /// relative to the root folder, and the line), the bound, and what each
    /// kind of level weighs.
    void ReportNestingBound(Core::IMessageLog* log);

    // --- Content recording -------------------------------------------------------------

    /// Records the following elements, after definitions, variables and
    /// templates have been applied to them, instead of handling them, until
    /// `StopRecording`; what a recorded DEFINE or UNDEFINE holds only has its
    /// variables expanded, so that it defines the names as written. Nothing
    /// while a recording runs (recordings do not nest). `elementAttributes`
    /// is kept for `StopRecording` to give back.
    /// Ownership: `elementAttributes` stays the caller's.
    void StartRecording(Containers::CNamedAttributes* elementAttributes);
    /// Ends the recording and returns what was recorded, null when nothing
    /// was; `elementAttributes` (when given) receives the pointer kept by
    /// `StartRecording`, or null. Ownership: the caller owns the result.
    std::unique_ptr<IParsedTemplate> StopRecording(Containers::CNamedAttributes** elementAttributes);

    // --- File attributes -----------------------------------------------------------------
    // Paths resolve against the folder of the file given to `Parse`. Each
    // result is a new path, or null when no file was found; existence tests
    // are made once per path and parser.

    /// The path of the attribute `name` + `suffix` (suffix may be null) when
    /// present; else that of `name` with `insertion` inserted before its
    /// extension; else null. Nothing is tested on disk.
    std::unique_ptr<char[]> GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                             const char* suffix, const char* insertion);
    /// The path of the attribute named by all parts joined, when present.
    /// Otherwise the first existing file among variants: for image = knob.png
    /// and the parts "image", "_pushed", "_hover" the files knob_pushed_hover.png,
    /// knob_pushed.png and knob.png are tried in that order.
    std::unique_ptr<char[]> GetImageFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                                  const CNameParts& nameParts);
    /// As `GetImageFileAttribute` for a derived image: with image = knob.png,
    /// the parts "image", "_pushed" and the suffix part "_mask", the files
    /// knob_pushed_mask.png and knob_mask.png are tried.
    std::unique_ptr<char[]> GetDerivedImageFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                                         const CNameParts& nameParts, const CNameParts& suffixParts);

    // --- Elements -------------------------------------------------------------------------

    /// An element starts, from a file or played back. `attributes` receives
    /// definition defaults and expanded variables before handlers see it.
    bool OnElementStart(const char* name, Containers::INamedAttributes& attributes) override;
    /// The element started last ends.
    bool OnElementEnd(const char* name) override;
    /// Takes the children of a played element over into the recording that
    /// the element's own start began, when this parser would do nothing to
    /// them on the way but expand its variables and check the values'
    /// lengths (no definition or template names any of them outside a
    /// DEFINE or UNDEFINE; no root element, or one they met when they were
    /// recorded, or none of them is named like it): that is then done when
    /// the recording is
    /// played, and a recording played into the parse of each item of a
    /// collection is recorded once, not once per item and level of nesting.
    bool TakeRecordedChildren(const std::shared_ptr<const CTemplateNode>& element,
                              const CPlaybackReferences& references) override;
    /// True while a template that a played element opened waits to be
    /// played before that playback goes on.
    bool IsPlaybackHeld() const override { return m_HoldPlayback; }
    /// Plays a collection's `body` with `parameters` into this parser, from
    /// the handler of the collection's end, as the parse of one of its items
    /// plays it: with no definitions, templates or variables but those the
    /// body makes, which end with it, and adding `ParseNesting` levels; when
    /// that would pass the nesting bound, nothing but the bound's report and
    /// a failed parse (false).
    bool ReplayItem(IParsedTemplate& body, const Containers::IConstNamedAttributes& parameters);

    // --- The XML reader's callbacks ------------------------------------------------------

    void startElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qName) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override { m_Locator = locator; }
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    /// Every external entity and DTD reads as empty: a skin never makes the
    /// parser open another file or the network.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

private:
    /// What the start of an open element did, which its end undoes.
    enum class ERoute
    {
        Refused,
        RepeatBody,
        TemplateBody,
        Definition,
        Instance,
        Recorded,
        /// A DEFINE or UNDEFINE recorded: what it holds is recorded as
        /// written.
        RecordedDefinitions,
        Handled,
    };

    struct SOpenElement
    {
        ERoute route;
        std::string name;
        std::unique_ptr<IParsedTemplateInstance> instance;
    };

    /// A template playback that the parser steps itself: templates played
    /// inside a played template wait on this stack instead of running on
    /// the thread's, however deep they nest.
    struct SPlayback
    {
        std::unique_ptr<IParsedTemplateInstance> instance;
        /// The template whose instantiation starts; null for the rest of one
        /// resumed after its inner content.
        CTemplateRootNode* root;
        /// The instantiating element's name.
        std::string name;
    };

    /// The repetitions of a REPEAT's body: a playback the parser steps as
    /// it steps a template's (SkinParserKeywords.cpp).
    class CRepetitions;

    struct SLocalVariable
    {
        int depth;
        Core::CCharString name;
    };

    template <class Handler>
    using THandlers = TTextMap<std::unique_ptr<Handler>>;

    // Element steps (SkinParser.cpp).
    bool StartElement(const char* name, Containers::INamedAttributes& attributes);
    bool StartDefinedElement(const char* name, Containers::INamedAttributes& attributes);
    bool StartResolvedElement(const char* name, Containers::INamedAttributes& attributes);
    bool StartTemplateInstance(const char* name, CTemplateRootNode& instantiated,
                               Containers::INamedAttributes& attributes);
    /// Records an element inside a recorded DEFINE or UNDEFINE with its
    /// variables expanded.
    bool RecordDefinition(const char* name, Containers::INamedAttributes& attributes);
    static bool IsDefinitionsElement(const char* name);
    bool EndOpenElement(SOpenElement& element);
    /// Plays the newest playback: at once, with every playback it opens,
    /// when the parser is not stepping playbacks; else once the playback
    /// that opened it has been held.
    void Play();
    /// Steps the playbacks from the newest down to this one until it ends
    /// or suspends at its inner content.
    void RunPlaybacks();
    void EndPlayback(bool ended);
    /// Runs `work`, a handler, which the playback stepped now cannot be held
    /// for: a template it plays runs at once.
    template <class Work>
    bool RunHandler(Work&& work);
    /// Plays the newest playback, pushed by a handler: once the handler has
    /// returned when a playback the parser steps handed the handler its
    /// element, else at once.
    void PlayFromHandler();
    void PushOpenElement(ERoute route, const char* name,
                         std::unique_ptr<IParsedTemplateInstance> instance = nullptr);
    /// Ends the open elements above the first `count`, newest first.
    void CloseOpenElementsAbove(std::size_t count);
    bool PassesRootCheck(const char* name);
    /// Whether the elements played below `element` would pass this parser
    /// on their way to a recording with nothing done to them but the
    /// expansion of variables: no root check that could refuse one, no
    /// definition or template that names one.
    bool PassesUnchanged(const CTemplateNode& element) const;
    /// Charges the budget and checks the nesting.
    bool IsWithinBounds();
    /// Notes that the nesting bound was met, and reports it unless the
    /// parser builds a collection item.
    void MeetNestingBound();
    /// False, the error logged once per parse, when a value of `attributes`
    /// is longer than `MaxAttributeLength`.
    bool HasShortValues(const char* name, const Containers::IConstNamedAttributes& attributes);
    bool IsShortEnough(const char* name, std::size_t longest);
    /// True while playing back or reading an included file: the work then
    /// counts against the budget.
    bool IsBudgeted() const;
    /// Takes `cost` from the replay budget; false, the error logged once per
    /// parse, when less than that is left.
    bool ChargeReplay(int cost);
    /// Expands the variables in `attributes`, then checks the lengths as
    /// `HasShortValues` does.
    bool ExpandVariables(const char* name, Containers::INamedAttributes& attributes);
    void CloseLocalVariableScopes();
    /// Logs the error "Line <n>: " + pieces, once per parse for each flag.
    void LogOnce(bool& logged, std::initializer_list<const char*> pieces);
    void LogFileMessage(int level, const char* prefix, const xercesc::SAXParseException& exception);
    CStartHandler* FindStartHandler(const char* name) const;
    CEndHandler* FindEndHandler(const char* name) const;

    // Files (SkinParser.cpp).
    bool FileExists(const char* path);
    bool IsIncludeAllowed(const char* path);
    bool ReadFile(const char* path);

    // Keyword handlers (SkinParserKeywords.cpp).
    bool OpenInclude(const Containers::IConstNamedAttributes& attributes);
    bool OpenIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool OpenDefine(const Containers::IConstNamedAttributes& attributes);
    bool CloseDefine();
    bool OpenUndefine(const Containers::IConstNamedAttributes& attributes);
    bool CloseUndefine();
    bool OpenTemplate(const Containers::IConstNamedAttributes& attributes);
    bool CloseTemplate();
    bool OpenVariable(const Containers::IConstNamedAttributes& attributes);
    /// Sets the variable of a VARIABLE or LOCAL_VARIABLE `element`.
    bool DefineVariable(const char* element, const Containers::IConstNamedAttributes& attributes);
    bool OpenLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool OpenRepeat(const Containers::IConstNamedAttributes& attributes);
    bool CloseRepeat();
    bool OpenScript(const Containers::IConstNamedAttributes& attributes);
    bool EvaluateFormula(const Containers::IConstNamedAttributes& attributes, const char* name, int& value);
    void ResetRepeat();

    // File attributes (SkinParserFileAttributes.cpp).
    std::unique_ptr<char[]> GetPath(const Containers::IConstNamedAttributes& attributes, const char* name) const;
    std::unique_ptr<char[]> FindExistingFile(const Containers::IConstNamedAttributes& attributes,
                                             const CNameParts& parts);

    TTextMap<bool> m_FileExists;
    THandlers<CStartHandler> m_StartHandlers;
    THandlers<CEndHandler> m_EndHandlers;
    Core::IMessageLog* m_Log;
    bool m_ParseSucceeded = true;
    Core::CCharString m_CurrentElementName;
    bool m_RootSeen = false;
    CDefineParser m_Definitions;
    CTemplateParser m_Templates;
    CTemplateParser m_RepeatBody;
    int m_RepeatCount = 0;
    int m_RepeatStart = 0;
    Core::CCharString m_RepeatIndexList;
    Core::CCharString m_RepeatIndexName;
    bool m_RecordingRepeat = false;
    std::unique_ptr<CTemplateParser> m_Recorder;
    /// The DEFINE and UNDEFINE elements open in the recording.
    int m_RecordedDefinitions = 0;
    /// The open elements when the recording began.
    std::size_t m_RecordingStart = 0;
    Containers::CNamedAttributes* m_RecordedElementAttributes = nullptr;
    bool m_InDefine = false;
    bool m_InUndefine = false;
    bool m_InTemplate = false;
    const xercesc::Locator* m_Locator = nullptr;
    Containers::CNamedAttributes m_Variables;
    Core::CCharString m_RootElementName;
    Core::CCharString m_CurrentFile;
    Core::CCharString m_RootFolder;
    std::set<Core::CCharString> m_IncludedOnceFiles;
    std::vector<SOpenElement> m_OpenElements;
    std::vector<SLocalVariable> m_LocalVariableScopes;
    std::vector<Core::CCharString> m_OpenFiles;
    int m_ElementDepth = 0;
    int m_ReplayDepth = 0;
    /// The levels that the playbacks running on the thread's stack add.
    int m_PlaybackNesting = 0;
    std::vector<SPlayback> m_Playbacks;
    /// A playback that the parser steps is running, and no handler.
    bool m_CanHoldPlayback = false;
    bool m_HoldPlayback = false;
    /// The handler running was handed its element by a playback the parser
    /// steps, which may be held for what the handler plays.
    bool m_HandlerMayHold = false;
    int m_OuterNesting = 0;
    int m_OuterLine = 0;
    int m_LastLineRead = 0;
    const int m_ReplayBudget;
    int m_ReplaysLeft;
    bool m_ReplayBudgetReported = false;
    bool m_MetNestingBound = false;
    std::shared_ptr<SNestingReport> m_NestingReport = std::make_shared<SNestingReport>();
    bool m_JoinedNestingReport = false;
    bool m_LengthReported = false;
    std::set<Core::CCharString> m_RecursionReported;
    CPublicState m_PublicState{*this};
    std::optional<CXMLPlatformUse> m_XMLPlatform;
    std::optional<CClassicLocaleScope> m_ClassicLocale;
};

} // namespace Orvex::SkinEngine
