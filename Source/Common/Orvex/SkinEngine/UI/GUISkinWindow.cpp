#include "Orvex/SkinEngine/UI/GUISkinWindow.h"

#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/StoppedChanges.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"
#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"
#include "Orvex/SkinEngine/UI/RestoredNames.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

namespace {

constexpr int UpdatePeriodMs = 50;
constexpr int WindowStateVersion = 2;
/// Where a plug-in's state keeps the window's part, and in it the skin
/// state of version 2 on: what names the state's lists in an alert.
constexpr const char* WindowPartPlace = "GUI";
constexpr const char* WindowStatePlace = "GUI/state";
// A skin asking for too large a window still shows, smaller: a warning.
constexpr int WindowHeldLevel = 1;

/// Runs a merged call of the window (`Call`, the window's own type) on its
/// thread, unless the window went while the call was on its way; once it ran,
/// or was dropped unrun, the call may be posted again.
template <class Call>
class CWindowCall : public virtual Core::ICommand
{
public:
    CWindowCall(std::weak_ptr<CGUISkinWindow*> window, Call& call) : m_Window(std::move(window)), m_Call(call) {}
    CWindowCall(const CWindowCall&) = delete;
    CWindowCall& operator=(const CWindowCall&) = delete;

    ~CWindowCall() override
    {
        if (!m_Ran && m_Window.lock() != nullptr)
            m_Call.posted = false;
    }

    void Execute() override
    {
        if (m_Window.lock() == nullptr)
            return;
        m_Ran = true;
        m_Call.posted = false;
        m_Call.command.Execute();
    }

private:
    std::weak_ptr<CGUISkinWindow*> m_Window;
    Call& m_Call;
    bool m_Ran = false;
};

} // namespace

CGUISkinWindow::CGUISkinWindow()
    : GUI::CCustomWidget(false), m_ModelThread(&GetThreadInvoker(), false), m_TimerSerializer(&GetTimerProvider()),
      m_UpdateSerializer(&GetThreadInvoker(), &m_TimerSerializer, UpdatePeriodMs),
      m_DisposalInvoker(&GetThreadInvoker()), m_SkinData(&m_TimerSerializer, &m_UpdateSerializer, &m_Log),
      m_Parser(&m_Log), m_Factory(&m_Log, &m_Parser, this, &GUI::CResourcesManager::GetInstance()),
      m_Events(*this, GUI::CWidget::GetEventsHandler()), m_Mouse(*this, GUI::CWidget::GetMouseTarget()),
      m_Alive(std::make_shared<CGUISkinWindow*>(this))
{
    m_SkinData.GetReleaseEventProvider().AddListener(m_ReleaseListener);
    m_SkinData.GetModel().SetDisposalInvoker(&m_DisposalInvoker);
}

CGUISkinWindow::~CGUISkinWindow()
{
    m_Alive.reset();
    m_SkinData.GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    UnloadSkin();
    m_Background.reset();
    GUI::CResourcesManager::GetInstance().Clear(false);
}

void CGUISkinWindow::SetSize(const Core::C2DSize& size)
{
    constexpr double maximum = static_cast<double>(Graphics::CPictureBudget::MaximumWindowPixels);
    const int width = std::max(size.width, 0);
    const int height = std::max(size.height, 0);
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (pixels <= maximum)
    {
        GUI::CCustomWidget::SetSize(size);
        return;
    }
    const double scale = std::sqrt(maximum / pixels);
    const int heldHeight = std::max(1, static_cast<int>(height * scale));
    const int heldWidth = std::clamp(static_cast<int>(width * scale), 1, static_cast<int>(maximum) / heldHeight);
    if (!m_WindowHeldNoted)
    {
        m_WindowHeldNoted = true;
        const std::string asked = std::to_string(width) + " x " + std::to_string(height);
        const std::string held = std::to_string(heldWidth) + " x " + std::to_string(heldHeight);
        const std::string most = std::to_string(Graphics::CPictureBudget::MaximumWindowPixels);
        LogMessage(&m_Log, WindowHeldLevel,
                   {"The skin's window of ", asked.c_str(), " pixels is larger than the ", most.c_str(),
                    " pixels a window may have: shown at ", held.c_str(), "."});
    }
    GUI::CCustomWidget::SetSize(Core::C2DSize(heldWidth, heldHeight));
}

bool CGUISkinWindow::Create(GUI::IWidget& parent, const char* path, bool visible)
{
    m_SkinPath = path;
    SetVisible(visible);
    return GUI::CWidget::Create(parent);
}

