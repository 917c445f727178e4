#include "Fuzz/Entries/FuzzEntries.h"

#include "Fuzz/Entries/FuzzEditorFolder.h"
#include "Fuzz/Entries/FuzzGestures.h"
#include "Fuzz/Entries/FuzzPluginCore.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/Events/Event.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Objects/Object.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"
#include "Platform/Workspace/DocumentOpener.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Fuzz {

namespace {

using CEditorConfig = Audio::Plugin::TAudioPluginConfig<CFuzzEditorPaths>;
using Platform::Windows::CInputSource;

/// The host window: small, so that each step draws little; a point of it is
/// one byte a coordinate.
constexpr float WindowSide = 256.0f;
/// Enough for a gesture to undo what the ones before it built up; few enough
/// for a fast run.
constexpr int MaxSteps = 48;
constexpr int MaxDragMoves = 4;

/// The operations of a step, by its first byte modulo their count.
enum EStep
{
    ClickStep,       // x, y, modifiers
    DoubleClickStep, // x, y, modifiers
    RightClickStep,  // x, y, modifiers
    DragStep,        // x, y, to x, to y, moves, modifiers
    WheelStep,       // x, y, lines (signed, quarters), modifiers
    KeyStep,         // key, modifiers
    CountStep,       // collection, count
    SaveStateStep,   // (none)
    LoadStateStep,   // (none)
    ReopenStep,      // (none)
    WaitStep,        // tens of milliseconds
    StepCount
};

/// Keys a person types into the editor: digits and signs of values, Return,
/// Escape, Tab and Shift-Tab, deleting, the arrows and pages, a letter.
const char* const Keys[] = {
    "0",
    "1",
    "5",
    "9",
    ".",
    "-",
    "e",
    "a",
    " ",
    "\r",
    "\x1b",
    "\t",
    "\x19",
    "\x7f",
    "\x08",
    "\xEF\x9C\x80",
    "\xEF\x9C\x81",
    "\xEF\x9C\x82",
    "\xEF\x9C\x83",
    "\xEF\x9C\xAC",
    "\xEF\x9C\xAD",
};

/// The step bytes in order; past the end every byte reads 0.
class CStepBytes
{
public:
    CStepBytes(const std::uint8_t* data, const std::uint8_t* end) : m_Next(data), m_End(end) {}

