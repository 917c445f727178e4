/*
 * Builds the objects and links of a described wiring directly from the data model classes and
 * drives them with clicks and restores, as a reference for a loaded model. Within a section,
 * elements are created first and registered by id in m_Objects, while their connections wait in
 * m_Joins and run once the section is complete. Links publish their switches in the same map, so a
 * driver is an ordinary parameter link aimed at such a property. A formula that does not build or
 * an id that cannot be reached sets m_Problem, and no further section is built.
 */
#include "Common/Orvex/SkinEngine/Wiring/PlainRuleWiring.h"

#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Objects/CaptureCurveLink.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orvex/DataModel/Objects/CaptureStringLink.h"
#include "Orvex/DataModel/Objects/CombineFunctions.h"
#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/SkinEngine/Model/PropertyParamInfo.h"

#include <cstdlib>

namespace Orvex::SkinEngine::WiringReference {

using namespace DataModel;
using namespace DataModel::Objects;
using RandomWiring::EObjectKind;
using RandomWiring::EProperty;
using RandomWiring::SDriver;
using RandomWiring::SObject;
using RandomWiring::SWriter;

namespace {

/// What a link without formula maps through: the linear response curve.
constexpr int LinearResponseCurve = 6;

// Text without a leading number, the empty text included, gives 0, because strtod then converts
// nothing; characters after the number are ignored.
float Number(const std::string& text)
{
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

/// A parameter's description as its element gives it: the type, then the
/// maximum, the minimum and the default, each only when given.
void ReadRange(IParamInfo& info, const SObject* object)
{
    const bool boolean = object != nullptr && object->boolean;
    info.SetType(boolean ? 0 : 2);
    if (boolean)
    {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    // Curves keep the range their info already has, even when an object is given; only their
    // default is read. For an on/off parameter the two calls below write back the 0 and 1 set
    // above.
    const bool ranged = object != nullptr && !boolean && !object->IsCurve();
    info.SetMax(ranged ? Number(object->max) : info.GetMax());
    info.SetMin(ranged ? Number(object->min) : info.GetMin());
    info.SetDefault(object != nullptr ? Number(object->defaultValue) : info.GetDefault());
    info.SetUnit("");
    info.SetName("");
    info.SetComment("");
}

// Null for a keyword other than these three, the empty one included; the caller then leaves the
// link with the operation it already has.
std::unique_ptr<CMultipleCaptureCurveLink::Operation> CurveOperation(const std::string& keyword)
{
    if (keyword == "+")
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>();
    if (keyword == "-")
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>>();
    if (keyword == "*")
        return std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>>();
    return nullptr;
}

// The default is the state passed in, so a link built disabled publishes an "enabled" property
// whose default is 0.
CParamInfo OnOffInfo(const std::string& name, const char* texts, bool value)
{
    return MakePropertyInfo(name.c_str(), 0, 0.0f, 1.0f, value ? 1.0f : 0.0f, nullptr, EPropertyTexts::Enumerated,
                            texts);
}

// TGetterClass is separate because a getter may be declared in another interface than its setter,
// as with IConstEnable::IsEnabled and IEnable::SetEnabled.
template <class TObject, class TGetterClass = TObject>
using TOnOffProperty = TCaptureValueWrapper<TObject, IConstParamInfo, CParamInfo, bool, bool, TGetterClass>;

} // namespace

// A section is joined before the next one is built, so a join reaches objects of its own and
// earlier sections, but not of later ones. After a problem the remaining sections are skipped and
// their objects stay unknown to Find.
CPlainRuleWiring::CPlainRuleWiring(const RandomWiring::SWiring& wiring, COutsideLookup outside)
    : m_Wiring(wiring), m_Outside(std::move(outside))
{
    // Held until the constructor returns, so that the joins run under the same propagation as
    // Restore, SetValues and Click, which hold one of their own.
    const CImmediatePropagation plainRule;
    for (int section = 0; section < wiring.SectionCount() && m_Problem.empty(); ++section)
        BuildSection(section);
    // Taken after the last join, so it holds the values the links have written and not the
    // declared defaults.
    m_Loaded = Save();
}

// Connections are cut while both of their ends still exist: first the links, then the formulas,
// which read parameters and other formulas. Only after that is anything destroyed here.
CPlainRuleWiring::~CPlainRuleWiring()
{
    for (const auto& link : m_Links)
        link->Disconnect();
    for (const auto& formula : m_FormulaParams)
        formula->Disconnect();
    for (const auto& formula : m_FormulaCurves)
        formula->Disconnect();
    // The properties were created with a pointer to their link, so they have to go before the
    // links do.
    m_Properties.clear();
    m_Links.clear();
}

// An unknown id gives empty faces instead of an error. The ids of published link properties are
// found here too, not only those of objects.
SObjectFaces CPlainRuleWiring::Find(const std::string& id) const
{
    const auto found = m_Objects.find(id);
    return found != m_Objects.end() ? found->second.Faces() : SObjectFaces();
}

// Works in two passes: creating an element only queues its joins, and these run after the last
// element. A link may therefore name an object declared further down in its section, while the
// joins still happen in element order.
void CPlainRuleWiring::BuildSection(int section)
{
    using RandomWiring::SElement;
    for (const SElement& element : m_Wiring.Elements(section))
    {
        if (element.kind == SElement::Object)
            BuildObject(m_Wiring.objects[element.index]);
        else if (element.kind == SElement::Writer)
            BuildWriter(m_Wiring.writers[element.index]);
        else
        {
            const SWriter& writer = m_Wiring.writers[element.index];
            BuildDriver(writer, writer.drivers[element.driver]);
        }
    }
    // The section's link step: every join in the order it was declared.
    std::vector<CJoin> joins = std::move(m_Joins);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly; otherwise joins
    // of this section could run again with the next one.
    m_Joins.clear();
    for (const CJoin& join : joins)
        join();
}

// Queues one join for each parameter name of the formula, taking the name as the id of the object
// to read. "max(b0, b1) - f2*0.25" so waits for b0, b1 and f2, which may be declared later. The
// lambda may keep a reference to the formula because it is owned through a unique_ptr and does not
// move when its vector grows.
template <class TFormula>
void CPlainRuleWiring::JoinFormula(TFormula& formula)
{
    const auto& function = formula.GetParametrizedFunction();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(function.GetParamNames());
    for (names->Begin(); !names->IsEnd(); names->Next())
    {
        // Copied into a string, since the join runs long after the iterator that supplied the text
        // is gone.
        const std::string name = names->GetValue();
        m_Joins.emplace_back([this, &formula, name] {
            // When the name has no readable parameter, Reach records the problem and this
            // parameter stays unconnected.
            if (ConstParamObject* source = Reach(name, &SReachableObject::constParam))
                formula.ConnectParam(name.c_str(), *source);
        });
    }
}

// Which faces are filled in decides what may be joined: parameters, strings and curves get a
// reading and a writing face, formulas only a reading one. A link that targets a formula therefore
// ends in a problem when it is joined.
void CPlainRuleWiring::BuildObject(const SObject& object)
{
    // The entry is created before the object, so after a failed formula the id exists with no
    // faces, and a join to it is reported by Reach.
    SReachableObject& reachable = m_Objects[object.id];
    if (object.outside)
    {
        // The faces belong to whoever supplied the lookup; nothing is created or owned here, and
        // Save skips such objects. A wiring with outside objects needs a lookup given to the
        // constructor.
        reachable = m_Outside(object.id);
        return;
    }
    CoreUtilities::CMemMessageLog why;
    switch (object.kind)
    {
    case EObjectKind::Param:
    {
        CCaptureParam& param = *m_Params.emplace_back(std::make_unique<CCaptureParam>());
        ReadRange(param.GetInfo(), &object);
        // Has to follow ReadRange, which puts the element's default into the info that is read
        // here.
        param.SetValue(param.GetInfo().GetDefault());
        reachable.constParam = &param;
        reachable.param = &param;
        break;
    }
    case EObjectKind::Formula:
    {
        auto* function = CreateParametrizedConstantFromFormula(object.formula.c_str(), &why);
        if (function == nullptr)
        {
            m_Problem = "the formula of " + object.id + " does not build";
            return;
        }
        auto& formula = *m_FormulaParams.emplace_back(std::make_unique<CFormulaParam>(function));
        // The range comes before the joins, so it is already in place when the first source is
        // connected.
        ReadRange(formula.GetInfo(), &object);
        JoinFormula(formula);
        reachable.constParam = &formula;
        break;
    }
    case EObjectKind::String:
    {
        CCaptureString& string = *m_Strings.emplace_back(std::make_unique<CCaptureString>());
        string.GetInfo().SetDefaultValue(object.defaultValue.c_str());
        string.GetInfo().SetName("");
        string.GetInfo().SetComment("");
        string.SetValue(object.defaultValue.c_str());
        reachable.constString = &string;
        reachable.string = &string;
        break;
    }
    case EObjectKind::Curve:
    {
        CCaptureCurve& curve = *m_Curves.emplace_back(std::make_unique<CCaptureCurve>());
        // The x axis has no element of its own and keeps its range and default; the object's
        // default belongs to the y axis. The cast to a reference throws if the info is not an
        // IParamInfo.
        ReadRange(dynamic_cast<IParamInfo&>(curve.GetInfo().GetXInfo()), nullptr);
        ReadRange(dynamic_cast<IParamInfo&>(curve.GetInfo().GetYInfo()), &object);
        // The default is a single number, so the curve starts flat: "0.25" gives 0.25 at every x.
        curve.SetValue(Math::CConstantFunction(curve.GetInfo().GetYInfo().GetDefault()));
        reachable.constCurve = &curve;
        reachable.curve = &curve;
        break;
    }
    case EObjectKind::FormulaCurve:
    {
        auto* function = CreateParametrizedFunctionFromFormula(object.formula.c_str(), "x", &why);
        if (function == nullptr)
        {
            m_Problem = "the formula of " + object.id + " does not build";
            return;
        }
        auto& formula = *m_FormulaCurves.emplace_back(std::make_unique<CFormulaCurve>(function));
        ReadRange(dynamic_cast<IParamInfo&>(formula.GetInfo().GetXInfo()), nullptr);
        ReadRange(dynamic_cast<IParamInfo&>(formula.GetInfo().GetYInfo()), nullptr);
        JoinFormula(formula);
        reachable.constCurve = &formula;
        break;
    }
    }
}

// The member pointer selects the face wanted. Null is returned both for an unknown id and for an
// object lacking that face, such as a string asked for constParam. Only the first failure is
// recorded, since later ones must not replace it. It has to be called from a join, when the ids of
// the section are registered.
template <class T>
T* CPlainRuleWiring::Reach(const std::string& id, T* SReachableObject::*face)
{
    const auto found = m_Objects.find(id);
    T* reached = found != m_Objects.end() ? found->second.*face : nullptr;
    if (reached == nullptr && m_Problem.empty())
        m_Problem = id + " cannot be joined";
    return reached;
}

// Appends to m_Links, whose order is the order in which Restore resumes links. The returned
// reference stays valid as the vector grows, because the link itself is held by pointer.
template <class TLink>
TLink& CPlainRuleWiring::AddLink(std::unique_ptr<TLink> link)
{
    TLink& added = *link;
    m_Links.push_back(std::move(link));
    return added;
}

// Makes the switches of a link reachable as parameters under the ids that drivers aim at. Call it
// after the link's settings are made, because the current state is read as the default of the
// property. Properties are not among the wiring's objects, so Save does not record them, and a
// restore changes them only through the links that drive them.
template <class TLink>
void CPlainRuleWiring::Publish(const SWriter& writer, TLink& link)
{
    for (const EProperty property : RandomWiring::SWiring::PublishedProperties(writer))
    {
        const std::string id = writer.PropertyId(property);
        std::unique_ptr<ParamObject> published;
        if (property == EProperty::Enabled)
        {
            auto* enabled = new TOnOffProperty<Core::IEnable, Core::IConstEnable>(
                &link, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
                &link.GetEnableChangedEventProvider(), nullptr, nullptr);
            enabled->GetInfo().Copy(OnOffInfo(id, "disabled;enabled", link.IsEnabled()));
            published.reset(enabled);
        }
        else if constexpr (std::is_base_of_v<IReverse, TLink>)
        {
            if (property == EProperty::Reverse)
            {
                auto* reverse =
                    new TOnOffProperty<IReverse>(&link, &IReverse::IsReverse, &IReverse::SetReverse, nullptr,
                                                 nullptr, &link.GetReverseChangedEventProvider(), nullptr, nullptr);
                reverse->GetInfo().Copy(OnOffInfo(id, "normal;reverse", link.IsReverse()));
                published.reset(reverse);
            }
            // GetDiffMode exists for this link type in particular, so the branch must be discarded
            // at compile time for other reversible links. Unlike the two properties above, this
            // one is given no change event.
            if constexpr (std::is_same_v<TLink, CCaptureParamLink>)
            {
                if (property == EProperty::Mode)
                {
                    auto* mode = new TOnOffProperty<CCaptureParamLink>(&link, &CCaptureParamLink::GetDiffMode,
                                                                       &CCaptureParamLink::SetDiffMode, nullptr,
                                                                       nullptr, nullptr, nullptr, nullptr);
                    mode->GetInfo().Copy(OnOffInfo(id, "normal;diff", link.GetDiffMode()));
                    published.reset(mode);
                }
            }
        }
        // A property the link type does not offer is not registered; a driver into it then fails
        // in Reach.
        if (published == nullptr)
            continue;
        // The map holds bare pointers, and m_Properties owns the object; moving the unique_ptr
        // below leaves the address unchanged.
        SReachableObject& reachable = m_Objects[id];
        reachable.constParam = published.get();
        reachable.param = published.get();
        m_Properties.push_back(std::move(published));
    }
}

// The link starts without ends, and the source is queued ahead of the destination. All settings
// below are made at once, so they are in force when the joins run and the first value passes
// through. Used for written links and for drivers alike.
void CPlainRuleWiring::BuildParamLink(const SWriter& settings, const std::string& from, const std::string& to)
{
    auto& link = AddLink(std::make_unique<CCaptureParamLink>(nullptr, nullptr));
    m_Joins.emplace_back([this, &link, from] { link.SetSource(Reach(from, &SReachableObject::constParam)); });
    m_Joins.emplace_back([this, &link, to] { link.SetDestination(Reach(to, &SReachableObject::param)); });
    link.SetTriggerOnModify(settings.modify);
    link.SetDiffMode(settings.diff);
    // A formula is a function of x, so "x*x" maps 0.5 to 0.25; without one the link uses the
    // linear response curve.
    if (!settings.formula.empty())
        link.SetFunction(CreateFunctionFromFormula(settings.formula.c_str(), "x"), true);
    else
        link.SetResponseCurve(LinearResponseCurve);
    link.SetReverse(settings.reverse);
    link.SetEnabled(!settings.disabled);
    link.SetNormalized(settings.normalized);
    Publish(settings, link);
}

// Shared by the link kinds other than the plain parameter link. The member pointers say how the
// link takes its ends and which face each end needs; sources are queued in their listed order,
// then targets. Callers may go on setting up the returned link, since no join runs before the
// section is complete.
template <class TLink, class TAddSource, class TAddTarget, class TSource, class TTarget>
TLink& CPlainRuleWiring::AddWriterLink(std::unique_ptr<TLink> created, const SWriter& writer, TAddSource addSource,
                                       TAddTarget addTarget, TSource* SReachableObject::*sourceFace,
                                       TTarget* SReachableObject::*targetFace)
{
    TLink& link = AddLink(std::move(created));
    link.SetTriggerOnModify(writer.modify);
    for (const int source : writer.sources)
        m_Joins.emplace_back([this, &link, addSource, sourceFace, id = m_Wiring.objects[source].id] {
            (link.*addSource)(Reach(id, sourceFace));
        });
    for (const int target : writer.targets)
        m_Joins.emplace_back([this, &link, addTarget, targetFace, id = m_Wiring.objects[target].id] {
            (link.*addTarget)(Reach(id, targetFace));
        });
    link.SetEnabled(!writer.disabled);
    return link;
}

void CPlainRuleWiring::BuildParamMultiLink(const SWriter& writer)
{
    auto& link = AddWriterLink(std::make_unique<CMultipleCaptureParamLink>(), writer,
                               &CMultipleCaptureParamLink::AddSource, &CMultipleCaptureParamLink::AddTarget,
                               &SReachableObject::constParam, &SReachableObject::param);
    // An empty keyword is passed as null, not as empty text.
    link.SetCombineFunction(GetCombineFunction(writer.mux.empty() ? nullptr : writer.mux.c_str()));
    link.SetNormalized(writer.normalized);
    link.SetReverse(writer.reverse);
    // Empty text means no limit at all, which differs from "0": that enables the limit and sets it
    // to 0.
    if (!writer.triggerMin.empty())
    {
        link.EnableTriggerMin(true);
        link.SetTriggerMin(Number(writer.triggerMin));
    }
    if (!writer.triggerMax.empty())
    {
        link.EnableTriggerMax(true);
        link.SetTriggerMax(Number(writer.triggerMax));
    }
    Publish(writer, link);
}

// The plain parameter link takes the first source and the first target, so both lists must have an
// entry; the other kinds queue whatever the lists hold.
void CPlainRuleWiring::BuildWriter(const SWriter& writer)
{
    using RandomWiring::ELinkKind;
    switch (writer.kind)
    {
    case ELinkKind::Param:
        BuildParamLink(writer, m_Wiring.objects[writer.sources.front()].id,
                       m_Wiring.objects[writer.targets.front()].id);
        return;
    case ELinkKind::ParamMulti:
        BuildParamMultiLink(writer);
        return;
    case ELinkKind::ParamToString:
    {
        using CLink = CCaptureParamToStringLink;
        auto& link = AddWriterLink(std::make_unique<CLink>(nullptr, nullptr), writer, &CLink::SetSource,
                                   &CLink::SetDestination, &SReachableObject::constParam, &SReachableObject::string);
        // Set while the link still has no ends, so the first text it writes already has this
        // format.
        link.GetDataToText().SetValueFormat("%.4f");
        link.GetDataToText().SetValueSuffix(false);
        link.GetDataToText().SetSignificantDigits(-1);
        Publish(writer, link);
        return;
    }
    case ELinkKind::String:
    {
        using CLink = CCaptureStringLink;
        Publish(writer,
                AddWriterLink(std::make_unique<CLink>(nullptr, nullptr), writer, &CLink::SetSource,
                              &CLink::SetDestination, &SReachableObject::constString, &SReachableObject::string));
        return;
    }
    case ELinkKind::StringMulti:
    {
        using CLink = CMultipleCaptureStringLink;
        auto& link = AddWriterLink(std::make_unique<CLink>(), writer, &CLink::AddSource, &CLink::AddTarget,
                                   &SReachableObject::constString, &SReachableObject::string);
        link.SetSeparator(writer.separator.c_str());
        Publish(writer, link);
        return;
    }
    case ELinkKind::Curve:
    {
        using CLink = CCaptureCurveLink;
        Publish(writer,
                AddWriterLink(std::make_unique<CLink>(nullptr, nullptr), writer, &CLink::SetSource,
                              &CLink::SetDestination, &SReachableObject::constCurve, &SReachableObject::curve));
        return;
    }
    case ELinkKind::CurveMulti:
    {
        using CLink = CMultipleCaptureCurveLink;
        auto& link = AddWriterLink(std::make_unique<CLink>(), writer, &CLink::AddSource, &CLink::AddTarget,
                                   &SReachableObject::constCurve, &SReachableObject::curve);
        if (const auto operation = CurveOperation(writer.mux))
            link.SetOperation(*operation);
        Publish(writer, link);
        return;
    }
    }
}

// Starts from default settings and takes over only the formula, so flags of the driven link such
// as modify or reverse do not carry over to its driver. The target is the id Publish registers,
// looked up when the join runs.
void CPlainRuleWiring::BuildDriver(const SWriter& writer, const SDriver& driver)
{
    SWriter settings;
    settings.formula = driver.formula;
    BuildParamLink(settings, m_Wiring.objects[driver.from].id, writer.PropertyId(driver.property));
}

// Records only what can be set again: parameters, strings and curves. Formula values follow from
// their sources and are left out. With a lookup, the values come from there, while this wiring
// still decides which ids are recorded.
CPlainRuleWiring::SSavedValues CPlainRuleWiring::Save(const COutsideLookup& from) const
{
    SSavedValues saved;
    for (const SObject& object : m_Wiring.objects)
    {
        const auto own = m_Objects.find(object.id);
        // An object has no entry when building stopped at an earlier section.
        if (object.removed || object.outside || own == m_Objects.end())
            continue;
        const SReachableObject read = from != nullptr ? from(object.id) : own->second;
        if (object.kind == EObjectKind::Param && read.constParam != nullptr)
            saved.params.emplace_back(object.id, read.constParam->GetValue());
        else if (object.kind == EObjectKind::String && read.constString != nullptr)
            saved.strings.emplace_back(object.id, read.constString->GetValue());
        else if (object.kind == EObjectKind::Curve && read.constCurve != nullptr)
            saved.curves.emplace_back(object.id,
                                      std::shared_ptr<const Math::IFunction>(read.constCurve->GetValue().Clone()));
    }
    return saved;
}

// Links are paused first, so that writing one value does not make a link overwrite another that is
// already restored. Formulas are not in m_Links and are not paused. The saved ids must exist here,
// as at() throws otherwise.
void CPlainRuleWiring::Restore(const SSavedValues& saved)
{
    const CImmediatePropagation plainRule;
    for (const auto& link : m_Links)
        link->Pause(true);
    for (const auto& [id, value] : saved.params)
        m_Objects.at(id).param->SetValue(value);
    for (const auto& [id, function] : saved.curves)
        m_Objects.at(id).curve->SetValue(*function);
    for (const auto& [id, text] : saved.strings)
        m_Objects.at(id).string->SetValue(text.c_str());
    // The order counts: a link resumed early works with the switches it has at that moment, before
    // a driver further down the list is resumed and can change them.
    for (const auto& link : m_Links)
        link->Pause(false);
}

// Unlike Restore, this leaves the links running, so they can answer one value before the next is
// set. Parameters go first, then strings, in saved order; saved curves are ignored.
void CPlainRuleWiring::SetValues(const SSavedValues& saved, const std::set<std::string>& ids)
{
    const CImmediatePropagation plainRule;
    for (const auto& [id, value] : saved.params)
    {
        if (ids.count(id) != 0)
            m_Objects.at(id).param->SetValue(value);
    }
    for (const auto& [id, text] : saved.strings)
    {
        if (ids.count(id) != 0)
            m_Objects.at(id).string->SetValue(text.c_str());
    }
}

void CPlainRuleWiring::Click(const std::string& id)
{
    const CImmediatePropagation plainRule;
    // Looked up without operator[], which would add an empty entry for an unknown id. An id with
    // no writable parameter, such as a formula, is ignored as well.
    ParamObject* button = m_Objects.count(id) != 0 ? m_Objects.at(id).param : nullptr;
    if (button == nullptr)
        return;
    button->Capture();
    // Turns 0 into 1 and 1 into 0, so a second click brings the button back. The new value is set
    // between Capture and Release, as one gesture.
    button->SetValue(1.0f - button->GetValue());
    button->Release();
}

} // namespace Orvex::SkinEngine::WiringReference