Containers::INamedAttributes& CGUISkinWindow::GetPredefinedVariables()
{
    return m_Factory.GetHandler().GetModelFactory().GetVariables();
}

ISkinModelExposure* CGUISkinWindow::PreParse(const char* path)
{
    const bool parsed = m_Factory.PreParse(path);
    const int errors = m_Log.GetMessagesCount(0);
    ShowReport();
    m_Log.Clear();
    return parsed && errors == 0 ? &m_SkinData.GetModel().GetExposure() : nullptr;
}

void CGUISkinWindow::ShowReport()
{
    if (m_ShowParsingReport)
        ShowSkinParsingReport(m_Log, GetNativeHandle(), m_ShowWarnings, m_ShowInfo);
}

void CGUISkinWindow::ShowAndClearReport()
{
    ShowReport();
    m_Log.Clear();
}

void CGUISkinWindow::CStoppedChanges::ReadTold()
{
    // What the load told already, the author knows: where values stop
    // deep, a gesture's capture stops with them.
    const auto told = [this](EStoppedChange kind) { return HasStoppedChangeWarning(m_Window.m_Log, kind) ? 1 : 0; };
    m_Told.tooDeep = told(EStoppedChange::TooDeep);
    m_Told.gestureTooDeep = m_Told.tooDeep != 0 ? 1 : told(EStoppedChange::GestureTooDeep);
    m_Told.pastBudget = told(EStoppedChange::PastBudget);
    m_Told.actionPastBudget = told(EStoppedChange::ActionPastBudget);
    m_Told.oversized = told(EStoppedChange::Oversized);
    m_Told.nestedTooDeep = told(EStoppedChange::NestedTooDeep);
}

void CGUISkinWindow::CStoppedChanges::LogStoppedSinceLoad()
{
    ReadTold();
    LogStoppedChanges(&m_Window.m_Log, TakeUntold(DataModel::CPropagationStep::TakeStopped()));
}

void CGUISkinWindow::CStoppedChanges::Start()
{
    ReadTold();
    DataModel::CPropagationStep::AddStoppedListener(*this);
}

void CGUISkinWindow::CStoppedChanges::Stop()
{
    DataModel::CPropagationStep::RemoveStoppedListener(*this);
}

DataModel::SStoppedSteps CGUISkinWindow::CStoppedChanges::TakeUntold(const DataModel::SStoppedSteps& stopped)
{
    DataModel::SStoppedSteps untold;
    for (int DataModel::SStoppedSteps::*way :
         {&DataModel::SStoppedSteps::tooDeep, &DataModel::SStoppedSteps::gestureTooDeep,
          &DataModel::SStoppedSteps::pastBudget, &DataModel::SStoppedSteps::actionPastBudget,
          &DataModel::SStoppedSteps::oversized, &DataModel::SStoppedSteps::nestedTooDeep})
    {
        untold.*way = stopped.*way != 0 && m_Told.*way == 0 ? 1 : 0;
        m_Told.*way += untold.*way;
    }
    return untold;
}

void CGUISkinWindow::CStoppedChanges::OnChangeStopped(const DataModel::SStoppedSteps& stopped)
{
    const DataModel::SStoppedSteps untold = TakeUntold(stopped);
    if (!untold.CutShort())
        return;
    // The change may be deep inside a gesture: the report waits for it.
    LogStoppedChanges(&m_Window.m_Log, untold);
    m_Window.PostWindowCall(m_Window.m_StoppedChangesCall);
}

