#pragma once

#include "Orvex/Containers/NamedAttributes.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/RGBColor.h"
#include "Orvex/Graphics/SharedFont.h"
#include "Orvex/SkinEngine/SkinModelFactory.h"
#include "Orvex/SkinEngine/SkinWidgetOpenList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex::GUI {
class CResourcesManager;
class IChildCreate;
class ICreatableWidget;
class ILightWidget;
class IWidget;
} // namespace Orvex::GUI

namespace Orvex::Graphics {
class C3DCompositeObject;
class CFont;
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

class CSkinParser;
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
        Graphics::C3DCompositeObject* container3D = nullptr;
        /// Shared between copies of the state; never changed once set.
        std::shared_ptr<const Graphics::CSharedFont> defaultFont;
        Core::CRGBColor defaultTextColor{0, 0, 0};
        /// Widgets are light widgets inside one native adapter (true) or each
        /// a native widget (false).
        bool lightMode = true;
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
    /// of the widget elements.
    void RegisterElementHandlers();
    /// The model factory's pre-parse callbacks, then those of the elements
    /// that name model objects (no close callbacks).
    void RegisterPreParseHandlers();
    /// The last step of a parse: closes the model (links objects, runs the
    /// connect commands), lays out, logs "Building widgets..." and creates the
    /// queued native widgets. The model's close result.
    bool BuildWidgets();
    /// Destroys the queued open commands unrun, empties every stack and resets
    /// the model factory.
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
    /// Null: the handler itself.
    void SetOpenList(ISkinWidgetOpenList* openList);
    void SetAutoLayout(bool autoLayout) { m_AutoLayout = autoLayout; }
    /// The root step of a collection item's fragment.
    bool OpenItemModel(const CAttributes& attributes);

    CSkinModelFactory& GetModelFactory() { return m_ModelFactory; }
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
    void PushWidgetParents(const SWidgetPair& parents) { m_WidgetParents.push_back(parents); }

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
    void BindParam(Core::TIConnect<DataModel::ParamObject>& target, const CAttributes& attributes, const char* prefix);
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

    // --- Close callbacks (each true) --------------------------------------------
    bool CloseWidgetElement();

    // --- Layout-cell elements ----------------------------------------------------
    bool OpenRow(const CAttributes& attributes);
    bool OpenColumn(const CAttributes& attributes);
    bool OpenLayerStack(const CAttributes& attributes);
    bool OpenCell(const CAttributes& attributes);
    bool OpenTable(const CAttributes& attributes);
    bool OpenTableRow(const CAttributes& attributes);
    /// The body of ROW, COLUMN, LAYER_STACK and CELL (orientation as
    /// `Layout::ELayoutType`).
    bool OpenLayoutCell(const CAttributes& attributes, int orientation);

    // Attribute readers: declared by their own block below.

    // Widget property exposure: declared by their own block below.

private:
    using COpen = bool (CSkinUIElementsHandler::*)(const CAttributes&);
    using CClose = bool (CSkinUIElementsHandler::*)();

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

    /// Registers `open` for the element's starts (behind `BeginElement` when
    /// `close` is given) and `close` for its ends (followed by `EndElement`).
    void AddElementHandlers(const char* element, COpen open, CClose close);
    void AddPreParseHandler(const char* element, COpen preParse);
    /// The identifier attribute `prefix` + `name`, or null when absent or
    /// empty.
    static const char* ReadId(const CAttributes& attributes, const char* prefix, const char* name);
    template <class TObject, class TTarget, class TPlaceholder>
    void Bind(TObject& target, void (TObject::*member)(TTarget&), const char* id, TPlaceholder& placeholder);
    void PopWidgetParents(std::size_t depth);
    void ApplyState(const CHandlerState& state);
    void Log(int level, const char* text) const;

    CSkinParser* m_Parser;
    std::vector<Layout::IGroupLayoutCell*> m_LayoutCells;
    std::vector<Layout::CTableLayoutCell*> m_Tables;
    std::vector<Graphics::C3DCompositeObject*> m_Containers3D;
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
    CSkinModelFactory m_ModelFactory;
    ISkinUI* m_SkinUI;
    ISkinUI* m_ParentSkinUI;
    ISkinWidgetOpenList* m_TargetOpenList;
    bool m_AutoLayout = true;
    CHandlerState m_State;
};

} // namespace Orvex::SkinEngine
