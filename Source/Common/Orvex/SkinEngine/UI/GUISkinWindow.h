#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/HistoryManager.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/System/NextTurnInvoker.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/ThreadInvokerSerializer.h"
#include "Orvex/Core/System/ThreadedTimer.h"
#include "Orvex/Core/System/TimerSerializer.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/GUI/Core/CustomWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/GUISkinData.h"
#include "Orvex/SkinEngine/UI/SkinUIFactory.h"
#include "Orvex/SkinEngine/UI/SkinWindow.h"

#include <atomic>
#include <memory>

namespace Orvex::SkinEngine {

/// The native widget one skin lives in. The editor asks it first which model
/// identifiers the skin uses (`PreParse`), publishes its objects into the
/// skin model, then creates it: opening the view parses the skin and builds
/// the widgets inside it. It keeps the values of the skin's persistent objects
/// across closing and re-creating the view and in the plug-in state ("version"
/// 2 and "state").
///
/// The skin model's timers run on the run loop of the window's thread, or on
/// the window's model thread for "refresh_priority" "normal" and "high"; what
/// the model posts toward the GUI is collected and run every refresh period
/// (50 ms until the skin sets "model_thread"'s refresh time).
///
/// Thread: the GUI thread that created the window; the skin-state-changed
/// listener may run on any thread and hands over to the GUI thread.
/// Real-time safe: no.
/// Ownership: the window owns its skin data, parser, builder, message log and
/// background drawing.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable
{
public:
    /// No skin yet: opacity 1, refresh priority 0.
    CGUISkinWindow();
    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;
    /// Unloads the skin; a skin-state-changed notification still on its way
    /// is dropped.
    ~CGUISkinWindow() override;

    /// Keeps `path`, shows or hides the widget and creates its view under
    /// `parent`, which opens the skin. True when the view was made.
    bool Create(GUI::IWidget& parent, const char* path, bool visible);
    using GUI::CCustomWidget::Open;
    using GUI::CWidget::Create;
    /// A size of more than Graphics::CPictureBudget::MaximumWindowPixels
    /// pixels is made that many, in proportion, with a warning once a skin:
    /// the window's pixels are paid for from the skin's picture budget.
    void SetSize(const Core::C2DSize& size) override;
    /// The usage record of the skin at `path`, or null when its pre-parse
    /// failed or logged an error. Ownership: the window's.
    ISkinModelExposure* PreParse(const char* path);

    /// "version" 2 and "state": the values of the skin loaded, or, with
    /// none loaded or a stand-in shown (`SetStandInFor`), the state held as
    /// it was read or last taken from the skin; true. Reads no file. A
    /// count of the state held that was cut when read to the most any
    /// collection may hold, and that no skin of the state's own took since,
    /// is told in an alert, once.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Whether "version" was found; the state waits for the next open when no
    /// skin is loaded. A state whose lists cannot be read leaves the one held
    /// (and the model) as it is; that, with the lists, and what the state
    /// passed over, is told in an alert, with each collection count that
    /// asked for more items than the skin's collection may have and the
    /// count it took. A count restores into a collection of the skin only:
    /// with no skin of the state's own loaded, it is told at the next open,
    /// in an alert of that open, or where the state is written out before
    /// one (`Serialize`). The state's lists are named as they lie in a plug-in's state
    /// ("GUI/state/paramStates"), where the window's part is "GUI".
    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return DeSerialize(stream, {}); }
    /// `DeSerialize`, telling `passedOver` (the names of what the rest of a
    /// state restored whole passed over) first among what was passed over,
    /// in the same alert, also when the window's own state cannot be read.
    /// Ownership: the names stay the caller's.
    bool DeSerialize(const Serialization::IReadDataStream& stream, const std::vector<Core::CCharString>& passedOver);
    /// Makes the skin the next `Create` opens stand in for the skin at
    /// `skin`, which could not be loaded; null or "": the next skin is the
    /// one the state held belongs to. While a stand-in is shown, the state
    /// held stays as it was read, for its own skin: the stand-in shows what
    /// of it its objects take, but what it changes is not kept, and the
    /// window writes the state held. Opening a stand-in while a state is
    /// held tells so once. Ownership: the path is copied.
    void SetStandInFor(const char* skin);

