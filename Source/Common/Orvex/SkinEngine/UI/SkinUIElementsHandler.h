#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/RGBColor.h"
#include "Orvex/DataModel/CaptureObjectKindsDeclarations.h"
#include "Orvex/SkinEngine/UI/SkinWidgetOpenList.h"

#include <cstddef>
#include <memory>
#include <vector>

// Declarations only: a file that includes this header pulls in neither the
// model factory, the parser nor the widgets; each family file includes what
// its elements build.
namespace Orvex::Core {
class ICommand;
class IMessageLog;
template <class T>
class TIConnect;
} // namespace Orvex::Core

namespace Orvex::Containers {
class IConstNamedAttributes;
}

namespace Orvex::GUI {
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class ICursor;
namespace Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Widgets
} // namespace Orvex::GUI

namespace Orvex::Graphics {
class CTextDrawer;
class I3DObject;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Orvex::Graphics

namespace Orvex::DataModel::Controls {
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Orvex::DataModel::Controls

namespace Orvex::DataModel::GUIWidgets {
class CPushableWidgetState;
class CPushableImageWidgetGraphics;
} // namespace Orvex::DataModel::GUIWidgets

namespace Orvex::Layout {
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Orvex::Layout

namespace Orvex::GUI {
class CResourcesManager;
class IChildCreate;
class ICreatableWidget;
class ILightWidget;
class IWidget;
} // namespace Orvex::GUI

namespace Orvex::Graphics {
class CFont;
class CPictureBudget;
class CSharedFont;
} // namespace Orvex::Graphics

namespace Orvex::DataModel::Controls {
class CParamViewerConfig;
}

namespace Orvex::DataModel::Objects {
class IConstAction;
}

namespace Orvex::Layout {
class IGroupLayoutCell;
class ILayoutCell;
class CTableLayoutCell;
class ITableLayoutRow;
} // namespace Orvex::Layout

namespace Orvex::SkinEngine {

class CSkinElementCreator;
class CSkinModelFactory;
class CSkinParser;
class CSkinUICollectionItemFactory;
class CWidgetBudget;
class ISkinUI;

/// Builds the widget part of a skin while the parser reads it: one open and
/// one close callback per widget element, the MODEL section through its model
/// factory, the stacks that say where the next element goes, the queue of
/// native widgets to create once the skin is read, and the binding of widgets
/// to model objects by identifier.
///
/// Each element's close undoes exactly what its own open pushed: the open
/// records how deep every stack was, the close cuts the stacks back to that,
/// so an element whose open failed halfway never pops what an enclosing
/// element pushed.
///
/// Every widget and layout element takes a place in the widget budget
/// (`CWidgetBudget`) of the skin, shared with the items of its collections;
/// past it the element fails unopened, so a skin of too many widgets is
/// refused with one error.
///
/// Problems go to the message log (0 error, 1 warning, 2 information,
/// verbosity 0); a false callback result fails the parse without stopping it.
/// Thread: the GUI thread of the skin window, during a parse. Real-time safe:
/// no.
/// Ownership: log, parser, skin data, resources manager and parent skin data
/// are borrowed and must outlive the handler; the handler owns its queued
/// open commands, its model factory and its fonts. What it builds belongs to
/// the skin data, the skin model or the cells it is inserted into.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
    using CAttributes = Containers::IConstNamedAttributes;
    /// The parts of an image attribute's name, as the parser joins them
    /// (`CSkinParser::CNameParts`).
    using CNameParts = std::vector<const char*>;

    /// A native parent and a light parent; either may be null.
    struct SWidgetPair
    {
        GUI::IWidget* native = nullptr;
        GUI::ILightWidget* light = nullptr;
    };

