/*
 * Turns the attributes of parsed skin elements into model objects: parameters, curves, surfaces,
 * strings, actions, animators and formulas. A creation method reads the id, asks the exposure how
 * that id is used, and treats an unused id as success without creating an object. Otherwise it
 * builds the object, fills in its info and registers it in m_Model under the id. Sources named by
 * id are not looked up on the spot; they are queued as deferred connections. A removal watch goes
 * with such connections, so that an object lets go of a source when that source is removed.
 */
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orvex/DataModel/Objects/CaptureParamAnimation.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureSurfaceValueParam.h"
#include "Orvex/DataModel/Objects/ParamTextEnumValueBuilderString.h"
#include "Orvex/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/SkinEngine/Model/ConnectCommand.h"
#include "Orvex/SkinEngine/Model/FormulaElement.h"
#include "Orvex/SkinEngine/Model/OpenUrlFunctionWrapperCommand.h"
#include "Orvex/SkinEngine/Model/ParamAttributeCodes.h"
#include "Orvex/SkinEngine/Model/RemovalWatch.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/UnbindingLinks.h"
#include "Orvex/SkinEngine/Parser/InvalidFormulaMessage.h"

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace Orvex::SkinEngine {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

/// printf flags, then a width, then a precision: what may stand between "%"
/// and "f" and nothing else.
bool IsValueFormat(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    // Each strspn may skip nothing, so flags, width and precision are all optional, and only the
    // order matters. "08.3" passes: "0" is a flag, "8" the width, ".3" the precision. "1.2.3"
    // stops at the second dot and fails, as do "*", "l" or a trailing "f", because the text must
    // be used up completely.
    const char* c = text + std::strspn(text, "-+ 0#");
    c += std::strspn(c, "0123456789");
    if (*c == '.')
        c += 1 + std::strspn(c + 1, "0123456789");
    return *c == '\0';
}

// The info getters of curves and formulas hand out the read-only interface, while ReadParamInfo
// needs the writable one. The object behind it must also implement IParamInfo; a reference
// dynamic_cast throws std::bad_cast otherwise.
IParamInfo& Writable(IConstParamInfo& info)
{
    return dynamic_cast<IParamInfo&>(info);
}

} // namespace

// Creates a watch on the given ids and hands it to m_Model, so callers get a reference and must
// not delete it. The unbind callback runs later, long after the creating method has returned;
// whatever it captures has to stay valid until then, which rules out references to locals and
// attribute text.
CRemovalWatch& CSkinModelFactory::WatchRemovals(std::vector<std::string> ids, CRemovalWatch::CUnbind unbind)
{
    auto* watch = new CRemovalWatch(*GetDictionary(), std::move(ids), std::move(unbind));
    m_Model->AddDisconnect(watch, true);
    return *watch;
}

// Shared first step of the creation methods, with three outcomes. False means the id is empty and
// creation failed; true means nothing uses the id, so the caller stops and reports success;
// nullopt means go on, with usage holding a nonzero value. The id must not be null, and usage is
// left untouched when the id is empty.
std::optional<bool> CSkinModelFactory::CheckId(const char* id, const char* emptyMessage, CUsageQuery usageOf,
                                               std::uint32_t& usage) const
{
    if (*id == '\0')
    {
        // A null message makes an empty id fail silently; the return value is then the only sign
        // of it.
        if (emptyMessage != nullptr)
            Log(Core::IMessageLog::Error, {emptyMessage});
        return false;
    }
    // The member pointer selects which usage query applies, so one helper serves parameters,
    // curves, surfaces and strings.
    usage = (GetExposure().*usageOf)(id);
    if (usage == 0)
        return true;
    return std::nullopt;
}

bool CSkinModelFactory::ReadObjectInfo(IObjectInfo& info, const CAttributes& attributes, const char* prefix)
{
    info.SetName(ReadTextAttribute(attributes, PrefixedName(prefix, "name").c_str()));
    info.SetComment(ReadTextAttribute(attributes, PrefixedName(prefix, "comment").c_str()));
    return true;
}