    void SetAuthor(const char* text) override { m_Author = text; }
    void SetComment(const char* text) override { m_Comment = text; }
    void SetName(const char* text) override { m_Name = text; }
    void SetLanguageVersion(const char* text) override { m_LanguageVersion = text; }
    void SetEngineVersion(const char* text) override { m_EngineVersion = text; }
    const char* GetAuthor() const { return m_Author; }
    const char* GetComment() const { return m_Comment; }
    const char* GetName() const { return m_Name; }
    const char* GetLanguageVersion() const { return m_LanguageVersion; }
    const char* GetEngineVersion() const { return m_EngineVersion; }
    bool GetShowInfo() const { return m_ShowInfo; }
    bool GetShowWarnings() const { return m_ShowWarnings; }
    void SetRefreshPriority(int priority) override;
    ISkinUI& GetSkinUI() override { return m_SkinData; }
    void SetShowInfo(bool show) override { m_ShowInfo = show; }
    void SetShowWarnings(bool show) override { m_ShowWarnings = show; }
    /// Whether parse reports are shown at all (true at construction).
    void SetShowParsingReport(bool show) { m_ShowParsingReport = show; }
    void SetBackgroundGraphics(Graphics::C2DGraphicsBase* graphics) override;
    /// Clamped to 0..1 (NaN changes nothing). The native window's alpha maps
    /// 0..1 onto 35.5/255..1, so a skin never makes its window invisible.
    void SetWindowOpacity(float opacity) override;
    float GetWindowOpacity() const override;
    /// Gives a new native window the stored opacity.
    void UpdateWindowOpacity() { SetWindowOpacity(m_Opacity); }
    Core::IEventProvider& GetOpacityChangedEventProvider() { return m_OpacityChanged; }
    bool IsLoaded() const override { return m_Loaded; }
    Core::IEventProvider& GetLoadedChangedEventProvider() override { return m_LoadedChanged; }
    /// Told, on the GUI thread, after a persistent object of the skin changed
    /// or the first model command ran.
    Core::IEventProvider& GetPostedEventProvider() { return m_StateChanged; }

    /// The skin variables that every parse of the window starts with (the
    /// editor's "PLUGIN_..." values). Ownership: the window's.
    Containers::INamedAttributes& GetPredefinedVariables();
    /// The history that the window records the plug-in model's changes in;
    /// null records nothing. Ownership: borrowed; it must outlive its use.
    void SetHistory(Serialization::IHistoryManager* history) { m_History = history; }
    Serialization::IHistoryManager* GetHistory() const { return m_History; }
    /// Executed on a right click on the window, or a left click with the
    /// Control key (the editor's menu); null executes nothing.
    /// Ownership: borrowed; it must outlive its use.
    void SetContextMenuCommand(Core::ICommand* command) { m_ContextMenuCommand = command; }
    /// Commands for the plug-in model's two change events. The first tells
    /// the posted event provider, on the GUI thread, while the view exists.
    /// The second marks a pending change that the window records in the
    /// history on the GUI thread, once no control of the skin is being
    /// edited. Thread: both any (they hand over to the GUI thread).
    Core::ICommand& GetModelCommand1() { return m_ObjectChangedListener; }
    Core::ICommand& GetModelCommand2() { return m_PendingChangeMarker; }
    /// Where the window posts the work of its change notifications and of
    /// the model commands; null: its own thread invoker. An owner that takes
    /// a lock in that work and closes the window with the lock held gives an
    /// invoker that closing the window does not drop. Ownership: borrowed;
    /// it must run commands on the window's thread and outlive the window.
    void SetNotificationInvoker(System::IThreadInvoker* invoker) { m_NotificationInvoker = invoker; }

protected:
    using GUI::CWidget::OnClose;
    Graphics::I2DGraphics* GetGraphics() override { return m_Background.get(); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return m_Events; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_Mouse; }

private:
    /// Whether the model holds the values of the state's own skin: a skin
    /// is loaded and stands in for none.
    bool ShowsOwnSkin() const { return m_Loaded && m_StandInFor.IsEmpty(); }
    /// Tells in an alert that a state to restore could not be read
    /// (`readable` false: which lists of `state`, and what of `passedOver`
    /// the rest of the state passed over), or what of `passedOver` and of
    /// `state` it passed over and which collections took fewer items than it
    /// asked (`taken`, from `CSkinModel::SetState`).
    void TellRestore(const CSkinModel::CState& state, bool readable,
                     const std::vector<Core::CCharString>& passedOver,
                     const std::vector<CSkinModel::SCountTaken>& taken) const;

    /// The window's handling of its view's life, before the widget's own.
    class CEvents : public GUI::CWidgetEventsTarget
    {
    public:
        CEvents(CGUISkinWindow& window, GUI::IWidgetEventsTarget& next) : CWidgetEventsTarget(next), m_Window(window)
        {
        }
        bool OnOpen(const GUI::IWindowCreateEvent& event) override { return m_Window.Open(event); }
        void OnClose(const GUI::IEvent& event) override { m_Window.OnClose(event); }
        void OnNativeEvent(const GUI::IEvent& event) override;

    private:
        friend class CGUISkinWindow;
        CGUISkinWindow& m_Window;
    };

    /// Opens the context menu on a right click or a Control left click and
    /// leaves every other event to the widget's own target.
    class CMouse : public GUI::CMouseTarget
    {
    public:
        CMouse(CGUISkinWindow& window, GUI::IMouseTarget& next) : CMouseTarget(&next), m_Window(window) {}
        void OnLeftClick(const GUI::IMouseEvent& event) override;
        void OnRightClick(const GUI::IMouseEvent& event) override;