    /// Where parsing stands: the default of every stack while it is empty.
    /// The default state has null pointers, black text, light mode and the
    /// default font (normal weight, no underline).
    class CHandlerState
    {
    public:
        Layout::IGroupLayoutCell* cell = nullptr;
        /// The child of `cell` after which new cells go (null: at the start).
        Layout::ILayoutCell* currentCell = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        Layout::ITableLayoutRow* currentRow = nullptr;
        GUI::IWidget* rootNativeParent = nullptr;
        GUI::ILightWidget* rootLightParent = nullptr;
        SWidgetPair previousSibling;
        /// The open 3-D object that takes the 3-D elements written here.
        Graphics::I3DObject* container3D = nullptr;
        /// Shared between copies of the state; never changed once set.
        std::shared_ptr<const Graphics::CSharedFont> defaultFont;
        Core::CRGBColor defaultTextColor{0, 0, 0};
        /// Widgets are light widgets inside one native adapter (true) or each
        /// a native widget (false).
        bool lightMode = true;
        /// What the skin's pictures may take, shared with the items of its
        /// collections, which the skin's budget bounds too. Null (a default
        /// state) leaves the handler's budget as it is.
        std::shared_ptr<Graphics::CPictureBudget> pictureBudget;
    };

    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                           GUI::CResourcesManager* resources, ISkinUI* parentSkinUI);
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
    /// Clear, then the fonts, the model factory and the lists go.
    ~CSkinUIElementsHandler() override;

    // --- ISkinWidgetOpenList ---------------------------------------------------
    void AddOpenCommand(GUI::IChildCreate* element, Core::ICommand* command) override;
    void RemoveOpenCommand(GUI::IChildCreate* element) override;

    // --- Passes ------------------------------------------------------------------

    /// The model factory's MODEL callbacks, then the open and close callbacks
    /// of the widget elements, one creator each.
    void RegisterElementHandlers();
    /// One warning (level 1: the skin file, the line, the attribute and the
    /// element) for each attribute of `attributes` that `creator` does not
    /// list: the element ignores it.
    void WarnUnknownAttributes(const CSkinElementCreator& creator, const CAttributes& attributes);
    /// The model factory's pre-parse callbacks, then those of the elements
    /// that name model objects (no close callbacks).
    void RegisterPreParseHandlers();
    /// The last step of a parse: closes the model (links objects, runs the
    /// connect commands), lays out, logs "Building widgets..." and creates the
    /// queued native widgets. The model's close result.
    bool BuildWidgets();
    /// Destroys the queued open commands unrun, empties every stack, resets
    /// the model factory and starts a fresh widget budget.
    void Clear();

    // --- State -------------------------------------------------------------------

    CHandlerState GetHandlerState() const;
    /// Where parsing stands now: the tops of the stacks, else the state's.
    CHandlerState CaptureHandlerState() const;
    /// The state becomes current; its cell and table get their insertion
    /// points back and the previous-sibling pair becomes the state's.
    void SetHandlerState(const CHandlerState& state);
    /// A fresh default state (font from the resources manager).
    CHandlerState MakeDefaultState() const;
    /// The next skin parsed starts a picture budget of its own
    /// (Graphics::CPictureBudget::DefaultBytes).
    void StartPictureBudget();
    /// Null: the handler itself.
    void SetOpenList(ISkinWidgetOpenList* openList);
    void SetAutoLayout(bool autoLayout) { m_AutoLayout = autoLayout; }
    /// The root step of a collection item's fragment.
    bool OpenItemModel(const CAttributes& attributes);

    /// The widget budget this handler's elements take their places from,
    /// shared with the collections closed in it. Setting one (that of the
    /// skin a collection item belongs to) starts the count of places taken
    /// again.
    void SetWidgetBudget(std::shared_ptr<CWidgetBudget> budget);
    const std::shared_ptr<CWidgetBudget>& GetWidgetBudget() const { return m_WidgetBudget; }
    /// The places this handler's elements took since the budget was set.
    int GetWidgetsTaken() const { return m_WidgetsTaken; }
    /// Takes the place of the widget element being opened; false, with the
    /// budget's error logged once, when none is left.
    bool TakeWidgetPlace();

    CSkinModelFactory& GetModelFactory() { return *m_ModelFactory; }
    ISkinUI* GetSkinUI() const { return m_SkinUI; }
    ISkinUI* GetParentSkinUI() const { return m_ParentSkinUI; }

    // --- Steps shared by the element callbacks ----------------------------------

    /// Marks the depth of every stack for the element being opened; the
    /// matching `EndElement` cuts the stacks back to it. Called for every
    /// element that has a close callback, before its open runs.
    void BeginElement();
    /// Pops what the element's open pushed; the innermost widget pair popped
    /// becomes the previous sibling. Nothing when no element is open.
    void EndElement();

