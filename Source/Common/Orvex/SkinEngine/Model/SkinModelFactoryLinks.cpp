/*
 * Builds the link and connection elements: each handler creates an object, gives it to the model,
 * declares which identifiers it reads and writes, and queues the binding of its ends by name.
 * Nothing is bound while the element is read, because the named objects may not exist yet. A
 * removal watch per link unbinds an end whose object leaves the dictionary and holds the commands
 * to bind it again. Single links share OpenSingleLink and multi links share InitMultiLink, while
 * the two-way parameter connection has its own sequence. Handlers then read the options of their
 * kind and publish the link's settings as parameters.
 */
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include "Orvex/Core/CharStringTokenizer.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/Objects/CaptureCurveLink.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orvex/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orvex/DataModel/Objects/CaptureStringLink.h"
#include "Orvex/DataModel/Objects/CombineFunctions.h"
#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/SkinEngine/Model/ParamAttributeCodes.h"
#include "Orvex/SkinEngine/Model/RemovalWatch.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/UnbindingLinks.h"
#include "Orvex/SkinEngine/Parser/InvalidFormulaMessage.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

using CParamLink = TUnbindingLink<CCaptureParamLink>;
using CParamToStringLink = TUnbindingLink<CCaptureParamToStringLink>;
using CCurveLink = TUnbindingLink<CCaptureCurveLink>;
using CStringLink = TUnbindingLink<CCaptureStringLink>;
using CParamTimeLink = TUnbindingLink<CCaptureParamTimeLink>;
using CParamMultiLink = TUnbindingMultiLink<CMultipleCaptureParamLink>;
using CCurveMultiLink = TUnbindingMultiLink<CMultipleCaptureCurveLink>;
using CStringMultiLink = TUnbindingMultiLink<CMultipleCaptureStringLink>;

/// The n-ary operation named by "mux_function", or null for any other text.
std::unique_ptr<CMultipleCaptureCurveLink::Operation> ParseCurveMuxFunction(
    const Containers::IConstNamedAttributes& attributes)
{
    // The comparison is exact, so "sum" or "+ " matches nothing. The null result makes
    // OpenCurveMultiLink leave the link's operation as it was constructed.
    const char* name = ReadTextAttribute(attributes, "mux_function");
    if (std::strcmp(name, "+") == 0)
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>();
    if (std::strcmp(name, "-") == 0)
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>>();
    if (std::strcmp(name, "/") == 0)
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Division>>();
    if (std::strcmp(name, "*") == 0)
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>>();
    return nullptr;
}

} // namespace

// The ids are moved into the watch, which the check does not see through the template.
template <class T>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
CRemovalWatch& CSkinModelFactory::UnbindOnRemoval(T* object, std::vector<std::string> ids)
{
    // The removed object is passed on so that the link can tell which end to let go. The callback
    // keeps a plain pointer, so the link must outlive the watch's last call.
    return WatchRemovals(std::move(ids),
                         [object](const char*, Runtime::IDynamicObject& removed) { object->Unbind(removed); });
}

// With from="a;b" and to="c", the names {"from", "to"} give a, b, c. Duplicates are kept.
std::vector<std::string> CSkinModelFactory::ListedIds(const CAttributes& attributes,
                                                      std::initializer_list<const char*> names)
{
    std::vector<std::string> ids;
    for (const char* name : names)
    {
        Core::CCharString list(ReadTextAttribute(attributes, name));
        Core::CCharStringTokenizer tokens(list, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
            ids.emplace_back(tokens.GetToken().GetString());
    }
    return ids;
}

// Both outputs are assigned even on failure. The message names one attribute: the first if only
// that is missing, otherwise the second, so an element lacking both "from" and "to" is reported as
// missing "to".
bool CSkinModelFactory::ReadEnds(const CAttributes& attributes, const char* first, const char* second,
                                 const char* what, Core::CCharString& firstValue, Core::CCharString& secondValue)
{
    firstValue = ReadTextAttribute(attributes, first);
    secondValue = ReadTextAttribute(attributes, second);
    if (firstValue.GetLength() != 0 && secondValue.GetLength() != 0)
        return true;
    Log(Core::IMessageLog::Error, {m_Parser->GetCurrentElementName(), ": invalid ", what, ", missing ",
                                   secondValue.GetLength() != 0 ? first : second, " attribute."});
    return false;
}

// The flag only ever goes from false to true here, so one match marks everything read after it.
// The text may be a whole list: "gain;list.count" matches without being split.
void CSkinModelFactory::NoteCountWrites(const Core::CCharString& written)
{
    // Conservative: a count is published as "<collection>.count", and a
    // name that only looks like one costs the section its wait, no answer.
    m_CountsWritten = m_CountsWritten || std::strstr(written.GetString(), ".count") != nullptr;
}

bool CSkinModelFactory::ReadLinkIds(const CAttributes& attributes, Core::CCharString& from, Core::CCharString& to)
{
    return ReadEnds(attributes, "from", "to", "link", from, to);
}

bool CSkinModelFactory::ReadConnectionIds(const CAttributes& attributes, Core::CCharString& id1,
                                          Core::CCharString& id2)
{
    return ReadEnds(attributes, "id1", "id2", "connection", id1, id2);
}

// Takes over the link: it is deleted when an end is missing, and otherwise belongs to the model,
// so callers must not touch their pointer after a null result. Each end is used as one identifier
// and is not split at ";" here, unlike in InitMultiLink.
template <class TLink>
TLink* CSkinModelFactory::OpenSingleLink(const CAttributes& attributes, TLink* link)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkIds(attributes, from, to))
    {
        delete link;
        return nullptr;
    }
    NoteCountWrites(to);
    m_Model->AddLink(link, true);
    // The final false marks a one-way link, from "from" to "to"; OpenParamConnection passes true
    // because either of its ends can be written.
    const CDeclaredPropagation::Declaration declaration =
        Propagation().AddLink({from.GetString()}, link, {to.GetString()}, false);
    DeclareOrderSensitivity(declaration, attributes, {"enabled", "reverse", "mode"});
    CRemovalWatch& watch = UnbindOnRemoval(link, {from.GetString(), to.GetString()});
    // Each call both queues the first binding and leaves an equal command with the watch, so an
    // object that returns under the same id is connected again.
    QueueConnect(watch, link, &TLink::SetSource, from.GetString());
    QueueConnect(watch, link, &TLink::SetDestination, to.GetString());
    link->SetTriggerOnModify(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
    return link;
}