    private:
        CGUISkinWindow& m_Window;
    };

    /// Tells the author, in the skin's log and its report, the first time
    /// while the skin is loaded that a change on the window's thread stops
    /// short, each way once, unless the load told that way already. Started
    /// before the load's log is emptied.
    class CStoppedChanges : public DataModel::IStoppedChangeListener
    {
    public:
        explicit CStoppedChanges(CGUISkinWindow& window) : m_Window(window) {}
        void OnChangeStopped(const DataModel::SStoppedSteps& stopped) override;
        /// Logs what the changes since the load stopped (the saved state's
        /// restore, before anyone listens), where the load did not tell it.
        void LogStoppedSinceLoad();
        void Start();
        void Stop();

    private:
        /// Takes the ways the load's log tells as told.
        void ReadTold();
        /// The ways of `stopped` not told yet, each counted 1, now told.
        DataModel::SStoppedSteps TakeUntold(const DataModel::SStoppedSteps& stopped);

        CGUISkinWindow& m_Window;
        /// The ways told, by a count that is not 0.
        DataModel::SStoppedSteps m_Told;
    };

    bool Open(const GUI::IWindowCreateEvent& event);
    void OnClose(const GUI::IEvent& event);
    void UnloadSkin();
    void ShowReport();
    /// Shows what the log holds and empties it.
    void ShowAndClearReport();
    void OnObjectChanged();
    void OnModelStateChanged();
    /// Records the pending change, unless a control is still being edited
    /// (its release records it then).
    void RecordPendingChange();
    void OpenContextMenu();
    /// A command of the window run on its thread once however often it is
    /// posted before it runs: a change reaching thousands of persistent
    /// objects queues one call, not one a write.
    struct SMergedCall
    {
        explicit SMergedCall(Core::ICommand& merged) : command(merged) {}
        Core::ICommand& command;
        std::atomic<bool> posted{false};
    };

    /// Posts `call` unless it waits to run already; it runs only while the
    /// window lives.
    void PostWindowCall(SMergedCall& call);

    CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<Graphics::C2DGraphicsBase> m_Background;
    Core::TCommand<CGUISkinWindow> m_ObjectChangedListener{this, &CGUISkinWindow::OnObjectChanged};
    Core::CCharString m_Author;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
    Core::CCharString m_LanguageVersion;
    Core::CCharString m_EngineVersion;
    Core::CCharString m_SkinPath;
    bool m_ShowWarnings = true;
    bool m_ShowInfo = false;
    bool m_ShowParsingReport = true;
    bool m_Loaded = false;
    /// Whether the skin opened last was told its window was made smaller.
    bool m_WindowHeldNoted = false;
    Core::CEventProvider m_LoadedChanged;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_OpacityChanged;
    System::CThreadedTimer m_ModelThread;
    System::CTimerSerializer m_TimerSerializer;
    System::CThreadInvokerSerializer m_UpdateSerializer;
    /// Where the model's collections post the items they took away: they go
    /// once the event that took them away has run its course, not at the
    /// paced update, however often a count is switched meanwhile.
    System::CNextTurnInvoker m_DisposalInvoker;
    CGUISkinData m_SkinData;
    CSkinParser m_Parser;
    CSkinUIFactory m_Factory;
    float m_Opacity = 1.0f;
    /// Filled from the model whenever the state is written out, while the
    /// skin shown is the state's own.
    mutable CSkinModel::CState m_SavedState;
    /// The skin that the skin shown stands in for; empty: none.
    Core::CCharString m_StandInFor;
    CEvents m_Events;
    CMouse m_Mouse;
    Serialization::IHistoryManager* m_History = nullptr;
    Core::ICommand* m_ContextMenuCommand = nullptr;
    System::IThreadInvoker* m_NotificationInvoker = nullptr;
    Core::TCommand<CGUISkinWindow> m_PendingChangeMarker{this, &CGUISkinWindow::OnModelStateChanged};
    Core::TCommand<CGUISkinWindow> m_ReleaseListener{this, &CGUISkinWindow::RecordPendingChange};
    Core::TConstCommand<Core::INotify> m_StateChangedNotifier{&m_StateChanged, &Core::INotify::Notify};
    SMergedCall m_StateChangedCall{m_StateChangedNotifier};
    SMergedCall m_ReleaseCall{m_ReleaseListener};
    std::atomic<bool> m_ChangePending{false};
    Core::TCommand<CGUISkinWindow> m_StoppedChangesReporter{this, &CGUISkinWindow::ShowAndClearReport};
    SMergedCall m_StoppedChangesCall{m_StoppedChangesReporter};
    CStoppedChanges m_StoppedChanges{*this};
    /// Alive as long as the window: a posted notification that finds it gone
    /// does nothing.
    std::shared_ptr<CGUISkinWindow*> m_Alive;
};

} // namespace Orvex::SkinEngine