    /// Pushes a copy of the enclosing font with the element's font attributes
    /// applied, and "text_color" over the enclosing colour.
    void PushTextColor(const CAttributes& attributes);
    /// The enclosing font and colour: the top of their stacks, else the
    /// state's defaults.
    const Graphics::CSharedFont& GetCurrentFont() const;
    Core::CRGBColor GetCurrentTextColor() const;
    /// The open cell (top of the layout-cell stack, else the state's cell),
    /// the open table likewise, and the open parents.
    Layout::IGroupLayoutCell* GetCurrentCell() const;
    Layout::CTableLayoutCell* GetCurrentTable() const;
    SWidgetPair GetCurrentParents() const;
    void PushLayoutCell(Layout::IGroupLayoutCell* cell) { m_LayoutCells.push_back(cell); }
    /// The first cell the innermost open element pushed, or null.
    Layout::IGroupLayoutCell* GetFirstCellOfElement() const;
    void PushWidgetParents(const SWidgetPair& parents) { m_WidgetParents.push_back(parents); }
    /// The open 3-D container (top of its stack, else the state's), or null
    /// outside a 3-D view.
    Graphics::I3DObject* GetCurrent3DContainer() const;
    /// `object` becomes the open 3-D container; the close of the element
    /// that pushed it pops it.
    void Push3DContainer(Graphics::I3DObject& object) { m_Containers3D.push_back(&object); }

    /// Queue the creation of a native widget or of a tooltip window under the
    /// open parent (light first, then native, then the state's roots);
    /// nothing without a parent.
    void RegisterOpenCommand(GUI::ICreatableWidget* widget);
    void RegisterOpenWindowCommand(GUI::IChildCreate* window);

    /// Binding steps: queue a connect command that binds `target` to the
    /// object the element's identifier attribute names when the model links
    /// its objects, and hand the skin data a command that binds it back to
    /// the model's placeholder when the skin goes. An element without the
    /// attribute queues nothing and keeps the placeholder. `prefix` goes
    /// before the attribute name ("x_", "y_", "").
    void BindParam(Core::TIConnect<DataModel::ParamObject>& target, const CAttributes& attributes,
                   const char* prefix);
    void BindConstParam(Core::TIConnect<DataModel::ConstParamObject>& target, const CAttributes& attributes);
    void BindParamInfo(DataModel::Controls::CParamViewerConfig& target, const CAttributes& attributes,
                       const char* prefix);
    void BindCurve(Core::TIConnect<DataModel::ConstCurveObject>& target, const CAttributes& attributes,
                   const char* prefix);
    void BindString(Core::TIConnect<DataModel::StringObject>& target, const CAttributes& attributes,
                    const char* prefix);
    void BindConstString(Core::TIConnect<DataModel::ConstStringObject>& target, const CAttributes& attributes,
                         const char* prefix);
    void BindSurface(Core::TIConnect<DataModel::ConstSurfaceObject>& target, const CAttributes& attributes);
    /// "action", else "action_id".
    void BindAction(Core::TIConnect<DataModel::Objects::IConstAction>& target, const CAttributes& attributes);

    /// The identifier attribute `prefix` + `name`, or null when absent or
    /// empty.
    static const char* ReadId(const CAttributes& attributes, const char* prefix, const char* name);
    /// A level-1 warning: the current skin file followed by `text`.
    void WarnUnconnected(const char* text);

    /// The close callback of every element that pushes: `EndElement`; true.
    bool CloseElement();

