/*
 * Turns the elements of a model file into the objects and links of a skin model, through handlers
 * registered with a parser. An optional first pass only records the identifiers that links,
 * formulas, lists and flagged objects refer to; the second pass builds the objects. Both share one
 * parser, so each clears the handlers and registers its own set. What must wait for other objects
 * is queued, and a closing MODEL turns the queues into a waiting section. Waiting sections are
 * linked when the outermost MODEL closes or, in a factory with a parent model, whenever one
 * closes.
 */
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include "Orvex/Core/CharStringTokenizer.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/FormulaElement.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/StoppedChanges.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvex::SkinEngine {

namespace {

/// A value between single quotes is a literal, not an identifier.
bool IsQuotedLiteral(const char* text)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one,
    // while two quotes make an empty literal. Null counts as no literal.
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

constexpr std::string_view RefreshTimeSuffix = "_refresh_time";

/// Whether `name` is that of an object's own refresh time attribute.
bool IsOwnRefreshTime(std::string_view name)
{
    // The size must be strictly greater, so that at least one character is left for the object's
    // id: "level_refresh_time" qualifies and names "level", while "_refresh_time" alone does not.
    return name.size() > RefreshTimeSuffix.size() &&
           name.substr(name.size() - RefreshTimeSuffix.size()) == RefreshTimeSuffix;
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, CSkinModel* model,
                                     CSkinModel* parentModel)
    : m_Log(log), m_Parser(parser), m_Model(model), m_ParentModel(parentModel)
{
    // Registering here lets a parser that is driven without ParseModel find the handlers in place.
    // The parser is dereferenced at once and must not be null.
    RegisterParseHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Reset();
}

void CSkinModelFactory::SetParentModel(CSkinModel* parentModel)
{
    m_ParentModel = parentModel;
}

ISkinDynamicObjectsDictionary* CSkinModelFactory::GetDictionary() const
{
    // With a parent model, names are resolved in the parent's dictionary, not in this model's own.
    // That is why BuildCollections first copies this model's objects into the parent's: the names
    // of its own section would not be found there otherwise.
    return &(m_ParentModel != nullptr ? m_ParentModel : m_Model)->GetObjectsDictionary();
}

ISkinModelExposure& CSkinModelFactory::GetExposure() const
{
    return (m_ParentModel != nullptr ? m_ParentModel : m_Model)->GetExposure();
}

void CSkinModelFactory::Log(int level, std::initializer_list<const char*> pieces) const
{
    LogMessage(m_Log, level, pieces);
}

void CSkinModelFactory::SetStart(const char* element, CStart handler)
{
    using CCommand = Core::TArgReturnCommand<CSkinModelFactory, bool, const CAttributes&>;
    // The command holds a bare pointer to this factory, so the parser must not dispatch elements
    // to it after the factory is gone.
    m_Parser->SetElementStartHandler(element, std::make_unique<CCommand>(this, handler));
}

void CSkinModelFactory::SetEnd(const char* element, CEnd handler)
{
    using CCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
    m_Parser->SetElementEndHandler(element, std::make_unique<CCommand>(this, handler));
}

// Handles only elements that can make an identifier used. An object's own id is recorded here only
// when it is flagged persistent or exposed; otherwise it counts as used only if something else,
// such as a link or a formula, names it.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    for (const char* link :
         {"PARAM_LINK", "PARAM_TO_STRING_LINK", "CURVE_LINK", "STRING_LINK", "PARAM_ANIMATED_LINK"})
        SetStart(link, &CSkinModelFactory::PreParseLink);
    for (const char* link : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
        SetStart(link, &CSkinModelFactory::PreParseMultiLink);
    SetStart("PARAM_CONNECTION", &CSkinModelFactory::PreParseParamConnection);
    for (const char* object : {"PARAM", "CURVE", "STRING"})
        SetStart(object, &CSkinModelFactory::PreParseObject);
    SetStart("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::PreParseFunctionInvokeAction);
    SetStart("PARAM_ANIMATOR", &CSkinModelFactory::PreParseOverTimeObject);
    SetStart("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseOverTimeObject);
    SetStart("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
    SetStart("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseSurfaceFromCurveOverTime);
    SetStart("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
    SetStart("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
    SetStart("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
    SetStart("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
    for (const char* list : {"PERSISTENT_PARAMS", "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS"})
        SetStart(list, &CSkinModelFactory::PreParseObjectList);
    SetStart("COLLECTION", &CSkinModelFactory::PreParseOpenCollection);
    SetEnd("COLLECTION", &CSkinModelFactory::PreParseCloseCollection);
    SetStart("FOREACH", &CSkinModelFactory::PreParseOpenForEach);
    SetEnd("FOREACH", &CSkinModelFactory::PreParseCloseForEach);
}

void CSkinModelFactory::RegisterParseHandlers()
{
    SetStart("MODEL", &CSkinModelFactory::OpenModel);
    SetEnd("MODEL", &CSkinModelFactory::CloseModel);
    SetStart("PARAM_LINK", &CSkinModelFactory::OpenParamLink);
    SetStart("PARAM_TO_STRING_LINK", &CSkinModelFactory::OpenParamToStringLink);
    SetStart("PARAM_MULTI_LINK", &CSkinModelFactory::OpenParamMultiLink);
    SetStart("PARAM_CONNECTION", &CSkinModelFactory::OpenParamConnection);
    SetStart("CURVE_LINK", &CSkinModelFactory::OpenCurveLink);
    SetStart("CURVE_MULTI_LINK", &CSkinModelFactory::OpenCurveMultiLink);
    SetStart("STRING_LINK", &CSkinModelFactory::OpenStringLink);
    SetStart("STRING_MULTI_LINK", &CSkinModelFactory::OpenStringMultiLink);
    SetStart("PARAM_ANIMATED_LINK", &CSkinModelFactory::OpenParamAnimatedLink);
    SetStart("PARAM", &CSkinModelFactory::OpenParam);
    SetStart("FORMULA_PARAM", &CSkinModelFactory::OpenFormulaParam);
    SetStart("PARAM_ANIMATOR", &CSkinModelFactory::OpenParamAnimator);
    SetStart("CURVE", &CSkinModelFactory::OpenCurve);
    SetStart("FORMULA_CURVE", &CSkinModelFactory::OpenFormulaCurve);
    SetStart("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OpenCurveFromParamOverTime);
    SetStart("CURVE_VALUE_PARAM", &CSkinModelFactory::OpenCurveValueParam);
    SetStart("FORMULA_SURFACE", &CSkinModelFactory::OpenFormulaSurface);
    SetStart("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OpenSurfaceFromCurveOverTime);
    SetStart("SURFACE_VALUE_PARAM", &CSkinModelFactory::OpenSurfaceValueParam);
    SetStart("STRING", &CSkinModelFactory::OpenString);
    SetStart("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::OpenFunctionInvokeAction);
    SetStart("PERSISTENT_PARAMS", &CSkinModelFactory::OpenPersistentObjects);
    SetStart("PERSISTENT_OBJECTS", &CSkinModelFactory::OpenPersistentObjects);
    SetStart("EXPOSED_OBJECTS", &CSkinModelFactory::OpenExposedObjects);
    SetStart("COLLECTION", &CSkinModelFactory::OpenCollection);
    SetEnd("COLLECTION", &CSkinModelFactory::CloseCollection);
    SetStart("FOREACH", &CSkinModelFactory::OpenForEach);
    SetEnd("FOREACH", &CSkinModelFactory::CloseForEach);
}

bool CSkinModelFactory::PreParseModel(const char* path)
{
    m_Parser->ClearElementHandlers();
    m_Parser->SetRootElement("MODEL");
    Log(Core::IMessageLog::Information, {"Pre-Parsing the model..."});
    RegisterPreParseHandlers();
    InitParserVariables();
    // The variables are set before each of the two parses, so both see the same values. The flag
    // is kept only for a successful pass and falls back to false when a section closes.
    m_PreParsed = m_Parser->Parse(path);
    return m_PreParsed;
}

bool CSkinModelFactory::ParseModel(const char* path, bool preParse)
{
    if (m_PreParsed || !preParse)
        GetExposure().AddUsedId("*");
    else if (!PreParseModel(path))
    {
        Log(Core::IMessageLog::Error, {"Fatal error: model parsing failed"});
        return false;
    }
    Log(Core::IMessageLog::Information, {"Parsing the model..."});
    // After a pre-parse the parser still holds the recording handlers under the same element
    // names, so they must be cleared before the building ones are registered.
    m_Parser->ClearElementHandlers();
    m_Parser->SetRootElement("MODEL");
    RegisterParseHandlers();
    InitParserVariables();
    if (!m_Parser->Parse(path))
    {
        Log(Core::IMessageLog::Error, {"Fatal error: model parsing failed"});
        return false;
    }
    return true;
}

void CSkinModelFactory::InitParserVariables()
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_Variables.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(m_Variables.CreateValuesIterator());
    // Names and values come from two separate iterators that must advance in step; the loop ends
    // with the shorter one.
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        m_Parser->SetVariable(names->GetValue(), values->GetValue());
}

void CSkinModelFactory::Reset()
{
    // Goes further than ForgetSection, which also runs when sections have been linked: it drops
    // the closed sections still waiting, the nesting count and the baseline for reporting stopped
    // changes as well.
    ForgetSection();
    m_WaitingSections.Clear();
    m_OpenModels = 0;
    m_HasCollections = false;
    m_CountsWritten = false;
    m_Untold.reset();
}

void CSkinModelFactory::ForgetSection()
{
    m_PersistentIds.Clear();
    m_ExposedIds.Clear();
    m_PreParsed = false;
    m_PreLinkCommands.clear();
    m_CollectionCountCommands.clear();
    m_WaitingSections.ForgetUnclosed();
}

// Opens one section and may be entered again for a MODEL nested in another, which the open count
// keeps track of. Refresh times are applied to objects already in the dictionary at this moment.
bool CSkinModelFactory::OpenModel(const CAttributes& attributes)
{
    ++m_OpenModels;
    const int modelRefreshTime = Containers::GetIntAttribute(attributes, "refresh_time_ms", -1);
    // An object's own attribute wins over the time of the whole model, and -1 stands for a missing
    // one. With refresh_time_ms at 50 and level_refresh_time at 20, "level" gets 20 and the other
    // refreshing objects get 50; with neither given, the object keeps its time.
    const auto setRefreshTime = [&](const char* id, Core::IRefreshTime& object) {
        const std::string name = std::string(id) + "_refresh_time";
        const int ownRefreshTime = Containers::GetIntAttribute(attributes, name.c_str(), -1);
        if (ownRefreshTime != -1)
            object.SetRefreshTime(ownRefreshTime);
        else if (modelRefreshTime != -1)
            object.SetRefreshTime(modelRefreshTime);
    };
    // A skin of many sections costs each section the objects it can reach:
    // with a time for the whole model, the few of the model that refresh
    // themselves (listed as they come and go), else those it names. Those
    // are what the host publishes into the model, never a collection item's,
    // so items that the sections waiting will make miss no time set here.
    CDynamicObjectsDictionary& objects = m_Model->GetObjectsDictionary();
    if (modelRefreshTime != -1)
    {
        // Made on the first section that sets a time for the whole model, then kept for later
        // sections.
        if (m_RefreshTimeObjects == nullptr)
            m_RefreshTimeObjects = std::make_unique<CRefreshTimeObjects>(objects);
        m_RefreshTimeObjects->ForEach(setRefreshTime);
    }
    else
    {
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
        for (names->Begin(); !names->IsEnd(); names->Next())
        {
            const std::string_view name = names->GetValue();
            if (!IsOwnRefreshTime(name))
                continue;
            // The shortened view does not end with a null character, so the id is copied into a
            // string before it is passed on as a C string.
            const std::string id(name.substr(0, name.size() - RefreshTimeSuffix.size()));
            if (Core::IRefreshTime* object = CRefreshTimeObjects::RefreshTimeOf(objects.Get(id.c_str())))
                setRefreshTime(id.c_str(), *object);
        }
    }
    m_Model->SetName(attributes.GetValue("id"));
    // Any bit of the usage mask is enough, so recording only "alive.min" also brings the
    // parameter. A model with a parent does not add one of its own.
    if (m_ParentModel == nullptr && GetExposure().GetParamUsage("alive") != 0)
        AddAliveParam();
    return true;
}

// Closes a section and either leaves it waiting or links everything that waits. For MODEL A
// holding MODEL B, without a parent model, the open count goes 1, 2, then 1 when B closes, which
// waits; when A closes it reaches 0 and both are linked together.
bool CSkinModelFactory::CloseModel()
{
    m_OpenModels = std::max(0, m_OpenModels - 1);
    // The id lists and command queues pass to the waiting section and are then emptied, so that
    // the enclosing MODEL, which may go on adding to them, does not hand over the same entries
    // again.
    m_WaitingSections.Close(m_PersistentIds, m_ExposedIds, std::move(m_PreLinkCommands),
                            std::move(m_CollectionCountCommands));
    m_PersistentIds.Clear();
    m_ExposedIds.Clear();
    m_PreLinkCommands.clear();
    m_CollectionCountCommands.clear();
    if (MayWaitForEnclosingModel())
    {
        // The enclosing MODEL is still open, so only names that can no longer appear are to fail
        // now; LinkingMayBringNames tells whether linking could still bring some in.
        m_PreParsed = false;
        return m_WaitingSections.FailUnresolvedNow(*GetDictionary(), LinkingMayBringNames());
    }
    const bool result = LinkWaitingSectionsNow();
    // A skin tells what its sections stop once, when it closes.
    if (m_OpenModels == 0)
    {
        // The baseline dereferenced here was set by LinkWaitingSectionsNow just above, so it must
        // not be dropped between the two. Resetting it afterwards makes the next outermost MODEL
        // start from a fresh one.
        WarnOfStoppedChanges(Propagation().Reach(), *m_Untold);
        m_Untold.reset();
    }
    // The MODEL elements still open, and what they hold, go on.
    ForgetSection();
    return result;
}

bool CSkinModelFactory::LinkWaitingSectionsNow()
{
    // Only the steps this model's own links stop are its to report; those
    // of an earlier section inside the same model wait to be told with it.
    if (!m_Untold)
    {
        // Taking the stopped steps and ignoring the result discards those counted before this
        // link, and the current reach becomes the baseline that WarnOfStoppedChanges compares
        // against. An existing baseline is left alone, so stops from earlier sections inside the
        // same MODEL still get told.
        DataModel::CPropagationStep::TakeStopped();
        m_Untold = Propagation().Reach();
    }
    // This check comes before linking, which can itself add the names of collection items to the
    // dictionary.
    m_WaitingSections.FailNamesDeclaredSinceClose(*GetDictionary());
    return m_WaitingSections.LinkAll(*this);
}

bool CSkinModelFactory::MayWaitForEnclosingModel() const
{
    // A model with a parent never waits, even inside another MODEL: its sections are linked at
    // each close.
    return m_OpenModels != 0 && m_ParentModel == nullptr;
}

bool CSkinModelFactory::LinkingMayBringNames() const
{
    // Only collection items come into the dictionary while sections link:
    // those of the collections that waiting sections build, and those a
    // count makes or drops when a link writes it.
    return m_HasCollections && (m_CountsWritten || m_WaitingSections.BuildCollections());
}

// Makes the section's collections before its links are joined. A failure does not stop the work:
// the remaining objects and pre-link commands are still handled, and the result only remembers
// that something failed.
bool CSkinModelFactory::BuildCollections(CWaitingModelSections::SSection& section)
{
    bool result = true;
    if (m_ParentModel != nullptr)
    {
        CDynamicObjectsDictionary& objects = m_Model->GetObjectsDictionary();
        // All ids are copied out before the first Add, so that no dictionary changes while the
        // iterator is in use.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(objects.NewIdsIterator());
        std::vector<std::string> names;
        for (ids->Begin(); !ids->IsEnd(); ids->Next())
            names.emplace_back(ids->GetValue());
        for (const std::string& name : names)
            result =
                m_ParentModel->GetObjectsDictionary().Add(name.c_str(), objects.Get(name.c_str()), false) && result;
    }

    Log(Core::IMessageLog::Information, {"Pre-Linking objects (managing dynamic collections)..."});
    // A command may build collection items, whose nested factories never
    // touch this factory's queues: the queues are taken before they run.
    auto preLink = std::move(section.preLinkCommands);
    // Execute stands left of the && so that each command runs even after an earlier one has
    // failed; swapping the operands would skip the rest.
    for (const auto& command : preLink)
        result = command->Execute() && result;
    preLink.clear();

    Log(Core::IMessageLog::Information, {"Setting up collections count..."});
    auto counts = std::move(section.collectionCountCommands);
    // Counts are written only after every pre-link command has run, and they have no influence on
    // the result.
    for (const auto& command : counts)
        command->Execute();
    counts.clear();
    return result;
}

void CSkinModelFactory::JoinDeclarations()
{
    Log(Core::IMessageLog::Information, {"Linking objects..."});
    Propagation().Order(*GetDictionary(), Propagation().StepBound());
    // The links are collected after Order has run over the declarations. Only a trigger bound has
    // wording of its own; any other judgement is described as the link's moves.
    for (const CDeclaredPropagation::SLinkHearingEnds& link : Propagation().TakeLinksHearingEnds())
        Log(Core::IMessageLog::Warning,
            {"The link ", link.link.c_str(), " judges what it hears by ",
             link.judgement == CDeclaredPropagation::EOrderJudgement::Bound ? "a trigger bound" : "its moves",
             ", on changes too long to pass it every value: it hears "
             "the values each change ends with and may miss those in between."});
}

void CSkinModelFactory::FinishLinking()
{
    Log(Core::IMessageLog::Information, {"Cleaning..."});
    m_Model->SetEnabled(true);
}

void CSkinModelFactory::StoreObjectsInformation(const CWaitingModelSections::SSection& section)
{
    Log(Core::IMessageLog::Information, {"Storing objects information..."});
    // The position of a token in the ";" list is also its index in the flags taken when the
    // section closed, so both must keep the same order. For "a;b;c" with the flags false and true,
    // "b" is treated as missing, and "c", past the end of the flags, as present.
    const auto forEach = [](const CWaitingModelSections::SIdList& list, const auto& store) {
        Core::CCharStringTokenizer listed(list.ids, ';');
        std::size_t place = 0;
        for (listed.First(); !listed.IsEnd(); listed.Next(), ++place)
        {
            const bool missing = place < list.missingAtClose.size() && list.missingAtClose[place];
            store(listed.GetToken().GetString(), missing);
        }
    };
    forEach(section.persistentIds, [this](const char* id, bool missing) {
        // The tests run left to right: an id missing at the close is refused without asking either
        // model, and the parent is asked only once this model has accepted. A refusal gives a
        // warning and does not fail the parse.
        const bool made = !missing && m_Model->MakePersistent(id, true) &&
                          (m_ParentModel == nullptr || m_ParentModel->MakePersistent(id, true));
        if (!made)
            Log(Core::IMessageLog::Warning,
                {id, ": cannot make object persistent (already persistent or unknown object)."});
    });
    forEach(section.exposedIds, [this](const char* id, bool missing) {
        if (missing || !m_Model->ExposeObject(id))
            Log(Core::IMessageLog::Warning, {id, ": cannot expose object (already exposed or unknown object)."});
    });
}

void CSkinModelFactory::Queue(IDeferredConnection* command)
{
    m_WaitingSections.Queue(command);
}

void CSkinModelFactory::WarnOfStoppedChanges(const DataModel::SPropagationReach& reach,
                                             const DataModel::SPropagationReach& told)
{
    using DataModel::CPropagationStep;
    // Counts a bound only when it was crossed since the baseline. With a bound of 64, going from
    // 60 to 70 gives 1, while going from 66 to 70 gives 0, as the crossing happened before the
    // baseline was taken.
    const auto passes = [](int reached, int reachedBefore, int bound) {
        return reached > bound && reachedBefore <= bound ? 1 : 0;
    };
    DataModel::SStoppedSteps ways = CPropagationStep::TakeStopped();
    ways.tooDeep += passes(reach.depth, told.depth, CPropagationStep::MaxDepth);
    ways.gestureTooDeep += passes(reach.gestureDepth, told.gestureDepth, CPropagationStep::MaxDepth);
    ways.pastBudget += passes(reach.steps, told.steps, CPropagationStep::MaxSteps);
    LogStoppedChanges(m_Log, ways);
}

void CSkinModelFactory::DeclareOrderSensitivity(CDeclaredPropagation::Declaration declaration,
                                                const CAttributes& attributes,
                                                std::initializer_list<const char*> settings)
{
    std::vector<std::string> published;
    // Collects the names of those settings that GetPropertyName finds a property for; a single one
    // is enough to decide the judgement below.
    for (const char* setting : settings)
    {
        Core::CCharString name;
        std::uint32_t usage = 0;
        if (GetPropertyName(attributes, setting, name, usage))
            published.emplace_back(name.GetString());
    }
    using EOrderJudgement = CDeclaredPropagation::EOrderJudgement;
    const bool bound =
        attributes.GetValue("trigger_min") != nullptr || attributes.GetValue("trigger_max") != nullptr;
    const bool moves = Containers::IsAttributeEqual(attributes, "mode", "diff") ||
                       Containers::IsAttributeEqual(attributes, "trigger_condition", "modify");
    // Makes at most one declaration, the first that applies: published settings, then a trigger
    // bound, then moves. With trigger_min and mode="diff" both given and no setting published, the
    // judgement is Bound. In the last two cases the list of names is empty.
    if (!published.empty())
        Propagation().AddOrderSensitive(declaration, EOrderJudgement::Setting, published);
    else if (bound)
        Propagation().AddOrderSensitive(declaration, EOrderJudgement::Bound, published);
    else if (moves)
        Propagation().AddOrderSensitive(declaration, EOrderJudgement::Moves, published);
}

void CSkinModelFactory::ExposeAttributeId(const CAttributes& attributes, const char* name)
{
    // The test keeps a missing attribute from being recorded, since AddUsedId would take null as
    // the empty identifier.
    if (const char* id = attributes.GetValue(name))
        GetExposure().AddUsedId(id);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    AppendId(m_PersistentIds, id);
}

void CSkinModelFactory::AppendId(Core::CCharString& ids, const char* id)
{
    // Builds the list that StoreObjectsInformation later splits again: "a" followed by "b" gives
    // "a;b". An id that itself contains ";" would come back as two.
    if (ids.GetLength() != 0)
        ids.Append(";");
    ids.Append(id);
}

void CSkinModelFactory::ReadFlags(const CAttributes& attributes, const char* id)
{
    if (Containers::IsAttributeEqual(attributes, "persistent", "true"))
        AppendId(m_PersistentIds, id);
    if (Containers::IsAttributeEqual(attributes, "exposed", "true"))
        AppendId(m_ExposedIds, id);
}

void CSkinModelFactory::ExposeIdList(const char* ids)
{
    if (ids == nullptr || *ids == '\0')
        return;
    Core::CCharString list(ids);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        GetExposure().AddUsedId(tokens.GetToken().GetString());
}

void CSkinModelFactory::ExposeFlaggedId(const CAttributes& attributes)
{
    // An object flagged persistent or exposed counts as used even when no link names it; otherwise
    // the second pass could leave it out and StoreObjectsInformation would then find nothing to
    // mark. ReadFlags reads the same two attributes to fill the lists.
    if (Containers::IsAttributeEqual(attributes, "persistent", "true") ||
        Containers::IsAttributeEqual(attributes, "exposed", "true"))
        ExposeAttributeId(attributes, "id");
}

bool CSkinModelFactory::PreParseLink(const CAttributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    // A link whose ids cannot be read records nothing and does not fail the pre-parse.
    if (ReadLinkIds(attributes, from, to))
    {
        GetExposure().AddUsedId(from.GetString());
        GetExposure().AddUsedId(to.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseMultiLink(const CAttributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkIds(attributes, from, to))
    {
        // Either side may name several objects, so "a;b" records "a" and "b" separately and not as
        // one identifier.
        ExposeIdList(from.GetString());
        ExposeIdList(to.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseParamConnection(const CAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (ReadConnectionIds(attributes, id1, id2))
    {
        GetExposure().AddUsedId(id1.GetString());
        GetExposure().AddUsedId(id2.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseObject(const CAttributes& attributes)
{
    ExposeFlaggedId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseFunctionInvokeAction(const CAttributes& attributes)
{
    const char* url = attributes.GetValue("arg_url");
    // An unquoted arg_url names an object that supplies the address and must therefore be
    // recorded; a value in single quotes is the text itself and refers to nothing.
    if (Containers::IsAttributeEqual(attributes, "function", "OpenUrl") && url != nullptr && !IsQuotedLiteral(url))
        GetExposure().AddUsedId(url);
    return true;
}

bool CSkinModelFactory::PreParseOverTimeObject(const CAttributes& attributes)
{
    ExposeAttributeId(attributes, "param_id");
    ExposeFlaggedId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseCurveValueParam(const CAttributes& attributes)
{
    ExposeAttributeId(attributes, "curve_id");
    ExposeAttributeId(attributes, "x_param_id");
    ExposeFlaggedId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseSurfaceFromCurveOverTime(const CAttributes& attributes)
{
    ExposeAttributeId(attributes, "curve_id");
    ExposeFlaggedId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const CAttributes& attributes)
{
    ExposeAttributeId(attributes, "surface_id");
    ExposeAttributeId(attributes, "x_param_id");
    ExposeAttributeId(attributes, "y_param_id");
    ExposeFlaggedId(attributes);
    return true;
}

// Records the inputs of a formula by building the function once and asking it for its placeholder
// names; the function is then thrown away. An element without an id is not built and does not
// fail. A formula that cannot be built is logged with the reason and makes the handler return
// false.
template <class TFormula>
bool CSkinModelFactory::PreParseFormula(const CAttributes& attributes)
{
    using CElement = TFormulaElement<TFormula>;
    bool result = true;
    const char* id = ReadTextAttribute(attributes, "id");
    if (*id != '\0')
    {
        CoreUtilities::CMemMessageLog why;
        // The call inside decltype is not evaluated and only supplies the type, which differs
        // between parameter, curve and surface formulas, so the function is built once.
        std::unique_ptr<std::remove_pointer_t<decltype(CElement::Build(attributes))>> function(
            CElement::Build(attributes, &why));
        result = function != nullptr;
        if (result)
        {
            for (const std::string& name : GetPlaceholderNames(*function))
                GetExposure().AddUsedId(name.c_str());
        }
        else
            LogInvalidFormula(CElement::Element, CElement::Kind, id, ReadTextAttribute(attributes, "formula"), why);
    }
    ExposeFlaggedId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaParam(const CAttributes& attributes)
{
    return PreParseFormula<DataModel::Objects::CFormulaParam>(attributes);
}

bool CSkinModelFactory::PreParseFormulaCurve(const CAttributes& attributes)
{
    return PreParseFormula<DataModel::Objects::CFormulaCurve>(attributes);
}

bool CSkinModelFactory::PreParseFormulaSurface(const CAttributes& attributes)
{
    return PreParseFormula<DataModel::Objects::CFormulaSurface>(attributes);
}

bool CSkinModelFactory::PreParseObjectList(const CAttributes& attributes)
{
    // Both attributes are read for all three list elements; one that is missing arrives as null
    // and ExposeIdList passes over it.
    ExposeIdList(attributes.GetValue("object_ids"));
    ExposeIdList(attributes.GetValue("param_ids"));
    return true;
}

bool CSkinModelFactory::PreParseOpenCollection(const CAttributes& attributes)
{
    // The end handler receives no attributes, so a copy goes along with the recording and
    // PreParseCloseRecorded reads it when the element closes. The recorded body is not examined
    // until then.
    m_Parser->StartRecording(new Containers::CNamedAttributes(attributes));
    return true;
}

bool CSkinModelFactory::PreParseOpenForEach(const CAttributes& attributes)
{
    return PreParseOpenCollection(attributes);
}

bool CSkinModelFactory::PreParseCloseCollection()
{
    return PreParseCloseRecorded(false);
}

bool CSkinModelFactory::PreParseCloseForEach()
{
    return PreParseCloseRecorded(true);
}

// Plays the body of a COLLECTION or FOREACH once, for all its items together, because the
// pre-parse does not build the items. Without a recorded body or attributes there is nothing to
// play, and this is no failure.
bool CSkinModelFactory::PreParseCloseRecorded(bool forEach)
{
    Containers::CNamedAttributes* recorded = nullptr;
    std::unique_ptr<IParsedTemplate> body = m_Parser->StopRecording(&recorded);
    std::unique_ptr<Containers::CNamedAttributes> attributes(recorded);
    if (body == nullptr || attributes == nullptr)
        return true;
    const char* itemName = attributes->GetValue("item_name");
    const std::string item = itemName != nullptr ? itemName : "item_id";
    Containers::CNamedAttributes variables;
    // For the id "voices" the item variable becomes "voices[*]". An identifier in the body that is
    // made from it then contains "*", so it is recorded as a pattern covering the items, however
    // many there turn out to be.
    variables.SetValue(item.c_str(), (std::string(ReadTextAttribute(*attributes, "id")) + "[*]").c_str());
    if (forEach)
    {
        // Gives each source collection a variable of its own. With collection_id "osc;lfo" and the
        // default item name, "osc_item_id" becomes "osc[*]" and "lfo_item_id" becomes "lfo[*]", so
        // what the body takes from the sources is recorded as patterns too.
        Core::CCharString sources(ReadTextAttribute(*attributes, "collection_id"));
        Core::CCharStringTokenizer tokens(sources, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        {
            const std::string source = tokens.GetToken().GetString();
            std::string name = source;
            name.append("_").append(item);
            variables.SetValue(name.c_str(), (source + "[*]").c_str());
        }
    }
    // Played on the stack of the collection's end, as each item's parse
    // will be: nested collections weigh as nested items.
    m_Parser->ReplayItem(*body, variables);
    return true;
}

} // namespace Orvex::SkinEngine