bool CSkinModelFactory::OpenCurveLink(const CAttributes& attributes)
{
    CCurveLink* link = OpenSingleLink(attributes, new CCurveLink(nullptr, nullptr));
    return link != nullptr && ExposeEnable(*link, attributes, nullptr);
}

bool CSkinModelFactory::OpenStringLink(const CAttributes& attributes)
{
    CStringLink* link = OpenSingleLink(attributes, new CStringLink(nullptr, nullptr));
    return link != nullptr && ExposeEnable(*link, attributes, nullptr);
}

bool CSkinModelFactory::OpenParamToStringLink(const CAttributes& attributes)
{
    CParamToStringLink* link = OpenSingleLink(attributes, new CParamToStringLink(nullptr, nullptr));
    if (link == nullptr)
        return false;
    // The enable step runs first and its result is kept, so a failure there does not keep the
    // value format from being read.
    const bool enable = ExposeEnable(*link, attributes, nullptr);
    return ReadValueFormat(link->GetDataToText(), attributes) && enable;
}

bool CSkinModelFactory::OpenParamAnimatedLink(const CAttributes& attributes)
{
    CParamTimeLink* link =
        OpenSingleLink(attributes, new CParamTimeLink(m_Model->GetTimerProvider(), nullptr, nullptr));
    if (link == nullptr)
        return false;
    const bool refresh = ExposeRefreshTime(*link, attributes, nullptr);
    // -1 stands for "not given", so the link keeps its own duration; 0 is passed on as a real
    // value.
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link->SetDuration(duration);
    return ExposeEnable(*link, attributes, nullptr) && refresh;
}

// A formula takes precedence: once that attribute is present, response_curve is not read, even if
// the formula fails to build. A bad formula makes the handler return false, but the link stays in
// the model with its ends queued, and its reverse and enable settings are still handled.
bool CSkinModelFactory::OpenParamLink(const CAttributes& attributes)
{
    CParamLink* link = OpenSingleLink(attributes, new CParamLink(nullptr, nullptr));
    if (link == nullptr)
        return false;
    link->SetDiffMode(Containers::IsAttributeEqual(attributes, "mode", "diff"));
    bool result = true;
    if (const char* formula = attributes.GetValue("formula"))
    {
        const char* variable = attributes.GetValue("variable");
        CoreUtilities::CMemMessageLog why;
        // The variable name defaults to "x", so "x*2" needs no variable attribute, while "v*2"
        // needs variable="v".
        Math::IFunction* function = CreateFunctionFromFormula(formula, variable != nullptr ? variable : "x", &why);
        if (function != nullptr)
            link->SetFunction(function, true);
        else
        {
            SkinEngine::LogInvalidFormula(m_Log, *m_Parser, "PARAM_LINK",
                                          {"Cannot create curve for link, invalid formula \"", formula, "\"."}, why);
            result = false;
        }
    }
    else
        link->SetResponseCurve(ParseResponseCurve(attributes, "response_curve"));
    const bool reverse = ExposeReverse(*link, attributes, nullptr);
    const bool enable = ExposeEnable(*link, attributes, nullptr);
    link->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    result = result && reverse && enable;
    // The mode parameter is added only after every earlier step succeeded and when the element has
    // an id to build its name from. The template argument is spelled out because deduction would
    // choose the unbinding wrapper type instead of the base link.
    if (result && *ReadTextAttribute(attributes, "id") != '\0')
        return AddModeParam<CCaptureParamLink>(attributes, *link);
    return result;
}