    // --- Layout-cell elements (LayoutElements.cpp) ---------------------------------
    // Each pushes the element's style, and its cell as the open cell of the
    // elements inside: a group cell side by side (ROW), stacked (COLUMN),
    // overlaid (LAYER_STACK) or as "layout_type" says (CELL), or a table
    // (TABLE, also the open table). TABLE_ROW adds a row to the open table,
    // which takes the cells that follow; outside a table it logs an error and
    // returns false. Sizes in pixels: "width" and "height" give a fixed size
    // (negative: 0, at most 16384), -1 or none an automatic one. False when a
    // property registration failed; the cell stays. The steps of the table
    // stack they share follow.
    bool OpenRow(const CAttributes& attributes);
    bool OpenColumn(const CAttributes& attributes);
    bool OpenLayerStack(const CAttributes& attributes);
    bool OpenCell(const CAttributes& attributes);
    bool OpenTable(const CAttributes& attributes);
    bool OpenTableRow(const CAttributes& attributes);
    /// The body of ROW, COLUMN, LAYER_STACK and CELL (orientation as
    /// `Layout::ELayoutType`).
    bool OpenLayoutCell(const CAttributes& attributes, int orientation);
    /// `table` becomes the open table; the close of the element that pushed
    /// it pops it. Ownership: the cell `table` is inserted into owns it.
    void PushTable(Layout::CTableLayoutCell* table) { m_Tables.push_back(table); }
    /// Whether `table` is the table of the handler state: one an enclosing
    /// skin opened, not one of this skin.
    bool IsTableOfState(const Layout::CTableLayoutCell* table) const { return table == m_State.table; }
    /// An error (level 0) with `text` to the message log.
    void LogError(const char* text) const;

    // --- Attribute readers (SkinUIElementsHandlerReaders.cpp) -------------------
    // Each reads the attributes of the element being opened and applies what
    // it finds to the object given; an absent attribute leaves the setting.

    /// "font_face", "font_size", "font_height", "font_width", "font_weight",
    /// "text_decoration", "font_style", "font_quality" and "font_escapement";
    /// relative sizes count from the font's values before the call.
    void ReadFontAttributes(Graphics::IFontDescription& font, const CAttributes& attributes);
    /// Colours, "delay_ms", "show_time_ms", "show_on_click" and the font of a
    /// tooltip; the font starts from the handler's tooltip font, not from the
    /// enclosing element's.
    void ReadTooltipSettings(GUI::Widgets::CTooltipBase& tooltip, const CAttributes& attributes);
    /// The cursor named by "cursor": "system::<kind>" or a cursor file. Null
    /// without the attribute, and with a warning for an unknown kind or a file
    /// that does not load. Ownership: the caller deletes the cursor.
    GUI::ICursor* ReadCursor(const CAttributes& attributes);
    /// The attribute `name` as a line style: 1 dash, 2 dot, 3 dash-dot, 4
    /// dash-dot-dot, 0 solid for anything else.
    int ReadLineStyle(const CAttributes& attributes, const char* name);
    /// The current font and text colour, a transparent background and the
    /// format of "multiline", "word_break", "text_h_align", "text_v_align".
    /// True.
    bool ReadTextFormat(Graphics::CTextDrawer& drawer, const CAttributes& attributes);
    /// `prefix` + "draw_style": 0 points, 1 wireframe, 2 filled.
    int Read3DDrawStyle(const CAttributes& attributes, const char* prefix);
    /// The image of the attribute named by the joined parts, with the alpha of
    /// its "_mask" companion when there is one, and its hit-test mask (from an
    /// "_mouse" file, else from the image's alpha). Whether an alpha companion
    /// was taken. Either result may be null. The pictures are charged to the
    /// skin's picture budget; each one refused for its size is logged as an
    /// error (one for all those past the budget). Ownership: the caller
    /// releases one reference of each non-null result.
    bool ReadImage(const CAttributes& attributes, const CNameParts& nameParts, Graphics::ISharedImage*& image,
                   Graphics::ISharedBitmap*& mask);
    bool ReadSingleImage(const CAttributes& attributes, const char* name, Graphics::ISharedImage*& image,
                         Graphics::ISharedBitmap*& mask);

    // --- Widget property exposure (SkinUIElementsHandlerProperties.cpp) ----------
    // The steps every element that makes something visible runs: placement
    // of widgets and cells, their common attributes, and the publication of
    // their properties as parameters "<id>.<word>" of the skin model, only
    // for identifiers the skin uses. Each returns false when a registration
    // failed; what was made, inserted or pushed stays. Sizes in pixels.

    /// How a light widget takes its place: by default not mouse sensitive,
    /// with `defaultSize` as the fixed size of its cell in both directions.
    struct SPlacement
    {
        explicit SPlacement(const Core::C2DSize& size) : defaultSize(size) {}