bool CGUISkinWindow::Open(const GUI::IWindowCreateEvent& event)
{
    m_WindowHeldNoted = false;
    m_Opacity = 1.0f;
    bool result = m_Events.CWidgetEventsTarget::OnOpen(event);
    SetAcceptsFocus(false);
    if (result)
    {
        CSkinModel& model = m_SkinData.GetModel();
        auto* modelThread = new Runtime::CDynamicObject();
        modelThread->AddInterface(new Core::TOwnership<Core::IRefreshTime>(&m_UpdateSerializer, false),
                                  DataModel::TInterfaceId<Core::IRefreshTime>::Value);
        model.GetObjectsDictionary().Add("model_thread", modelThread, true);

        const bool parsed = m_Factory.Parse(m_SkinPath);
        const int errors = m_Log.GetMessagesCount(0);
        result = parsed && errors == 0;
        std::vector<CSkinModel::SCountTaken> taken;
        if (result)
        {
            GUI::CResourcesManager::GetInstance().Clear(false);
            model.SetState(m_SavedState, taken);
            if (m_StandInFor.IsEmpty())
                m_SavedState.TakeCountsCut();
            // A restore that stops at a bound is told with the load: its
            // saved values stand, what the links would have done does not.
            m_StoppedChanges.LogStoppedSinceLoad();
        }
        ShowReport();
        // The counts of a state read while no skin was loaded meet the
        // skin's collections only now: what they took is told once, here.
        TellRestore(CSkinModel::CState(), true, {}, taken);
        if (result && !m_StandInFor.IsEmpty() && !m_SavedState.IsEmpty())
        {
            const std::string kept = "The skin \"" + std::string(m_StandInFor.GetString()) +
                                     "\" cannot be loaded: the state saved with it is kept as it was, and restores "
                                     "when that skin loads again.";
            GUI::ShowInformationMessage(GetNativeHandle(), kept.c_str(), "Information");
        }
        const Core::C2DSize size = GetSize();
        if (size.width == 0 || size.height == 0)
            SetSize(Core::C2DSize(20, 20));
        if (result)
        {
            model.GetPersistentChangedEventProvider().AddListener(m_ObjectChangedListener);
            m_UpdateSerializer.Start();
            if (m_SkinData.GetRefreshPriority() != 0)
                m_ModelThread.SetEnabled(true);
            m_Loaded = true;
            m_StoppedChanges.Start();
            m_LoadedChanged.Notify();
        }
        m_Log.Clear();
    }
    m_Parser.ClearElementHandlers();
    m_Parser.Reset();
    m_Factory.ResetState();
    return result;
}

void CGUISkinWindow::OnClose(const GUI::IEvent& event)
{
    // A skin that failed to load, or stands in for another, holds no value
    // of the state's own skin.
    if (ShowsOwnSkin())
        m_SkinData.GetModel().GetState(m_SavedState);
    m_Events.CWidgetEventsTarget::OnClose(event);
    UnloadSkin();
}

void CGUISkinWindow::CEvents::OnNativeEvent(const GUI::IEvent& event)
{
    CWidgetEventsTarget::OnNativeEvent(event);
    m_Window.UpdateWindowOpacity();
}

void CGUISkinWindow::UnloadSkin()
{
    m_StoppedChanges.Stop();
    m_ModelThread.SetEnabled(false);
    m_UpdateSerializer.Stop();
    m_UpdateSerializer.CancelAll();
    m_DisposalInvoker.CancelAll();
    m_SkinData.GetModel().GetPersistentChangedEventProvider().RemoveListener(&m_ObjectChangedListener);
    m_SkinData.TearDown();
    m_UpdateSerializer.CancelAll();
    m_DisposalInvoker.CancelAll();
    if (m_Loaded)
    {
        m_Loaded = false;
        m_LoadedChanged.Notify();
    }
}

void CGUISkinWindow::OnObjectChanged()
{
    if (IsOpen())
        PostWindowCall(m_StateChangedCall);
}

void CGUISkinWindow::PostWindowCall(SMergedCall& call)
{
    if (call.posted.exchange(true))
        return;
    System::IThreadInvoker& invoker = m_NotificationInvoker != nullptr ? *m_NotificationInvoker : GetThreadInvoker();
    invoker.Post(new CWindowCall<SMergedCall>(m_Alive, call), true);
}

void CGUISkinWindow::OnModelStateChanged()
{
    m_ChangePending = true;
    if (IsOpen())
        PostWindowCall(m_ReleaseCall);
}

void CGUISkinWindow::RecordPendingChange()
{
    if (m_SkinData.IsCaptured() || !m_ChangePending.exchange(false))
        return;
    if (m_History != nullptr)
        m_History->SaveState();
}

void CGUISkinWindow::OpenContextMenu()
{
    if (m_ContextMenuCommand != nullptr)
        m_ContextMenuCommand->Execute();
}

void CGUISkinWindow::CMouse::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (event.IsModifierKeyDown(GUI::ControlModifierKey))
        m_Window.OpenContextMenu();
    else
        CMouseTarget::OnLeftClick(event);
}

void CGUISkinWindow::CMouse::OnRightClick(const GUI::IMouseEvent& event)
{
    m_Window.OpenContextMenu();
    CMouseTarget::OnRightClick(event);
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    if (priority == m_SkinData.GetRefreshPriority())
        return;
    m_SkinData.SetRefreshPriority(priority);
    const bool threaded = priority == 1 || priority == 2;
    m_TimerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_ModelThread)
                                                : &GetTimerProvider());
}