    bool AtEnd() const { return m_Next >= m_End; }
    unsigned int Next() { return m_Next < m_End ? *m_Next++ : 0u; }
    float Coordinate() { return static_cast<float>(Next()); }
    unsigned int Modifiers()
    {
        const unsigned int bits = Next();
        return ((bits & 1u) != 0 ? Platform::Events::ShiftKeyMask : 0u) |
               ((bits & 2u) != 0 ? Platform::Events::ControlKeyMask : 0u) |
               ((bits & 4u) != 0 ? Platform::Events::AlternateKeyMask : 0u) |
               ((bits & 8u) != 0 ? Platform::Events::CommandKeyMask : 0u);
    }

private:
    const std::uint8_t* m_Next;
    const std::uint8_t* m_End;
};

/// The headless host window the editor opens in, made key as a plug-in
/// window is.
class CHostWindow
{
public:
    CHostWindow()
        : m_Window(
              Platform::Windows::CWindow::Create(Platform::Objects::SRect{{0.0f, 0.0f}, {WindowSide, WindowSide}},
                                                 Platform::Windows::BorderlessWindowMask))
    {
        m_Window->MakeKeyAndOrderFront();
    }
    ~CHostWindow() { Platform::Objects::Release(m_Window); }
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    Platform::Windows::CWindow& Get() { return *m_Window; }
    void* GetParentView() { return GUI::WrapNativeView(m_Window->GetContentView())->GetNativeHandle(); }

private:
    Platform::Windows::CWindow* m_Window;
};

/// The run loops read a clock that stands still but for the wait steps, so
/// that every timer fires where the input says; the system clock again
/// afterwards.
class CInputClock
{
public:
    CInputClock() { Platform::RunLoops::UseTestClock(1000.0); }
    ~CInputClock() { Platform::RunLoops::UseSystemClock(); }
    CInputClock(const CInputClock&) = delete;
    CInputClock& operator=(const CInputClock&) = delete;
};

/// What the headless desktop recorded of the run: the menus, alerts, panels
/// and modal runs the editor showed and the documents it opened. Forgotten
/// after each input, so that a long run keeps no growing record.
void ForgetShownDialogs()
{
    Platform::Alerts::CAlert::TakeShownAlerts();
    Platform::Panels::CSavePanel::TakeShownPanels();
    Platform::Menus::CPopUpMenuCell::TakeShownMenus();
    Platform::Windows::CApplication::TakeModalWindows();
    Platform::Workspace::TakeRecordedOpens();
}

/// Once per process: the XML library stays loaded, and documents and web
/// pages the editor opens are recorded instead of shown.
void PrepareProcess()
{
    static const SkinEngine::CXMLPlatformUse keepLoaded;
    static const bool prepared = [] {
        UseFuzzPreferencesFolder();
        Platform::Workspace::RecordOpensInstead(true);
        return true;
    }();
    (void)prepared;
}

/// The collection counts of the skin's model ("<id>.count"), in id order.
std::vector<DataModel::ParamObject*> GetCounts(SkinEngine::CSkinModel& model)
{
    std::vector<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(model.GetAllObjects().NewIdsIterator());
    for (names->Begin(); !names->IsEnd(); names->Next())
    {
        const std::string id = names->GetValue();
        if (id.size() >= 6 && id.compare(id.size() - 6, 6, ".count") == 0)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    std::vector<DataModel::ParamObject*> counts;
    for (const std::string& id : ids)
        if (auto* count = SkinEngine::FindTypedObject<DataModel::ParamObject>(&model.GetObjectsDictionary(),
                                                                              id.c_str(), false))
            counts.push_back(count);
    return counts;
}

/// One editor of a new core on the input's skin in the host window, and the
/// input's steps played on it.
class CEditorSession
{
public:
    CEditorSession() : m_Editor(new Audio::Plugin::CAudioPluginSkinGUI(GetFuzzEditorDataFolder().c_str()))
    {
        m_Editor->GetSkinWindow().SetShowParsingReport(false);
        m_Core = std::make_unique<CFuzzPluginCore>(m_Config, m_Editor, new Audio::Plugin::CAudioPluginModel());
    }
    ~CEditorSession()
    {
        m_Core.reset();
        m_Gestures.Settle();
    }
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    void Open()
    {
        OpenEditor();
        m_Saved = m_Core->WriteState();
    }

    void Play(CStepBytes& bytes)
    {
        for (int step = 0; step < MaxSteps && !bytes.AtEnd(); ++step)
            PlayStep(bytes);
    }

    /// Closes the editor as a host closes its plug-in window; null when the
    /// core then still reads its own state back as itself.
    const char* Close()
    {
        m_Editor->Close();
        m_Gestures.Settle();
        const std::string state = m_Core->WriteState();
        if (state.empty())
            return "the core could not write its state after the editor closed";
        if (!m_Core->ReadState(state) || m_Core->WriteState() != state)
            return "the state written after the editor closed does not read back as itself";
        return nullptr;
    }

private:
    void PlayStep(CStepBytes& bytes)
    {
        const unsigned int step = bytes.Next() % StepCount;
        switch (step)
        {
        case ClickStep:
        case DoubleClickStep:
        case RightClickStep:
        {
            const float x = bytes.Coordinate();
            const float y = bytes.Coordinate();
            m_Gestures.Click(x, y, step == RightClickStep ? CInputSource::RightButton : CInputSource::LeftButton,
                             step == DoubleClickStep ? 2 : 1, bytes.Modifiers());
            break;
        }
        case DragStep:
        {
            const float x = bytes.Coordinate();
            const float y = bytes.Coordinate();
            const float toX = bytes.Coordinate();
            const float toY = bytes.Coordinate();
            const int moves = 1 + static_cast<int>(bytes.Next() % MaxDragMoves);
            m_Gestures.Drag(x, y, toX, toY, moves, bytes.Modifiers());
            break;
        }
        case WheelStep:
        {
            const float x = bytes.Coordinate();
            const float y = bytes.Coordinate();
            const float lines = static_cast<float>(static_cast<signed char>(bytes.Next())) / 4.0f;
            m_Gestures.Wheel(x, y, lines, bytes.Modifiers());
            break;
        }
        case KeyStep:
        {
            const char* key = Keys[bytes.Next() % std::size(Keys)];
            m_Gestures.Key(key, bytes.Modifiers());
            break;
        }
        case CountStep:
            SetCount(bytes.Next(), bytes.Next());
            break;
        case SaveStateStep:
            m_Saved = m_Core->WriteState();
            break;
        case LoadStateStep:
            m_Core->ReadState(m_Saved);
            m_Gestures.Settle();
            break;
        case ReopenStep:
            m_Editor->Close();
            m_Gestures.Settle();
            OpenEditor();
            break;
        default:
            Platform::RunLoops::AdvanceTestClock(0.01 * (1.0 + bytes.Next()));
            m_Gestures.Settle();
            break;
        }
    }

    /// Opens the editor's view in the host window and shows it, as a host
    /// does.
    void OpenEditor()
    {
        m_Editor->Open(m_Window.GetParentView());
        m_Editor->SetVisible(true);
        m_Gestures.Settle();
    }

    /// Writes a count from -1 to 9 into one of the skin's collections, as a
    /// control bound to it would.
    void SetCount(unsigned int which, unsigned int value)
    {
        const std::vector<DataModel::ParamObject*> counts =
            GetCounts(m_Editor->GetSkinWindow().GetSkinUI().GetModel());
        if (counts.empty())
            return;
        counts[which % counts.size()]->SetValue(static_cast<float>(static_cast<int>(value % 11) - 1));
        m_Gestures.Settle();
    }

    CEditorConfig m_Config;
    CHostWindow m_Window;
    CFuzzGestures m_Gestures{m_Window.Get()};
    /// Owned by the core.
    Audio::Plugin::CAudioPluginSkinGUI* m_Editor;
    std::unique_ptr<CFuzzPluginCore> m_Core;
    std::string m_Saved;
};

} // namespace

const char* FuzzEditor(const std::uint8_t* data, std::size_t size)
{
    PrepareProcess();
    const std::string& folder = GetFuzzEditorDataFolder();
    if (!WriteFuzzFiles(folder + "/Skins", {"default.xml", "a.xml", "b.xml"}, data, size))
        return nullptr;
    const std::uint8_t* end = data + size;
    const std::uint8_t* steps = data;
    for (int file = 0; file < 3; ++file)
    {
        const std::uint8_t* nul = std::find(steps, end, std::uint8_t{0});
        steps = nul != end ? nul + 1 : end;
    }
    // Every input starts from a new user's settings.
    std::error_code ignored;
    std::filesystem::remove(GetFuzzFolder() + "/editor-user/global.pref", ignored);

    const char* fault = nullptr;
    {
        const CInputClock clock;
        CEditorSession session;
        session.Open();
        CStepBytes bytes(steps, end);
        session.Play(bytes);
        fault = session.Close();
    }
    ForgetShownDialogs();
    return fault;
}

} // namespace Orvex::Fuzz