        Core::C2DSize defaultSize;
        /// The default of "mouse_sensitive": whether the widget takes part
        /// in hit tests when the skin does not say.
        bool mouseSensitive = false;
        /// The cell follows the extent of its content in that direction.
        bool autoWidth = false;
        bool autoHeight = false;
        /// Whether `defaultSize` becomes the cell's fixed size when at least
        /// one direction is not automatic.
        bool applyDefaultSize = true;
    };

    /// A light widget as a light child of the open light widget (light mode),
    /// else inside a native adapter of its own; then its cell and its
    /// hit-test flag from "mouse_sensitive". Ownership: the light parent or
    /// the adapter takes the widget.
    bool PlaceLightWidget(GUI::ILightWidget& widget, const CAttributes& attributes, const SPlacement& placement);
    /// "cursor", "visible", "auto_focus", "enabled", "opacity" and the
    /// buffering of a light widget, then ".mouse_over", ".focus", ".opacity".
    bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const CAttributes& attributes);
    /// The same for a native widget, with its off-screen drawing mode instead
    /// of the buffering.
    bool ApplyWidgetAttributes(GUI::IWidget& widget, const CAttributes& attributes);
    /// The layout cell of a widget, inserted into the open cell and pushed;
    /// ".visible" published. Null when a registration failed (the cell then
    /// still stays in the layout).
    GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget, const CAttributes& attributes,
                                                       const Core::C2DSize& defaultSize, bool autoWidth,
                                                       bool autoHeight, bool applyDefaultSize);
    GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const CAttributes& attributes,
                                             const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight,
                                             bool applyDefaultSize);
    /// The cell of an adapter or native widget, its creation queued, its pair
    /// pushed as the parent of the elements inside.
    bool AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const CAttributes& attributes,
                          const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight, bool applyDefaultSize);
    bool AddNativeWidget(GUI::ICreatableWidget& widget, const CAttributes& attributes,
                         const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight, bool applyDefaultSize);
    /// Inserts `cell` into the open cell (owned by it) with the element's
    /// layout options, and pushes it. A cell the open cell refuses goes to
    /// the skin data; without any open cell it is only pushed (the caller
    /// keeps it).
    bool AddLayoutCell(Layout::IGroupLayoutCell& cell, const CAttributes& attributes);
    /// "h_align", "v_align", "h_position", "v_position", relative "width" and
    /// "height", "flex"; then ".h_align", ".v_align", ".flex". Null: true.
    bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const CAttributes& attributes);
    /// The group cell attributes, then ".layout_type" and ".spacing".
    bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const CAttributes& attributes);
    /// "internal_h_align", "internal_v_align", "display"; then ".h_margin",
    /// ".v_margin", ".internal_h_align", ".internal_v_align", ".display".
    bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const CAttributes& attributes);
    /// The settings of one viewer axis, attribute names behind `prefix`; then
    /// "<prefix>reverse", "<prefix>positions_count", "<prefix>zoom",
    /// "<prefix>offset".
    bool ApplyParamViewerAttributes(DataModel::Controls::IParamViewerConfig& config, const CAttributes& attributes,
                                    const char* prefix);
    /// Both axes ("x_", "y_" behind `prefix`) and "orientation".
    bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer, const CAttributes& attributes,
                                    const char* prefix);
    /// The three axes ("x_", "y_", "z_" behind `prefix`).
    bool ApplySurfaceViewerAttributes(DataModel::Controls::ISurfaceViewer& viewer, const CAttributes& attributes,
                                      const char* prefix);
    /// The viewer's axis, then ".value", read-only.
    bool ExposeParamViewerValue(DataModel::Controls::IParamViewer& viewer, const CAttributes& attributes);
    /// The control's axis, "<prefix>fine_ratio", "<prefix>value"; the skin
    /// data follows the control's captures.
    bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control, const CAttributes& attributes,
                                     const char* prefix);
    bool ExposeParamControlValue(DataModel::Controls::CParamControl& control, const CAttributes& attributes,
                                 const char* prefix);
    /// ".pushed" of a pushable widget, read-only in the model: skins show
    /// the pushed state, the widget's own input sets it. Reads no attribute.
    bool ExposePushedState(DataModel::GUIWidgets::CPushableWidgetState& state, const CAttributes& attributes);
    /// "opacity", "visible", the position; then ".opacity", ".visible".
    bool Apply3DObjectAttributes(Graphics::I3DObject& object, const CAttributes& attributes);
    /// The colours, edges, font and typing mode of a native text box, its
    /// common attributes and its cell ("width" 100, "height" 20 by default).
    bool PlaceTextEditBox(GUI::Widgets::CTextEditBoxBase& box, const CAttributes& attributes);

    // --- Data-viewer elements (ViewerElements.cpp) ---------------------------------
    // Each builds its widget on the skin model's placeholders, binds what its
    // identifier attributes name, applies its drawing attributes, publishes
    // its properties under "id" and places it. A viewer without its
    // identifier attribute stays on its placeholder; GRID warns (level 1) when
    // it names no parameter description at all. The AND of the steps'
    // results; the widget stays either way.
    bool OpenCurveGraph(const CAttributes& attributes);
    bool OpenXYCurvesGraph(const CAttributes& attributes);
    bool OpenCurveGrid(const CAttributes& attributes);
    bool OpenGrid(const CAttributes& attributes);
    bool OpenCurveXscale(const CAttributes& attributes);
    bool OpenCurveYscale(const CAttributes& attributes);
    bool OpenRuler(const CAttributes& attributes);
    bool OpenColorScale(const CAttributes& attributes);
    bool OpenSurfaceColormap2DPlot(const CAttributes& attributes);

    // --- Multi-axis pad elements (PadElements.cpp) ----------------------------------
    // Each builds its widget on the skin model's placeholder parameters, binds
    // only the axes named, reads the settings of every axis and places it.
    // All but the zoom selector warn (level 1) when they name no parameter at
    // all. The AND of the steps' results; the widget stays either way. The
    // sizing and placement steps pads and viewers share follow.
    bool OpenXYParamPad(const CAttributes& attributes);
    bool OpenXYZoomSelectPad(const CAttributes& attributes);
    bool OpenXYZImageParamJoystick(const CAttributes& attributes);
    bool OpenXYZParamScratchPad(const CAttributes& attributes);
    /// Pad sizing: "width" and "height" (-1 or absent: 0) as the size of the
    /// widget's graphics; the size set.
    Core::C2DSize ApplyPadSize(GUI::ILightWidget& widget, const CAttributes& attributes);
    /// Placement of a pad-sized widget: automatic in a direction whose size
    /// attribute is absent, `size` as its fixed size otherwise.
    bool PlacePad(GUI::ILightWidget& widget, const CAttributes& attributes, const Core::C2DSize& size,
                  bool mouseSensitive);

    // --- Parameter-control elements (ParamControlElements.cpp) ----------------------
    // The image and invisible knobs, buttons, toggle switches and menu
    // buttons, IMAGE_PARAM_METER, PARAM_TEXT, PARAM_TEXT_CONTROL and
    // PARAM_TEXT_EDIT_BOX. Each builds its widget on the skin model's
    // placeholder parameter, queues its binding to "param_id", reads its
    // settings and images and places it. False when a settings, exposure or
    // placement step failed (the widget stays). Counts and pixel ranges below
    // 1 from a skin are not applied, except "images_count", which gives 1.
    bool OpenImageParamKnob(const CAttributes& attributes);
    bool OpenImageParamButton(const CAttributes& attributes);
    bool OpenImageParamToggleSwitch(const CAttributes& attributes);
    bool OpenImageParamMenuButton(const CAttributes& attributes);
    bool OpenInvisibleParamButton(const CAttributes& attributes);
    bool OpenInvisibleParamToggleSwitch(const CAttributes& attributes);
    bool OpenInvisibleParamMenuButton(const CAttributes& attributes);
    bool OpenImageParamMeter(const CAttributes& attributes);
    bool OpenParamText(const CAttributes& attributes);
    bool OpenParamTextControl(const CAttributes& attributes);
    bool OpenParamTextEditBox(const CAttributes& attributes);

    // --- Linear elements (LinearElements.cpp) -----------------------------------------
    // IMAGE_PARAM_LINEAR_METER and IMAGE_PARAM_SLIDER: each builds its widget
    // on the skin model's placeholder parameter, queues its binding to
    // "param_id", reads its track and thumb images and settings and places
    // it. False when a settings, exposure or placement step failed (the
    // widget stays). Counts and pixel ranges below 1 from a skin are not
    // applied. The image readers the image elements share follow.
    bool OpenImageParamLinearMeter(const CAttributes& attributes);
    bool OpenImageParamSlider(const CAttributes& attributes);
    /// The image named by `nameParts` into state `slot` of `graphics`
    /// (slots: 0 disabled, 1 normal, 2 focused, 3 mouse over, 4 pushed);
    /// whether there was one. Without an image the slot keeps what it had.
    /// Instantiated for the pushable, joystick, meter, knob and group-box
    /// graphics and for `Graphics::CImageCatalog`.
    template <class TGraphics>
    bool ReadStateImage(TGraphics& graphics, const CAttributes& attributes, const CNameParts& nameParts, int slot);
    /// "image" and its "_disabled", "_hover", "_focus", "_pushed" forms, then
    /// the graphics sized to the largest.
    void ReadPushableImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                            const CAttributes& attributes);

    // --- Skin collections (CollectionElements.cpp) ----------------------------------
    // The body of COLLECTION and FOREACH is recorded, not handled. The open
    // runs the model factory's open step, which builds the collection; the
    // close hands it a factory that replays the body once per item, each item
    // with skin data of its own that continues the layout where the element
    // stands, and true. Without a pending collection (its open failed) the
    // recording is dropped. The steps of the collection list follow.
    bool OpenCollection(const CAttributes& attributes);
    bool OpenForeach(const CAttributes& attributes);
    bool CloseCollection();
    bool CloseForEach();
    /// Stops the recording of a COLLECTION or FOREACH body and makes the
    /// factory that replays it once per item, each item continuing the parse
    /// where it stands now: the captured handler state, the parser's public
    /// state, the resources, the item and widget budgets and this parse's
    /// open list. Nested items hang from the outermost skin data. Null when
    /// the body is empty. Ownership: the caller hands the factory to the
    /// model factory's collection.
    std::unique_ptr<CSkinUICollectionItemFactory> MakeItemFactory();
    /// Lists `factory`, whose items queue their widgets into this parse's
    /// open list, until the widgets are built or the handler is cleared;
    /// from then on its items create their own. Ownership: borrowed; its
    /// collection owns it and outlives the parse.
    void AddCollection(CSkinUICollectionItemFactory& factory) { m_Collections.push_back(&factory); }

    // --- Text, image, action and tooltip elements (TextElements.cpp) -----------------
    // TEXT and TOOLTIP show "value" / "text" unless a "string_id" binds them
    // to a string of the model; the editable texts and the action buttons bind
    // their identifier when present and keep the placeholder otherwise. The
    // tooltips are not laid out: they attach to the enclosing widget and
    // belong to the skin data. The AND of the steps' results. The text sizing
    // they share with the parameter texts follows.
    bool OpenText(const CAttributes& attributes);
    bool OpenTextField(const CAttributes& attributes);
    bool OpenTextEditBox(const CAttributes& attributes);
    bool OpenImage(const CAttributes& attributes);
    bool OpenImageGroupBox(const CAttributes& attributes);
    bool OpenImageActionButton(const CAttributes& attributes);
    bool OpenInvisibleActionButton(const CAttributes& attributes);
    bool OpenTooltip(const CAttributes& attributes);
    bool OpenParamTooltip(const CAttributes& attributes);
    /// LOAD_FONT: registers the font file named by "file" for the process and
    /// hands it to the skin data, which unregisters it with the skin. False,
    /// with an error logged, without "file" or when the file does not load.
    bool OpenLoadFont(const CAttributes& attributes);
    /// Text sizing: "width" and "height" (-1 or absent: the text's own) of
    /// the drawer's text, word breaks off without a width; the drawer follows
    /// its text in the directions not given. The size in pixels.
    Core::C2DSize SizeText(Graphics::CTextDrawer& drawer, const CAttributes& attributes);

    // --- 3-D elements (Elements3D.cpp) ---------------------------------------------
    // VIEW_3D opens a 3-D view whose scene takes the 3-D objects
    // (COLOR_SURFACE_3D, XY_CURVES_3D, GRID_3D) written inside it; a 3-D
    // object inside another becomes its child. A view inside a view and a 3-D
    // object outside a view log an error and fail, creating nothing.
    bool OpenView3D(const CAttributes& attributes);
    bool OpenColorSurface3D(const CAttributes& attributes);
    bool OpenXYCurves3D(const CAttributes& attributes);
    bool OpenGrid3D(const CAttributes& attributes);