// Fills a parameter description from attributes whose names may carry a prefix, which lets one
// element describe several axes ("x_", "y_", "z_"). For an enumeration with a value list it also
// registers a companion string object that turns the value into text. A false result comes from
// that registration failing; the info itself has been filled in by then.
bool CSkinModelFactory::ReadParamInfo(IParamInfo& info, const CAttributes& attributes, const char* prefix)
{
    const std::string type = PrefixedName(prefix, "type");
    const std::string max = PrefixedName(prefix, "max");
    const std::string enumValues = PrefixedName(prefix, "enum_values");
    info.SetType(ParseParamType(attributes, type.c_str()));
    // The range for these types has to be set before min and max are read, because the reads below
    // fall back to whatever the info currently holds. An explicit attribute therefore still wins
    // over 0 to 1.
    if (info.GetType() == 0 || info.GetType() == 3)
    {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    info.SetMax(Containers::GetFloatAttribute(attributes, max.c_str(), info.GetMax()));
    // Remembers whether max was written out, since the info alone can't tell a given value from a
    // fallback. Only an explicit max can contradict the length of the enumeration list.
    const bool hasMax = attributes.GetValue(max.c_str()) != nullptr;
    info.SetMin(Containers::GetFloatAttribute(attributes, PrefixedName(prefix, "min").c_str(), info.GetMin()));
    info.SetDefault(
        Containers::GetFloatAttribute(attributes, PrefixedName(prefix, "default").c_str(), info.GetDefault()));
    info.SetUnit(ReadTextAttribute(attributes, PrefixedName(prefix, "unit").c_str()));
    bool result = ReadObjectInfo(info, attributes, prefix);

    const char* values = attributes.GetValue(enumValues.c_str());
    if (!Containers::IsAttributeEqual(attributes, type.c_str(), "enumeration") || values == nullptr)
        return result;
    // Counts separators, not entries, which gives the distance between the first and last value.
    // "Off;On;Auto" has two semicolons, so with min 0 the values run from 0 to 2.
    const float count = static_cast<float>(Core::CCharString(values).CountOccurrences(";"));
    if (hasMax && count != info.GetMax() - info.GetMin())
        Log(Core::IMessageLog::Warning,
            {"the number of values in the enumeration list is different from specified min/max range"});
    // The list decides the range even when max was given: with min 0, max 5 and three entries the
    // mismatch is logged and max becomes 2. This must come after min is read.
    info.SetMax(info.GetMin() + count);
    auto* texts = new CParamTextEnumValueBuilderString(&info);
    texts->SetValue(values);
    texts->GetInfo().SetName("Enum Values");
    // The prefix is part of the id so that the axes of one element don't collide. Id "mode" gives
    // "mode.enum_values" without a prefix and "modex_.enum_values" with "x_".
    const std::string id =
        std::string(ReadTextAttribute(attributes, "id")) + (prefix != nullptr ? prefix : "") + ".enum_values";
    // AddString stands on the left of && so that it runs whatever the earlier result was.
    return m_Model->AddString(id.c_str(), static_cast<StringObject*>(texts), 7, true) && result;
}

// Applies the text formatting attributes to a converter. A malformed format is only a warning and
// keeps the converter's own format, so the result is true in either case.
bool CSkinModelFactory::ReadValueFormat(CParamValueToText& valueToText, const CAttributes& attributes)
{
    if (const char* format = attributes.GetValue("value_format"))
    {
        // The attribute holds just the middle of the conversion: ".2" becomes "%.2f". Checking it
        // first guarantees that the finished string contains exactly one floating-point
        // conversion; a stray "%s" would make printf-style formatting read an argument that isn't
        // there. An empty attribute is rejected too and leads to the warning.
        if (IsValueFormat(format))
            valueToText.SetValueFormat(("%" + std::string(format) + "f").c_str());
        else
            Log(Core::IMessageLog::Warning,
                {m_Parser->GetCurrentElementName(), ", '", format, "' : Invalid value format. Using default."});
    }
    // Content is set only when the attribute exists, while the suffix flag and the digit count
    // below are written every time, with false and -1 standing in for missing attributes.
    if (const char* content = attributes.GetValue("content"))
        valueToText.SetContent(content);
    valueToText.SetValueSuffix(Containers::IsAttributeEqual(attributes, "value_suffix", "true"));
    valueToText.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
    return true;
}

bool CSkinModelFactory::OpenParam(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create parameter, id field is empty.", &ISkinModelExposure::GetParamUsage, usage))
        return *done;
    auto* param = new CCaptureParam;
    const bool info = ReadParamInfo(param->GetInfo(), attributes, nullptr);
    // The starting value is the default just read, so this has to follow ReadParamInfo.
    param->SetValue(param->GetInfo().GetDefault());
    if (!m_Model->AddParam(id, param, usage, true))
        return false;
    // Flags are looked up by id, hence after registration. A failure in ReadParamInfo does not
    // stop the parameter from being registered; it only shows in the return value.
    ReadFlags(attributes, id);
    return info;
}

bool CSkinModelFactory::OpenCurve(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create curve, id field is empty.", &ISkinModelExposure::GetCurveUsage, usage))
        return *done;
    auto* curve = new CCaptureCurve;
    bool result = ReadParamInfo(Writable(curve->GetInfo().GetXInfo()), attributes, "x_");
    // The call comes before && so the Y axis is read even if the X axis failed. AddCurve below is
    // placed the same way.
    result = ReadParamInfo(Writable(curve->GetInfo().GetYInfo()), attributes, "y_") && result;
    // Until something else sets it, the curve is flat at the default of its Y axis, which is why
    // both axes are read first.
    curve->SetValue(Math::CConstantFunction(curve->GetInfo().GetYInfo().GetDefault()));
    result = m_Model->AddCurve(id, static_cast<CurveObject*>(curve), usage, true) && result;
    ReadFlags(attributes, id);
    return result;
}

bool CSkinModelFactory::OpenString(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create string, id field is empty.", &ISkinModelExposure::GetUsage, usage))
        return *done;
    auto* string = new CCaptureString;
    // The default attribute serves twice: as the default recorded in the info and, below, as the
    // initial value.
    string->GetInfo().SetDefaultValue(ReadTextAttribute(attributes, "default"));
    ReadObjectInfo(string->GetInfo(), attributes, nullptr);
    string->SetValue(ReadTextAttribute(attributes, "default"));
    m_Model->AddString(id, static_cast<StringObject*>(string), usage, true);
    ReadFlags(attributes, id);
    return true;
}

bool CSkinModelFactory::OpenFunctionInvokeAction(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    if (*id == '\0')
    {
        Log(Core::IMessageLog::Error, {"Cannot create action, id field is empty."});
        return false;
    }
    // Unused actions leave before the function name and its argument are checked, so mistakes in
    // them are reported only for actions that something uses.
    if (GetExposure().GetUsage(id) == 0)
        return true;
    const char* function = ReadTextAttribute(attributes, "function");
    if (*function == '\0')
    {
        Log(Core::IMessageLog::Error, {"Cannot create action, 'function' field is empty."});
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        Log(Core::IMessageLog::Error, {function, ": unkown function"});
        return false;
    }
    const char* url = attributes.GetValue("arg_url");
    if (url == nullptr)
    {
        Log(Core::IMessageLog::Error, {"Cannot create action, 'file_name' field is empty."});
        return false;
    }
    auto* command = new COpenUrlFunctionWrapperCommand;
    m_Model->AddDisconnect(command, false);
    const std::size_t length = std::strlen(url);
    // Single quotes mark literal text, anything else is the id of a string object. 'abc' with its
    // quotes has length 5 and yields the three characters between them; two quotes alone yield an
    // empty text. The length test keeps a lone quote from matching as both opening and closing
    // mark, which would make length - 2 wrap around.
    if (length >= 2 && url[0] == '\'' && url[length - 1] == '\'')
    {
        auto* literal = new CConstCaptureString(std::string(url + 1, length - 2).c_str());
        // The command is connected to the literal by reference, so the literal must outlive this
        // method. The adapter lets the model hold it among the objects it owns.
        m_Model->TakeOwnership(new CoreUtilities::TDestroyAdapter<CConstCaptureString>(literal));
        command->Connect(*literal);
    }
    else
    {
        // The string may appear later or be removed again, so the connection is queued and the
        // watch disconnects the command when the string goes away.
        CRemovalWatch& watch =
            WatchRemovals({url}, [command](const char*, Runtime::IDynamicObject&) { command->Disconnect(); });
        QueueConnectByRef(watch, command, &COpenUrlFunctionWrapperCommand::Connect, url);
    }
    return m_Model->AddAction(id, new CAction(command, true), true);
}

bool CSkinModelFactory::OpenParamAnimator(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    const char* param = ReadTextAttribute(attributes, "param_id");
    if (*id == '\0' || *param == '\0')
    {
        Log(Core::IMessageLog::Error, {"Cannot create parameter animator, id field is empty."});
        return false;
    }
    // Both ids are checked before usage is asked for, so a missing param_id is an error even for
    // an animator that nothing uses.
    const std::uint32_t usage = GetExposure().GetParamUsage(id);
    if (usage == 0)
        return true;
    // The animator starts without a source; the queued connection supplies the one named by
    // param_id.
    auto* animator = new CCaptureParamAnimation(m_Model->GetTimerProvider(), nullptr);
    if (!m_Model->AddParam(id, static_cast<ParamWrapper*>(animator), usage, true))
        return false;
    ReadFlags(attributes, id);
    m_Model->AddLink(animator, false);
    CRemovalWatch& watch =
        WatchRemovals({param}, [animator](const char*, Runtime::IDynamicObject&) { animator->Disconnect(); });
    QueueConnectByRef(watch, animator, &CCaptureParamAnimation::Connect, param);
    // Both results are stored before they are combined, so a failure to expose the refresh time
    // does not skip the enable switch.
    const bool refresh = ExposeRefreshTime(*animator, attributes, nullptr);
    const bool enable = ExposeEnable(*animator, attributes, nullptr);
    // -1 stands for a missing attribute and leaves the animator's own duration alone. Writing -1
    // explicitly has the same effect.
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animator->SetDuration(duration);
    return refresh && enable;
}

// Common part of the two "over time" objects, which record a source for a period of time. The
// caller has checked the id and passes a new history already tied to the placeholder, plus that
// same placeholder for falling back when the source is removed.
template <class THistory>
bool CSkinModelFactory::OpenHistory(const CAttributes& attributes, THistory* history,
                                    typename THistory::Source& placeholder, std::uint32_t usage,
                                    const char* sourceAttribute)
{
    const char* id = ReadTextAttribute(attributes, "id");
    // Without the attribute a history covers 5000 ms, that is five seconds.
    history->SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
    const bool refresh = ExposeRefreshTime(*history, attributes, nullptr);
    history->GetInfo().SetComment(ReadTextAttribute(attributes, "comment"));
    history->GetInfo().SetName(ReadTextAttribute(attributes, "name"));
    history->SetPaused(Containers::IsAttributeEqual(attributes, "paused", "true"));
    bool registered = false;
    // The choice is made at compile time because the static_cast in the other branch would not
    // compile for the wrong kind of history.
    if constexpr (std::is_base_of_v<ConstCurveWrapper, THistory>)
        registered = m_Model->AddCurve(id, static_cast<ConstCurveWrapper*>(history), usage, true);
    else
        registered = m_Model->AddSurface(id, static_cast<ConstSurfaceWrapper*>(history), usage, true);
    if (!registered)
        return false;
    ReadFlags(attributes, id);
    // Without a source to record the history keeps its placeholder.
    if (const char* source = attributes.GetValue(sourceAttribute))
    {
        CRemovalWatch& watch =
            WatchRemovals({source}, [history, &placeholder](const char*, Runtime::IDynamicObject&) {
                // Reconnecting to the placeholder keeps the history from referring to a removed
                // object. The captured reference leads to the placeholder obtained from the model
                // by the caller, not to a local, so it remains usable after this method returns.
                history->Connect(placeholder);
            });
        QueueConnectByRef(watch, history, &THistory::Connect, source);
    }
    return refresh && AddPausedParam(attributes, *history);
}

bool CSkinModelFactory::OpenCurveFromParamOverTime(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create curve, id field is empty.", &ISkinModelExposure::GetCurveUsage, usage))
        return *done;
    auto& placeholder = m_Model->GetPlaceholderParam();
    return OpenHistory(attributes, new CCurveFromParamOverTime(placeholder, m_Model->GetTimerProvider()),
                       static_cast<CCurveFromParamOverTime::Source&>(placeholder), usage, "param_id");
}

bool CSkinModelFactory::OpenSurfaceFromCurveOverTime(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    // No message is passed here, so an empty id returns false without a log entry.
    if (const std::optional<bool> done = CheckId(id, nullptr, &ISkinModelExposure::GetSurfaceUsage, usage))
        return *done;
    auto& placeholder = m_Model->GetPlaceholderCurve();
    return OpenHistory(attributes, new CCaptureSurfaceFromCurveOverTime(placeholder, m_Model->GetTimerProvider()),
                       static_cast<CCaptureSurfaceFromCurveOverTime::Source&>(placeholder), usage, "curve_id");
}

// Creates a parameter whose value is read from a curve at the position given by another parameter.
// It is registered with placeholders for both inputs before the source ids are checked, so when
// one is missing the method returns false but the parameter stays in the model.
bool CSkinModelFactory::OpenCurveValueParam(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create curve, id field is empty.", &ISkinModelExposure::GetParamUsage, usage))
        return *done;
    auto* param = new CCaptureCurveValueParam(&m_Model->GetPlaceholderCurve(), &m_Model->GetPlaceholderParam());
    if (!m_Model->AddParam(id, static_cast<ConstParamWrapper*>(param), usage, true))
        return false;
    const char* curve = attributes.GetValue("curve_id");
    const char* x = attributes.GetValue("x_param_id");
    // The callback runs after the attributes are gone, so it keeps its own copies of the ids, and
    // it captures the model pointer instead of this factory. Missing attributes become empty
    // strings because std::string can't be built from a null pointer.
    CRemovalWatch& watch =
        WatchRemovals({curve != nullptr ? curve : "", x != nullptr ? x : ""},
                      [model = m_Model, param, curveId = std::string(curve != nullptr ? curve : ""),
                       xId = std::string(x != nullptr ? x : "")](const char* removed, Runtime::IDynamicObject&) {
                          // Two separate tests, not an else, so each input whose id matches goes
                          // back to its placeholder.
                          if (curveId == removed)
                              param->SetCurve(&model->GetPlaceholderCurve());
                          if (xId == removed)
                              param->SetXParam(&model->GetPlaceholderParam());
                      });
    if (curve != nullptr)
        QueueConnect(watch, param, &CCaptureCurveValueParam::SetCurve, curve);
    // The position is connected only if there is a curve to read. With x_param_id alone nothing is
    // queued; with curve_id alone the curve is queued and the error below is still logged.
    if (curve != nullptr && x != nullptr)
        QueueConnect(watch, param, &CCaptureCurveValueParam::SetXParam, x);
    if (curve == nullptr || x == nullptr)
    {
        Log(Core::IMessageLog::Error, {"Cannot create curve, an id field is missing."});
        return false;
    }
    return true;
}

// Surface counterpart of OpenCurveValueParam with two position parameters, both starting on the
// same placeholder. As there, a missing source id leads to false after the parameter has been
// registered.
bool CSkinModelFactory::OpenSurfaceValueParam(const CAttributes& attributes)
{
    const char* id = ReadTextAttribute(attributes, "id");
    std::uint32_t usage = 0;
    if (const std::optional<bool> done =
            CheckId(id, "Cannot create surface, id field is empty.", &ISkinModelExposure::GetParamUsage, usage))
        return *done;
    auto* param = new CCaptureSurfaceValueParam(&m_Model->GetPlaceholderSurface(), &m_Model->GetPlaceholderParam(),
                                                &m_Model->GetPlaceholderParam());
    if (!m_Model->AddParam(id, static_cast<ConstParamWrapper*>(param), usage, true))
        return false;
    const char* surface = attributes.GetValue("surface_id");
    const char* x = attributes.GetValue("x_param_id");
    const char* y = attributes.GetValue("y_param_id");
    CRemovalWatch& watch =
        WatchRemovals({surface != nullptr ? surface : "", x != nullptr ? x : "", y != nullptr ? y : ""},
                      [model = m_Model, param, surfaceId = std::string(surface != nullptr ? surface : ""),
                       xId = std::string(x != nullptr ? x : ""),
                       yId = std::string(y != nullptr ? y : "")](const char* removed, Runtime::IDynamicObject&) {
                          // The ids are compared independently, since one parameter may serve as
                          // both x and y; its removal then resets both inputs.
                          if (surfaceId == removed)
                              param->SetSurface(&model->GetPlaceholderSurface());
                          if (xId == removed)
                              param->SetXParam(&model->GetPlaceholderParam());
                          if (yId == removed)
                              param->SetYParam(&model->GetPlaceholderParam());
                      });
    if (surface != nullptr)
        QueueConnect(watch, param, &CCaptureSurfaceValueParam::SetSurface, surface);
    if (surface != nullptr && x != nullptr)
        QueueConnect(watch, param, &CCaptureSurfaceValueParam::SetXParam, x);
    // Each input needs the ones before it. Given surface_id and y_param_id without x_param_id,
    // only the surface is queued, and the method ends with the error below.
    if (surface != nullptr && x != nullptr && y != nullptr)
        QueueConnect(watch, param, &CCaptureSurfaceValueParam::SetYParam, y);
    if (surface == nullptr || x == nullptr || y == nullptr)
    {
        Log(Core::IMessageLog::Error, {"Cannot create surface, an id field is missing."});
        return false;
    }
    return true;
}

namespace {

/// Queues one connection per placeholder name of `names`, which `watch` runs
/// again when an object comes back under that name.
template <class TFormula, class TSource, class TQueue>
void QueueNames(const TQueue& queue, CRemovalWatch& watch, ISkinDynamicObjectsDictionary* dictionary,
                TFormula* formula, void (TFormula::*connect)(const char*, const TSource&),
                Containers::IConstValueIterator<const char*>* list)
{
    using CConnect = TConnectByRefWithIdCommand<TFormula, TSource, const TSource&>;
    // Takes over the iterator, so callers pass a fresh list and don't delete it. An empty list
    // queues nothing.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(list);
    for (names->Begin(); !names->IsEnd(); names->Next())
    {
        // Two equal commands are created because each has its own holder: one goes to the queue
        // for the first connection, the other belongs to the watch for later rebinding. The name
        // serves both to find the source and to tell the formula which of its placeholders to
        // connect.
        queue(new CConnect(dictionary, formula, connect, names->GetValue()));
        watch.RebindWith(names->GetValue(),
                         std::make_unique<CConnect>(dictionary, formula, connect, names->GetValue()));
    }
}

} // namespace

// Reports a formula that could not be built, naming the element and its id and passing on the
// messages collected in why. The call inside is qualified with the namespace because this member
// would otherwise hide the free function of the same name.
void CSkinModelFactory::LogInvalidFormula(const char* element, const char* kind, const char* id, const char* formula,
                                          const CoreUtilities::CMemMessageLog& why) const
{
    const std::string named = std::string(element) + " '" + id + "'";
    SkinEngine::LogInvalidFormula(m_Log, *m_Parser, named.c_str(),
                                  {"Cannot create ", kind, ", invalid formula \"", formula, "\"."}, why);
}

// Shared path for formula parameters, curves and surfaces. The caller supplies the usage query, a
// function that registers the formula in the right part of the model and one that reads its info,
// since these are what differ between the three kinds.
template <class TFormula, class TRegister, class TReadInfo>
bool CSkinModelFactory::OpenFormula(const CAttributes& attributes,
                                    std::uint32_t (ISkinModelExposure::*usageOf)(const char*) const,
                                    TRegister registerFormula, TReadInfo readInfo)
{
    using CElement = TFormulaElement<TFormula>;
    const char* id = ReadTextAttribute(attributes, "id");
    if (*id == '\0')
    {
        Log(Core::IMessageLog::Error, {"Cannot create ", CElement::Kind, ", id field is empty."});
        return false;
    }
    CoreUtilities::CMemMessageLog why;
    // The formula is built before usage is checked, unlike in the other creation methods, so a
    // formula with errors is reported even if nothing uses its id. The build messages go to a
    // temporary log and reach the real one only on failure.
    auto* function = CElement::Build(attributes, &why);
    if (function == nullptr)
    {
        LogInvalidFormula(CElement::Element, CElement::Kind, id, ReadTextAttribute(attributes, "formula"), why);
        return false;
    }
    const std::uint32_t usage = (GetExposure().*usageOf)(id);
    if (usage == 0)
    {
        // Nothing has taken over the function yet, so it must be deleted here. Past this point it
        // is passed to the formula object.
        delete function;
        return true;
    }
    auto* formula = new TFormula(function);
    bool result = readInfo(*formula);
    // Registration is attempted even if reading the info failed; that failure only turns the final
    // result to false. If registration itself fails, the method leaves before flags, propagation
    // and connections are set up.
    const bool registered = registerFormula(id, formula, usage);
    result = registered && result;
    if (!registered)
        return result;
    ReadFlags(attributes, id);
    const auto& names = formula->GetParametrizedFunction();
    // Makes the formula's dependencies known under its id: the names of its placeholders on one
    // side, the formula on the other.
    Propagation().AddFormula(GetPlaceholderNames(names), id, *formula);
    const auto queue = [this](IDeferredConnection* command) { Queue(command); };
    CRemovalWatch& watch =
        WatchRemovals(GetPlaceholderNames(names), [formula](const char*, Runtime::IDynamicObject& removed) {
            // The watch covers names of all three kinds, and the callback isn't told which kind
            // was removed, so the object is tried as parameter, curve and surface in turn.
            formula->UnbindSource(GetEntryInterface<ConstParamObject>(removed));
            formula->UnbindSource(GetEntryInterface<ConstCurveObject>(removed));
            formula->UnbindSource(GetEntryInterface<ConstSurfaceObject>(removed));
        });
    // Each kind of name needs its own connect method, but all three share one watch, so a name
    // that returns is bound again through the command stored for it.
    QueueNames(queue, watch, GetDictionary(), formula, &TFormula::ConnectParam, names.GetParamNames());
    QueueNames(queue, watch, GetDictionary(), formula, &TFormula::ConnectCurve, names.GetCurveNames());
    QueueNames(queue, watch, GetDictionary(), formula, &TFormula::ConnectSurface, names.GetSurfaceNames());
    return result;
}

bool CSkinModelFactory::OpenFormulaParam(const CAttributes& attributes)
{
    return OpenFormula<CFormulaParam>(
        attributes, &ISkinModelExposure::GetParamUsage,
        [this](const char* id, CFormulaParam* formula, std::uint32_t usage) {
            return m_Model->AddParam(id, static_cast<ConstParamWrapper*>(formula), usage, true);
        },
        [&](CFormulaParam& formula) { return ReadParamInfo(formula.GetInfo(), attributes, nullptr); });
}

bool CSkinModelFactory::OpenFormulaCurve(const CAttributes& attributes)
{
    return OpenFormula<CFormulaCurve>(
        attributes, &ISkinModelExposure::GetCurveUsage,
        [this](const char* id, CFormulaCurve* formula, std::uint32_t usage) {
            return m_Model->AddCurve(id, static_cast<ConstCurveWrapper*>(formula), usage, true);
        },
        [&](CFormulaCurve& formula) {
            const bool x = ReadParamInfo(Writable(formula.GetInfo().GetXInfo()), attributes, "x_");
            // The X axis was read into a variable beforehand and Y is read to the left of &&, so
            // neither is skipped when the other fails.
            return ReadParamInfo(Writable(formula.GetInfo().GetYInfo()), attributes, "y_") && x;
        });
}

bool CSkinModelFactory::OpenFormulaSurface(const CAttributes& attributes)
{
    return OpenFormula<CFormulaSurface>(
        attributes, &ISkinModelExposure::GetSurfaceUsage,
        [this](const char* id, CFormulaSurface* formula, std::uint32_t usage) {
            return m_Model->AddSurface(id, static_cast<ConstSurfaceWrapper*>(formula), usage, true);
        },
        [&](CFormulaSurface& formula) {
            const bool x = ReadParamInfo(Writable(formula.GetInfo().GetXInfo()), attributes, "x_");
            const bool y = ReadParamInfo(Writable(formula.GetInfo().GetYInfo()), attributes, "y_");
            // Z is read first within this expression for the same reason: all three axes are
            // filled in, and the result is true only if each of them succeeded.
            return ReadParamInfo(Writable(formula.GetInfo().GetZInfo()), attributes, "z_") && x && y;
        });
}

} // namespace Orvex::SkinEngine