void CGUISkinWindow::SetBackgroundGraphics(Graphics::C2DGraphicsBase* graphics)
{
    m_Background.reset(graphics);
    if (m_Background != nullptr)
        m_Background->SetSize(GetSize());
}

void CGUISkinWindow::SetWindowOpacity(float opacity)
{
    if (std::isnan(opacity))
        return;
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    const float previous = m_Opacity;
    m_Opacity = opacity;
    void* window = GetNativeWindow();
    if (window == nullptr)
        return;
    GUI::SetNativeWindowAlpha(window, std::min(1.0f, (220.0f * opacity + 35.5f) / 255.0f));
    if (opacity != previous)
        m_OpacityChanged.Notify();
}

float CGUISkinWindow::GetWindowOpacity() const
{
    void* window = GetNativeWindow();
    if (window != nullptr && GUI::IsNativeWindowOpaque(window))
        return 1.0f;
    return m_Opacity;
}

void CGUISkinWindow::SetStandInFor(const char* skin)
{
    m_StandInFor = skin != nullptr ? skin : "";
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (ShowsOwnSkin())
        m_SkinData.GetModel().GetState(m_SavedState);
    else
    {
        // Written as read, without its skin: what a count cut when read now
        // holds is told once, here, as a restore into the skin would tell it.
        const std::vector<CSkinModel::SCountTaken> cut = m_SavedState.TakeCountsCut();
        TellRestore(CSkinModel::CState(), true, {}, cut);
    }
    stream.Write("version", WindowStateVersion);
    stream.Write("state", m_SavedState);
    return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream,
                                 const std::vector<Core::CCharString>& passedOver)
{
    int version = 0;
    const bool found = stream.Read("version", version);
    CSkinModel::CState read;
    read.SetPlace(version <= 1 ? WindowPartPlace : WindowStatePlace);
    bool readable = true;
    // An old state is the window's own items, whatever of them there are.
    if (version <= 1)
        read.DeSerialize(stream);
    else
    {
        // Without a state the window's objects go back to their defaults;
        // a state that is there and cannot be read says nothing of them.
        Serialization::CItemProbe state;
        stream.Read("state", state);
        readable = !state.IsFound() || stream.Read("state", read);
    }
    if (!readable)
    {
        TellRestore(read, readable, passedOver, {});
        return found;
    }
    m_SavedState.Swap(read);
    std::vector<CSkinModel::SCountTaken> taken;
    m_SkinData.GetModel().SetState(m_SavedState, taken);
    // Only the state's own skin says what its collections may hold, and its
    // restore tells what they took, those of the counts cut when read to
    // what any collection may hold included. Until it does, the counts cut
    // are told where the state is written out.
    if (ShowsOwnSkin())
        m_SavedState.TakeCountsCut();
    TellRestore(m_SavedState, readable, passedOver, taken);
    return found;
}

void CGUISkinWindow::TellRestore(const CSkinModel::CState& state, bool readable,
                                 const std::vector<Core::CCharString>& passedOver,
                                 const std::vector<CSkinModel::SCountTaken>& taken) const
{
    std::string text;
    const auto add = [&text](const char* heading, const std::vector<Core::CCharString>& names,
                             const std::vector<std::string>& notes) {
        if (names.empty())
            return;
        if (!text.empty())
            text += "\n\n";
        text += ListRestoredNames(heading, names, notes);
    };
    constexpr const char* PassedOverHeading =
        "These items and counts of the restored state give no value and were passed over:";
    if (!readable)
    {
        // The rest of the state restored all the same, and what it passed
        // over is told with what could not be read.
        text = "The skin state to restore cannot be read: nothing of it was restored.";
        add("These of its lists are missing, or their count is no whole number of 0 or more:", state.GetUnreadable(),
            {});
        add(PassedOverHeading, passedOver, {});
        GUI::ShowErrorMessage(GetNativeHandle(), text.c_str(), "Restore Error");
        return;
    }
    std::vector<Core::CCharString> names = passedOver;
    names.insert(names.end(), state.GetPassedOver().begin(), state.GetPassedOver().end());
    add(PassedOverHeading, names, {});
    std::vector<Core::CCharString> collections;
    std::vector<std::string> counts;
    for (const CSkinModel::SCountTaken& each : taken)
    {
        collections.push_back(each.id);
        counts.push_back(" takes " + std::to_string(each.count));
    }
    add("The restored state asks these collections for more items than they may have: each takes the most it may:",
        collections, counts);
    if (!text.empty())
        GUI::ShowWarningMessage(GetNativeHandle(), text.c_str(), "Restore Warning");
}

} // namespace Orvex::SkinEngine