private:
    /// How deep each stack was when an element opened.
    struct SOpenMark
    {
        std::size_t cells = 0;
        std::size_t tables = 0;
        std::size_t containers = 0;
        std::size_t parents = 0;
        std::size_t fonts = 0;
        std::size_t colors = 0;
    };

    struct SOpenEntry
    {
        GUI::IChildCreate* element;
        std::unique_ptr<Core::ICommand> command;
    };

    /// Registers the creator's element start: the warning of the attributes
    /// it ignores, the element's place in the widget budget and its open.
    void AddElementStartHandler(const CSkinElementCreator& creator);
    void AddElementEndHandler(const char* element, bool (CSkinUIElementsHandler::*close)());
    /// Marks the six viewpoint identifiers of a VIEW_3D whose viewpoint
    /// persists. True.
    bool PreParseView3D(const CAttributes& attributes);
    template <class TObject, class TTarget, class TPlaceholder>
    void Bind(TObject& target, void (TObject::*member)(TTarget&), const char* id, TPlaceholder& placeholder);
    void PopWidgetParents(std::size_t depth);
    void ApplyState(const CHandlerState& state);
    void Log(int level, const char* text) const;

    // Widget property exposure: what the light and native forms share.
    template <class TWidget>
    bool ApplyCommonWidgetAttributes(TWidget& widget, const CAttributes& attributes);
    template <class TCell, class TWidget>
    TCell* CreateCell(TWidget& widget, const CAttributes& attributes, const Core::C2DSize& defaultSize,
                      bool autoWidth, bool autoHeight, bool applyDefaultSize);
    /// The cell of a widget created when the widgets are built, its open
    /// command, and (widget, `light`) pushed as the parents.
    bool AddOpenedWidget(GUI::ICreatableWidget& widget, GUI::ILightWidget* light, const CAttributes& attributes,
                         const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight, bool applyDefaultSize);

    CSkinParser* m_Parser;
    std::vector<Layout::IGroupLayoutCell*> m_LayoutCells;
    std::vector<Layout::CTableLayoutCell*> m_Tables;
    std::vector<Graphics::I3DObject*> m_Containers3D;
    std::vector<SWidgetPair> m_WidgetParents;
    std::vector<std::unique_ptr<Graphics::CSharedFont>> m_Fonts;
    std::vector<Core::CRGBColor> m_TextColors;
    std::vector<SOpenMark> m_OpenMarks;
    SWidgetPair m_PreviousSibling;
    std::vector<SOpenEntry> m_OpenList;
    Core::IMessageLog* m_Log;
    GUI::CResourcesManager* m_Resources;
    /// Created by the first tooltip that reads its settings.
    std::unique_ptr<Graphics::CFont> m_TooltipFont;
    std::unique_ptr<CSkinModelFactory> m_ModelFactory;
    ISkinUI* m_SkinUI;
    ISkinUI* m_ParentSkinUI;
    ISkinWidgetOpenList* m_TargetOpenList;
    bool m_AutoLayout = true;
    CHandlerState m_State;
    std::shared_ptr<Graphics::CPictureBudget> m_PictureBudget;
    /// Logs the refusals the picture budget noted, one error each.
    void ReportPictureRefusals();
    std::shared_ptr<CWidgetBudget> m_WidgetBudget;
    int m_WidgetsTaken = 0;
    // Skin collections: the item factories of the collections closed during
    // this parse, whose items queue their widgets into this parse's open
    // list until the widgets are built. Not owned (their collections own
    // them).
    std::vector<CSkinUICollectionItemFactory*> m_Collections;
    /// Items made from now on create their own widgets.
    void ReleaseCollections();
};

} // namespace Orvex::SkinEngine