// The ids are read before the connection is created, so a failure leaves nothing to free. Both ids
// count as written, since a change can travel either way.
bool CSkinModelFactory::OpenParamConnection(const CAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(attributes, id1, id2))
        return false;
    NoteCountWrites(id1);
    NoteCountWrites(id2);
    auto* connection = new CUnbindingParamConnection;
    m_Model->AddLink(connection, true);
    const CDeclaredPropagation::Declaration declaration =
        Propagation().AddLink({id1.GetString()}, connection, {id2.GetString()}, true);
    DeclareOrderSensitivity(declaration, attributes, {"enabled", "reverse", "mode"});
    CRemovalWatch& watch = UnbindOnRemoval(connection, {id1.GetString(), id2.GetString()});
    QueueConnect(watch, connection, &CUnbindingParamConnection::SetParam1, id1.GetString());
    QueueConnect(watch, connection, &CUnbindingParamConnection::SetParam2, id2.GetString());
    connection->SetResponseCurve(ParseResponseCurve(attributes, "response_curve"));
    connection->SetDiffMode(Containers::IsAttributeEqual(attributes, "mode", "diff"));
    // The defaults differ: the constraint is on unless the text equals "false", so "0" leaves it
    // on, while normalization below is off unless the text equals "true".
    connection->SetConstrained(!Containers::IsAttributeEqual(attributes, "constraint", "false"));
    const bool reverse = ExposeReverse(*connection, attributes, nullptr);
    const bool enable = ExposeEnable(*connection, attributes, nullptr);
    connection->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    const bool result = reverse && enable;
    if (result && *ReadTextAttribute(attributes, "id") != '\0')
        return AddModeParam<CCaptureParamConnection>(attributes, *connection);
    return result;
}

// Expects a link the model already owns, which is why a missing end just returns false without
// deleting anything. Such a link stays in the model with no ends queued.
template <class TLink>
bool CSkinModelFactory::InitMultiLink(const CAttributes& attributes, TLink& link)
{
    // The link disconnects all its ends when one leaves.
    CRemovalWatch& watch = UnbindOnRemoval(&link, ListedIds(attributes, {"from", "to"}));
    watch.RebindAsAWhole();
    link.SetTriggerOnModify(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkIds(attributes, from, to))
        return false;
    NoteCountWrites(to);
    const CDeclaredPropagation::Declaration declaration =
        Propagation().AddLink(ListedIds(attributes, {"from"}), &link, ListedIds(attributes, {"to"}), false, &link);
    DeclareOrderSensitivity(declaration, attributes, {"enabled", "reverse"});
    // Sources are queued before targets, each in list order: from="a;b" and to="c" give AddSource
    // for a, AddSource for b, then AddTarget for c.
    Core::CCharStringTokenizer sources(from, ';');
    for (sources.First(); !sources.IsEnd(); sources.Next())
        QueueConnect(watch, &link, &TLink::AddSource, sources.GetToken().GetString());
    Core::CCharStringTokenizer targets(to, ';');
    for (targets.First(); !targets.IsEnd(); targets.Next())
        QueueConnect(watch, &link, &TLink::AddTarget, targets.GetToken().GetString());
    return ExposeEnable(link, attributes, nullptr);
}

bool CSkinModelFactory::OpenParamMultiLink(const CAttributes& attributes)
{
    auto* link = new CParamMultiLink;
    m_Model->AddLink(link, true);
    // The model must own the link before InitMultiLink runs, because that step can fail. The
    // remaining options are applied even then, and the failure is reported at the end.
    const bool result = InitMultiLink(attributes, *link);
    link->SetCombineFunction(GetCombineFunction(attributes.GetValue("mux_function")));
    link->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    const bool reverse = ExposeReverse(*link, attributes, nullptr);
    // The presence of the attribute switches a bound on, not its value: trigger_min="0" is a bound
    // at zero, while leaving it out means no lower bound is enabled. The two bounds are
    // independent, and nothing here checks that the minimum lies below the maximum.
    if (attributes.GetValue("trigger_min") != nullptr)
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetValue("trigger_max") != nullptr)
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return result && reverse;
}

bool CSkinModelFactory::OpenCurveMultiLink(const CAttributes& attributes)
{
    auto* link = new CCurveMultiLink;
    m_Model->AddLink(link, true);
    const bool result = InitMultiLink(attributes, *link);
    // The operation is destroyed when this if statement ends, so SetOperation must take what it
    // needs during the call.
    if (std::unique_ptr<CMultipleCaptureCurveLink::Operation> operation = ParseCurveMuxFunction(attributes))
        link->SetOperation(*operation);
    return result;
}

bool CSkinModelFactory::OpenStringMultiLink(const CAttributes& attributes)
{
    auto* link = new CStringMultiLink;
    m_Model->AddLink(link, true);
    const bool result = InitMultiLink(attributes, *link);
    // A missing separator is passed on as null, not as empty text, so the link itself decides what
    // to put between the strings.
    link->SetSeparator(attributes.GetValue("separator"));
    return result;
}

} // namespace Orvex::SkinEngine
