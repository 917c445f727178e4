/*
 * Turns parser callbacks into widgets in two phases. A start callback passes through CElementStart
 * into the element's open method, which pushes cells, parents, fonts and colours on stacks that
 * nested elements read; the end callback cuts those stacks back. Meanwhile connect commands gather
 * in the model factory and creation commands in an open list. BuildWidgets must come last: it
 * closes the model first and then runs the creation commands in order. A separate pre-parse
 * registration collects only the identifiers a skin mentions and builds nothing. Handler states
 * carry the current position from one handler to another.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Graphics/Core/DefaultFont.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/Model/ConnectCommand.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/OpenWidgetCommand.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"
#include "Orvex/SkinEngine/UI/WidgetBudget.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Orvex::SkinEngine {

namespace {

/// An element start: warns of the attributes the element ignores, marks
/// the stacks for the element's close when it has one, takes the element's
/// place in the widget budget, then runs the element's open; an element past
/// the budget fails unopened.
class CElementStart : public virtual CSkinParser::CStartHandler
{
public:
    CElementStart(CSkinUIElementsHandler* handler, const CSkinElementCreator* creator)
        : m_Handler(handler), m_Creator(creator)
    {
    }

    // The result is the open's own, or false when the budget has no place left; in that case the
    // open method is not called, so it pushes and queues nothing.
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        m_Handler->WarnUnknownAttributes(*m_Creator, attributes);
        // The mark comes before the budget check because the end callback pops one mark whether or
        // not the open ran. Were a refused element to return unmarked, its close would pop the
        // mark of the enclosing element and cut that element's stacks too early.
        if (m_Creator->MarksStacks())
            m_Handler->BeginElement();
        // Elements that take no place short-circuit here and leave the budget and its count
        // untouched.
        if (m_Creator->TakesWidgetPlace() && !m_Handler->TakeWidgetPlace())
            return false;
        return (m_Handler->*m_Creator->GetOpen())(attributes);
    }

private:
    CSkinUIElementsHandler* m_Handler;
    // Borrowed from the list GetSkinElementCreators returns, so that list must live as long as the
    // parser can call this handler.
    const CSkinElementCreator* m_Creator;
};

// Elements that name model objects, and the attributes whose values the
// pre-parse marks as used.
struct SPreParseGroup
{
    // An initializer_list does not own its strings' array. The arrays live as long as the object
    // they initialise, which is the whole program for the static table below; a group filled from
    // a local list would dangle.
    std::initializer_list<const char*> elements;
    std::initializer_list<const char*> attributes;
};

// CPreParseStart keeps pointers into this table, so it must stay static. No element name stands in
// two groups, so each gets one start handler from it. An element that takes a new identifier
// attribute needs it here too, or the pre-parse does not mark its value as used.
const SPreParseGroup PreParseGroups[] = {
    {{"TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "TOOLTIP"}, {StringId.name}},
    {{"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_SLIDER",
      "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_MENU_BUTTON",
      "INVISIBLE_PARAM_MENU_BUTTON", "PARAM_TEXT", "PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON",
      "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP"},
     {ParamId.name}},
    {{"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"},
     {"x_param_id", "y_param_id", "z_param_id"}},
    {{"XY_ZOOM_SELECT_PAD"},
     {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"}},
    {{"COLOR_SCALE", "RULER"}, {ParamInfoId.name}},
    {{"GRID", "GRID_3D"}, {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {{"CURVE_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE"}, {CurveId.name}},
    {{"SURFACE_COLORMAP_2DPLOT", "COLOR_SURFACE_3D"}, {SurfaceId.name}},
    {{"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"}, {"action_id", "action"}},
    {{"XY_CURVES_GRAPH", "XY_CURVES_3D"}, {"x_curve_id", "y_curve_id"}},
};

/// Marks the attributes of one group as used.
class CPreParseStart : public virtual CSkinParser::CStartHandler
{
public:
    CPreParseStart(CSkinModelFactory* factory, const SPreParseGroup* group) : m_Factory(factory), m_Group(group) {}

    // Returns true whatever the attributes hold, so marking identifiers cannot fail the pre-parse.
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        for (const char* name : m_Group->attributes)
            m_Factory->ExposeAttributeId(attributes, name);
        return true;
    }

private:
    CSkinModelFactory* m_Factory;
    const SPreParseGroup* m_Group;
};

// Suffixes with their leading dot, ready to be appended to the identifier of a VIEW_3D.
const char* const ViewpointProperties[] = {".transform.tx", ".transform.ty", ".transform.tz",
                                           ".transform.rx", ".transform.ry", ".transform.rz"};

} // namespace

// MakeDefaultState can run in the initialiser list because it reads no member of the handler; the
// model factory is likewise built from the constructor's parameters, not from members.
CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::CResourcesManager* resources, ISkinUI* parentSkinUI)
    : m_Parser(parser), m_Log(log), m_Resources(resources),
      m_ModelFactory(std::make_unique<CSkinModelFactory>(log, parser, &skinUI->GetModel(), nullptr)),
      m_SkinUI(skinUI), m_ParentSkinUI(parentSkinUI), m_TargetOpenList(this), m_State(MakeDefaultState()),
      m_PictureBudget(std::make_shared<Graphics::CPictureBudget>())
{
    if (parentSkinUI != nullptr)
        m_ModelFactory->SetParentModel(&parentSkinUI->GetModel());
    // Creates the first widget budget, which the initialiser list leaves null. TakeWidgetPlace
    // dereferences it unchecked, so no element may open before this call.
    Clear();
    RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Clear();
}

// Takes ownership of `command`. Entries run in the order they are added, so a parent has to be
// queued before the widgets created under it.
void CSkinUIElementsHandler::AddOpenCommand(GUI::IChildCreate* element, Core::ICommand* command)
{
    m_OpenList.push_back({element, std::unique_ptr<Core::ICommand>(command)});
}

// Drops the first entry for `element` and destroys its command unrun; an element that is not
// listed changes nothing. It searches this handler's own list, not the one SetOpenList may have
// chosen.
void CSkinUIElementsHandler::RemoveOpenCommand(GUI::IChildCreate* element)
{
    const auto entry = std::find_if(m_OpenList.begin(), m_OpenList.end(),
                                    [element](const SOpenEntry& candidate) { return candidate.element == element; });
    if (entry != m_OpenList.end())
        m_OpenList.erase(entry);
}

void CSkinUIElementsHandler::AddElementStartHandler(const CSkinElementCreator& creator)
{
    m_Parser->SetElementStartHandler(creator.GetElementName(), std::make_unique<CElementStart>(this, &creator));
}

// The command holds a plain pointer to this handler, so the parser must not run it once the
// handler is gone.
void CSkinUIElementsHandler::AddElementEndHandler(const char* element, bool (CSkinUIElementsHandler::*close)())
{
    m_Parser->SetElementEndHandler(
        element, std::make_unique<Core::TReturnCommand<CSkinUIElementsHandler, bool>>(this, close));
}

void CSkinUIElementsHandler::RegisterElementHandlers()
{
    m_ModelFactory->RegisterParseHandlers();
    for (const CSkinElementCreator& creator : GetSkinElementCreators())
    {
        AddElementStartHandler(creator);
        // An element without a close gets no end callback, so nothing would pop a mark made for
        // it: MarksStacks has to be false for such a creator.
        if (creator.GetClose() != nullptr)
            AddElementEndHandler(creator.GetElementName(), creator.GetClose());
    }
}

void CSkinUIElementsHandler::WarnUnknownAttributes(const CSkinElementCreator& creator, const CAttributes& attributes)
{
    // The caller owns the iterator, hence the unique_ptr. An unknown attribute only produces a
    // warning; the element still opens.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    for (names->Begin(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetValue();
        if (creator.IsAttributeKnown(name))
            continue;
        const std::string line = std::to_string(m_Parser->GetLineNumber());
        Log(Core::IMessageLog::Warning,
            (std::string(m_Parser->GetCurrentFile()) + ", line " + line + ": unknown attribute '" + name + "' of " +
             creator.GetElementName() + ", ignored")
                .c_str());
    }
}

// These start callbacks make no marks and take no widget places, so the stacks and the widget
// budget stay as they were.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_ModelFactory->RegisterPreParseHandlers();
    for (const SPreParseGroup& group : PreParseGroups)
        for (const char* element : group.elements)
            m_Parser->SetElementStartHandler(element,
                                             std::make_unique<CPreParseStart>(m_ModelFactory.get(), &group));
    // VIEW_3D needs a callback of its own because the identifiers it uses are composed from its
    // id, not read from attribute values.
    m_Parser->SetElementStartHandler(
        "VIEW_3D", std::make_unique<Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const CAttributes&>>(
                       this, &CSkinUIElementsHandler::PreParseView3D));
}

// With id "v1" and persistent_viewpoint "true", marks "v1.transform.tx" through "v1.transform.rz",
// six identifiers in all.
bool CSkinUIElementsHandler::PreParseView3D(const CAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    // Without an id the composed names would start with a bare dot and belong to no view, so an
    // absent or empty id marks nothing.
    if (id == nullptr || *id == '\0' || !Containers::IsAttributeEqual(attributes, "persistent_viewpoint", "true"))
        return true;
    for (const char* property : ViewpointProperties)
        m_ModelFactory->GetExposure().AddUsedId((std::string(id) + property).c_str());
    return true;
}

bool CSkinUIElementsHandler::BuildWidgets()
{
    // Runs before the widgets are created, so they come up connected to their model objects
    // instead of placeholders. A false result is only remembered: the widgets are still built and
    // the caller gets it at the end.
    const bool linked = m_ModelFactory->CloseModel();
    if (m_State.cell != nullptr)
        m_State.cell->SetAutoUpdate(m_AutoLayout);
    Log(2, "Building widgets...");
    // A command may queue more (a collection built with the skin): run by
    // index, and hand each command over before running it.
    for (std::size_t index = 0; index < m_OpenList.size(); ++index)
    {
        std::unique_ptr<Core::ICommand> command = std::move(m_OpenList[index].command);
        if (command != nullptr)
            command->Execute();
    }
    m_OpenList.clear();
    ReleaseCollections();
    return linked;
}

// Also replaces the widget budget, so a shared one must be set again with SetWidgetBudget
// afterwards. The handler state, the previous sibling and the picture budget are left alone;
// SetHandlerState and StartPictureBudget change those.
void CSkinUIElementsHandler::Clear()
{
    m_OpenList.clear();
    m_Collections.clear();
    m_LayoutCells.clear();
    m_Tables.clear();
    m_Containers3D.clear();
    m_WidgetParents.clear();
    m_Fonts.clear();
    m_TextColors.clear();
    m_OpenMarks.clear();
    m_ModelFactory->Reset();
    m_WidgetBudget = std::make_shared<CWidgetBudget>();
    m_WidgetsTaken = 0;
}

// `budget` must not be null, since TakeWidgetPlace uses it without a check. Call this after Clear,
// which would put a fresh budget in its place.
void CSkinUIElementsHandler::SetWidgetBudget(std::shared_ptr<CWidgetBudget> budget)
{
    m_WidgetBudget = std::move(budget);
    m_WidgetsTaken = 0;
}

bool CSkinUIElementsHandler::TakeWidgetPlace()
{
    if (!m_WidgetBudget->Take(m_Log))
        return false;
    // Only places actually granted count; a refused element leaves the number as it was.
    ++m_WidgetsTaken;
    return true;
}

// The font is finished before it goes into the state, where it is held as const and shared by all
// copies of that state.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::MakeDefaultState() const
{
    CHandlerState state;
    auto font = std::make_shared<Graphics::CSharedFont>(GUI::CResourcesManager::GetFontManager(),
                                                        Graphics::GetDefaultFontDescription());
    font->SetWeight(400);
    font->SetUnderline(false);
    state.defaultFont = std::move(font);
    return state;
}

// Makes a new object instead of resetting the old one, so states captured earlier go on sharing
// the budget they were captured with.
void CSkinUIElementsHandler::StartPictureBudget()
{
    m_PictureBudget = std::make_shared<Graphics::CPictureBudget>();
}

// Gives the cell, table, parents and font of m_State even while elements are open, and adds the
// live insertion points. Use CaptureHandlerState for the position inside the open elements.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetHandlerState() const
{
    CHandlerState state = m_State;
    state.pictureBudget = m_PictureBudget;
    state.previousSibling = m_PreviousSibling;
    state.currentCell = state.cell != nullptr ? state.cell->GetInsertionPoint() : nullptr;
    state.currentRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
    return state;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CaptureHandlerState() const
{
    CHandlerState state = m_State;
    state.pictureBudget = m_PictureBudget;
    state.cell = GetCurrentCell();
    state.table = GetCurrentTable();
    const SWidgetPair parents = GetCurrentParents();
    state.rootNativeParent = parents.native;
    state.rootLightParent = parents.light;
    state.previousSibling = m_PreviousSibling;
    if (!m_Containers3D.empty())
        state.container3D = m_Containers3D.back();
    // The font on the stack belongs to its element and is destroyed when that closes, while the
    // captured state may live longer; so the state gets a copy. With an empty stack it keeps
    // sharing the font of m_State.
    if (!m_Fonts.empty())
        state.defaultFont = std::make_shared<Graphics::CSharedFont>(*m_Fonts.back());
    state.defaultTextColor = GetCurrentTextColor();
    state.currentCell = state.cell != nullptr ? state.cell->GetInsertionPoint() : nullptr;
    state.currentRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
    return state;
}

// `state` must carry a default font, because GetCurrentFont dereferences it when the stack is
// empty. The stacks are not touched: entries still on them keep hiding the new state's values.
void CSkinUIElementsHandler::SetHandlerState(const CHandlerState& state)
{
    m_State = state;
    if (state.pictureBudget != nullptr)
        m_PictureBudget = state.pictureBudget;
    // The insertion point lives in the cell, not in the handler, and may have moved since the
    // state was taken; the same holds for the current row of the table.
    if (state.cell != nullptr)
        state.cell->SetInsertionPoint(state.currentCell);
    if (state.table != nullptr)
        state.table->SetCurrentRow(state.currentRow);
    m_PreviousSibling = state.previousSibling;
}

void CSkinUIElementsHandler::SetOpenList(ISkinWidgetOpenList* openList)
{
    m_TargetOpenList = openList != nullptr ? openList : this;
}

// The parent's refresh priority is applied after the model opens, and also when opening failed.
bool CSkinUIElementsHandler::OpenItemModel(const CAttributes& attributes)
{
    const bool opened = m_ModelFactory->OpenModel(attributes);
    if (m_ParentSkinUI != nullptr)
        m_SkinUI->SetRefreshPriority(m_ParentSkinUI->GetRefreshPriority());
    return opened;
}

void CSkinUIElementsHandler::BeginElement()
{
    // The order must follow the fields of SOpenMark: cells, tables, containers, parents, fonts,
    // colours. They all have the same type, so a swapped pair would compile and cut the wrong
    // stacks.
    m_OpenMarks.push_back({m_LayoutCells.size(), m_Tables.size(), m_Containers3D.size(), m_WidgetParents.size(),
                           m_Fonts.size(), m_TextColors.size()});
}

void CSkinUIElementsHandler::EndElement()
{
    if (m_OpenMarks.empty())
        return;
    const SOpenMark mark = m_OpenMarks.back();
    m_OpenMarks.pop_back();
    PopWidgetParents(mark.parents);
    // The minimum keeps resize from growing a stack that is already shorter than its mark, which
    // would append null cells. With a mark of 2 and 4 cells the last two go; with 1 cell nothing
    // changes.
    m_LayoutCells.resize(std::min(mark.cells, m_LayoutCells.size()));
    m_Tables.resize(std::min(mark.tables, m_Tables.size()));
    m_Containers3D.resize(std::min(mark.containers, m_Containers3D.size()));
    m_Fonts.resize(std::min(mark.fonts, m_Fonts.size()));
    m_TextColors.resize(std::min(mark.colors, m_TextColors.size()));
}

// Each popped pair overwrites the previous sibling, so the one that stays is the lowest popped, at
// index `depth`. With parents A, B, C and depth 1, C and then B are popped: B becomes the sibling
// and A remains open.
void CSkinUIElementsHandler::PopWidgetParents(std::size_t depth)
{
    while (m_WidgetParents.size() > depth)
    {
        m_PreviousSibling = m_WidgetParents.back();
        m_WidgetParents.pop_back();
    }
}

// Pushes on both stacks even when the element sets no font or colour, repeating the enclosing
// values. The new font is a copy, so the element's attributes do not leak into its parent's font.
void CSkinUIElementsHandler::PushTextColor(const CAttributes& attributes)
{
    auto font = std::make_unique<Graphics::CSharedFont>(GetCurrentFont());
    ReadFontAttributes(*font, attributes);
    const Core::CRGBColor color = Containers::GetColorAttribute(attributes, "text_color", GetCurrentTextColor());
    m_Fonts.push_back(std::move(font));
    m_TextColors.push_back(color);
}

// The reference holds only until the element that pushed the font closes or, with an empty stack,
// until the state is replaced; copy the font to keep it longer.
const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
    return m_Fonts.empty() ? *m_State.defaultFont : *m_Fonts.back();
}

Core::CRGBColor CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return m_TextColors.empty() ? m_State.defaultTextColor : m_TextColors.back();
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentCell() const
{
    return m_LayoutCells.empty() ? m_State.cell : m_LayoutCells.back();
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetFirstCellOfElement() const
{
    // The mark holds the depth before the element pushed anything, which is also the index of its
    // first cell. With a mark of 2 and 3 cells the result is cell 2; with only 2 cells the element
    // pushed none and the result is null.
    const std::size_t first = m_OpenMarks.empty() ? 0 : m_OpenMarks.back().cells;
    return first < m_LayoutCells.size() ? m_LayoutCells[first] : nullptr;
}

void CSkinUIElementsHandler::LogError(const char* text) const
{
    Log(Core::IMessageLog::Error, text);
}

Graphics::I3DObject* CSkinUIElementsHandler::GetCurrent3DContainer() const
{
    return m_Containers3D.empty() ? m_State.container3D : m_Containers3D.back();
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
    return m_Tables.empty() ? m_State.table : m_Tables.back();
}

CSkinUIElementsHandler::SWidgetPair CSkinUIElementsHandler::GetCurrentParents() const
{
    // The pair is taken whole from one source: a pushed pair with a null light parent hides the
    // light root of the state instead of falling back to it.
    if (m_WidgetParents.empty())
        return {m_State.rootNativeParent, m_State.rootLightParent};
    return m_WidgetParents.back();
}

void CSkinUIElementsHandler::RegisterOpenCommand(GUI::ICreatableWidget* widget)
{
    const SWidgetPair parents = GetCurrentParents();
    Core::ICommand* command = nullptr;
    // The light parent wins when both are set. The sibling handed over is the native half of the
    // previous pair in either case.
    if (parents.light != nullptr)
        command = new TOpenWidgetCommand<GUI::ILightWidget>(widget, parents.light, m_PreviousSibling.native);
    else if (parents.native != nullptr)
        command = new TOpenWidgetCommand<GUI::IWidget>(widget, parents.native, m_PreviousSibling.native);
    // The target may be another handler's list, as for collection items, whose widgets then wait
    // for that handler's BuildWidgets.
    if (command != nullptr)
        m_TargetOpenList->AddOpenCommand(widget, command);
}

// Chooses the parent as RegisterOpenCommand does, but passes no previous sibling.
void CSkinUIElementsHandler::RegisterOpenWindowCommand(GUI::IChildCreate* window)
{
    const SWidgetPair parents = GetCurrentParents();
    Core::ICommand* command = nullptr;
    if (parents.light != nullptr)
        command = new TOpenWindowCommand<GUI::ILightWidget>(window, parents.light);
    else if (parents.native != nullptr)
        command = new TOpenWindowCommand<GUI::IWidget>(window, parents.native);
    if (command != nullptr)
        m_TargetOpenList->AddOpenCommand(window, command);
}

// Returns true even when no mark was left, so closing an element cannot fail the parse.
bool CSkinUIElementsHandler::CloseElement()
{
    EndElement();
    return true;
}

const char* CSkinUIElementsHandler::ReadId(const CAttributes& attributes, const char* prefix, const char* name)
{
    return attributes.GetValue((std::string(prefix) + name).c_str());
}

// `target` is kept by address in all three commands, so it must outlive both the model's queue and
// the skin's bindings. TPlaceholder is separate from TTarget so that one placeholder can serve a
// const or base view of its object.
template <class TObject, class TTarget, class TPlaceholder>
void CSkinUIElementsHandler::Bind(TObject& target, void (TObject::*member)(TTarget&), const char* id,
                                  TPlaceholder& placeholder)
{
    // No identifier means no commands at all: the target stays on whatever it was built with.
    if (id == nullptr)
        return;
    ISkinDynamicObjectsDictionary* dictionary = m_ModelFactory->GetDictionary();
    // This connect command and the one given to AddBinding are separate objects on purpose,
    // because the model's queue and the skin data each receive their own.
    m_ModelFactory->Queue(new TConnectByRefCommand<TObject, TTarget>(dictionary, &target, member, id));
    m_SkinUI->AddBinding(*dictionary, id,
                         new TConnectByRefCommand<TObject, TTarget>(dictionary, &target, member, id),
                         new Core::TArgCommandWrapper<Core::TArgCommand<TObject, TTarget&>>(
                             &target, member, static_cast<TTarget&>(placeholder)));
}

void CSkinUIElementsHandler::BindParam(Core::TIConnect<DataModel::ParamObject>& target,
                                       const CAttributes& attributes, const char* prefix)
{
    Bind(target, &Core::TIConnect<DataModel::ParamObject>::Connect, ReadId(attributes, prefix, ParamId.name),
         m_SkinUI->GetModel().GetPlaceholderParam());
}

// Shares the placeholder of BindParam; Bind converts it to the const view the target takes.
void CSkinUIElementsHandler::BindConstParam(Core::TIConnect<DataModel::ConstParamObject>& target,
                                            const CAttributes& attributes)
{
    Bind(target, &Core::TIConnect<DataModel::ConstParamObject>::Connect, ReadId(attributes, "", ParamId.name),
         m_SkinUI->GetModel().GetPlaceholderParam());
}

void CSkinUIElementsHandler::BindParamInfo(DataModel::Controls::CParamViewerConfig& target,
                                           const CAttributes& attributes, const char* prefix)
{
    // The description comes from the placeholder parameter itself, so an axis bound back to it
    // matches that parameter.
    DataModel::Objects::IConstParamInfo& placeholder = m_SkinUI->GetModel().GetPlaceholderParam().GetInfo();
    Bind(target, &DataModel::Controls::CParamViewerConfig::SetParamInfo,
         ReadId(attributes, prefix, ParamInfoId.name), placeholder);
}

// The attribute read is the prefix joined to the name: "x_" gives "x_curve_id", and an empty
// prefix gives "curve_id".
void CSkinUIElementsHandler::BindCurve(Core::TIConnect<DataModel::ConstCurveObject>& target,
                                       const CAttributes& attributes, const char* prefix)
{
    Bind(target, &Core::TIConnect<DataModel::ConstCurveObject>::Connect, ReadId(attributes, prefix, "curve_id"),
         m_SkinUI->GetModel().GetPlaceholderCurve());
}

void CSkinUIElementsHandler::BindString(Core::TIConnect<DataModel::StringObject>& target,
                                        const CAttributes& attributes, const char* prefix)
{
    Bind(target, &Core::TIConnect<DataModel::StringObject>::Connect, ReadId(attributes, prefix, StringId.name),
         m_SkinUI->GetModel().GetPlaceholderString());
}

void CSkinUIElementsHandler::BindConstString(Core::TIConnect<DataModel::ConstStringObject>& target,
                                             const CAttributes& attributes, const char* prefix)
{
    Bind(target, &Core::TIConnect<DataModel::ConstStringObject>::Connect, ReadId(attributes, prefix, StringId.name),
         m_SkinUI->GetModel().GetPlaceholderString());
}

void CSkinUIElementsHandler::BindSurface(Core::TIConnect<DataModel::ConstSurfaceObject>& target,
                                         const CAttributes& attributes)
{
    Bind(target, &Core::TIConnect<DataModel::ConstSurfaceObject>::Connect, ReadId(attributes, "", "surface_id"),
         m_SkinUI->GetModel().GetPlaceholderSurface());
}

void CSkinUIElementsHandler::BindAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                                        const CAttributes& attributes)
{
    const char* id = ReadId(attributes, "", "action");
    // "action" wins when both attributes are present; "action_id" is looked up only when "action"
    // gives null. The pre-parse marks both.
    Bind(target, &Core::TIConnect<DataModel::Objects::IConstAction>::Connect,
         id != nullptr ? id : ReadId(attributes, "", "action_id"), m_SkinUI->GetModel().GetPlaceholderAction());
}

// A handler without a log drops its messages silently, so callers need no check of their own.
void CSkinUIElementsHandler::Log(int level, const char* text) const
{
    if (m_Log != nullptr)
        m_Log->Log(level, text, 0);
}

void CSkinUIElementsHandler::ReleaseCollections()
{
    // Once this handler's list has been run, nothing would run a command queued into it later; a
    // null list makes later items create their own widgets. The factories are borrowed and must
    // still be alive here.
    for (CSkinUICollectionItemFactory* factory : m_Collections)
        factory->SetOpenList(nullptr);
    m_Collections.clear();
}

} // namespace Orvex::SkinEngine
