/*
 * Plays the steps of a script on an editor window by sending synthetic input to it and letting the
 * editor settle after each event. Answers for menus, alerts and panels are queued ahead of the
 * step that opens them, because such a step does not return before it is answered. Play runs the
 * steps in a loop, and while one of them is inside a modal dialog, turns queued with the
 * application take the following steps instead. Both ways advance the same index, so each step is
 * played once and in order. The first failure is kept in shared members and stops both.
 */
#include "Tools/zqhost/Editor/EditorScriptPlayer.h"

#include "Tools/zqhost/Host/FileBytes.h"
#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/Alerts/Alert.h"
#include "Platform/Events/Event.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cstdint>

namespace ZQHost {

using Platform::Windows::CInputSource;

namespace {

constexpr double MillisecondsPerSecond = 1000.0;
/// Shorter than the plug-in's output period (20 ms) and the editor's timers,
/// so that each output the host's blocks hand over meets a timer tick.
constexpr double WaitSliceMilliseconds = 10.0;
// The high half of the status byte says control change, and the low half holds the channel from 0
// to 15.
constexpr unsigned char ControlChangeStatus = 0xB0;

unsigned int ToModifierFlags(unsigned int modifiers)
{
    unsigned int flags = 0;
    if ((modifiers & EditorShift) != 0)
        flags |= Platform::Events::ShiftKeyMask;
    if ((modifiers & EditorControl) != 0)
        flags |= Platform::Events::ControlKeyMask;
    if ((modifiers & EditorOption) != 0)
        flags |= Platform::Events::AlternateKeyMask;
    if ((modifiers & EditorCommand) != 0)
        flags |= Platform::Events::CommandKeyMask;
    return flags;
}

/// The characters of `text`, UTF-8, one string each.
std::vector<std::string> SplitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t position = 0; position < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[position]);
        // Takes the length from the first byte, by the same rule as the script's parser.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A character cut off at the end of the text is passed on with the bytes that are left, so
        // the position ends exactly at the size.
        if (position + length > text.size())
            length = text.size() - position;
        characters.push_back(text.substr(position, length));
        position += length;
    }
    return characters;
}

} // namespace

CEditorScriptPlayer::CEditorScriptPlayer(Platform::Windows::CWindow& window) : m_Window(window)
{
    NewInput();
}

CEditorScriptPlayer::~CEditorScriptPlayer() = default;

// While a modal dialog runs, steps act in the last child window; otherwise in the editor's own. It
// is worked out anew at each call, because any step can open or close a dialog.
Platform::Windows::CWindow& CEditorScriptPlayer::GetTarget() const
{
    const std::vector<Platform::Windows::CWindow*>& children = m_Window.GetChildWindows();
    if (Platform::Windows::CApplication::IsRunningModal() && !children.empty())
        return *children.back();
    return m_Window;
}

// Keys go to the window that has the keyboard, which can be a small window such as a value field.
// With a modal dialog running, or no visible key window, they go where the mouse steps go.
Platform::Windows::CWindow& CEditorScriptPlayer::GetKeyTarget() const
{
    Platform::Windows::CWindow* key = Platform::Windows::CWindow::GetKeyWindow();
    if (Platform::Windows::CApplication::IsRunningModal() || key == nullptr || !key->IsVisible())
        return GetTarget();
    return *key;
}

CInputSource& CEditorScriptPlayer::NewInput()
{
    // A step that opened a dialog still presses through the input it made
    // when the dialog's steps make theirs: the old input lives on to the end.
    m_InputWindowNumber = 0;
    return InputOf(GetTarget());
}

CInputSource& CEditorScriptPlayer::Input()
{
    return InputOf(GetTarget());
}

// Reuses the current input while the window stays the same. A replaced one is moved to m_Retired
// and not destroyed, since a PlayInput further up the stack may still hold a reference to it.
CInputSource& CEditorScriptPlayer::InputOf(Platform::Windows::CWindow& window)
{
    if (m_InputWindowNumber == window.GetWindowNumber())
        return *m_Input;
    if (m_Input)
        m_Retired.push_back(std::move(m_Input));
    m_InputWindowNumber = window.GetWindowNumber();
    m_Input = std::make_unique<CInputSource>(window);
    return *m_Input;
}

// Scripts count y downwards from the top, the window upwards from the bottom. In a content area
// 400 high, y 0 becomes 399 and y 399 becomes 0; the 1 is taken off because pixels are counted
// from 0.
Platform::Objects::SPoint CEditorScriptPlayer::ToBase(float x, float y) const
{
    const Platform::Windows::CWindow& target = GetTarget();
    const float height = target.ContentRectForFrameRect(target.GetFrame()).size.height;
    return Platform::Objects::SPoint{x, height - 1.0f - y};
}

void CEditorScriptPlayer::Settle()
{
    SettleAfter(0.0);
}

// The host's turn comes first, so that what it hands over is seen when the editor settles. The
// target is asked for only afterwards, as settling may have changed it, and a dialog's window is
// then drawn separately.
void CEditorScriptPlayer::SettleAfter(double seconds)
{
    if (m_HostTurn)
        m_HostTurn(seconds);
    LetEditorSettle(m_Window);
    Platform::Windows::CWindow& target = GetTarget();
    if (&target != &m_Window)
        target.DisplayIfNeeded();
}

void CEditorScriptPlayer::Wait(double milliseconds)
{
    // A wait of 25 ms runs as slices of 10, 10 and 5. The clock moves before each host turn, and
    // the turn gets the same length in seconds.
    for (double left = milliseconds; left > 0.0; left -= WaitSliceMilliseconds)
    {
        const double slice = std::min(left, WaitSliceMilliseconds) / MillisecondsPerSecond;
        Platform::RunLoops::AdvanceTestClock(slice);
        SettleAfter(slice);
    }
    if (milliseconds <= 0.0)
        Settle();
}

void CEditorScriptPlayer::PlayInput(const SEditorStep& step)
{
    const unsigned int flags = ToModifierFlags(step.modifiers);
    const Platform::Objects::SPoint at = ToBase(step.x, step.y);
    // Keeps the input that reports the modifiers going down, so the same one reports their release
    // at the end. The pointer stays valid when a click makes a new input, because InputOf retires
    // the old one.
    CInputSource* const flagged =
        flags == 0 ? nullptr : &(step.action == EEditorAction::Key ? InputOf(GetKeyTarget()) : Input());
    if (flagged != nullptr)
        flagged->FlagsChanged(flags);
    switch (step.action)
    {
    case EEditorAction::Click:
    case EEditorAction::DoubleClick:
    case EEditorAction::RightClick:
    {
        const CInputSource::EButton button =
            step.action == EEditorAction::RightClick ? CInputSource::RightButton : CInputSource::LeftButton;
        CInputSource& input = NewInput();
        input.MouseMove(at, flags);
        Settle();
        // A double click is two full presses and releases through the same input, with no move of
        // the test clock between them here.
        for (int click = step.action == EEditorAction::DoubleClick ? 2 : 1; click > 0; --click)
        {
            input.MouseDown(button, at, flags);
            Settle();
            input.MouseUp(button, at, flags);
            Settle();
        }
        break;
    }
    case EEditorAction::Drag:
    {
        CInputSource& input = NewInput();
        input.MouseMove(at, flags);
        Settle();
        input.MouseDown(CInputSource::LeftButton, at, flags);
        Settle();
        for (int move = 1; move <= step.dragSteps; ++move)
        {
            // With 10 steps from 0 to 100 the first move is at 10 and the last, where part is 1,
            // at the end point. Settling after each move lets the editor follow it before the
            // next.
            const float part = static_cast<float>(move) / static_cast<float>(step.dragSteps);
            input.MouseDrag(CInputSource::LeftButton,
                            ToBase(step.x + (step.toX - step.x) * part, step.y + (step.toY - step.y) * part), flags);
            Settle();
        }
        input.MouseUp(CInputSource::LeftButton, ToBase(step.toX, step.toY), flags);
        break;
    }
    case EEditorAction::Wheel:
        Input().MouseMove(at, flags);
        Settle();
        Input().ScrollWheel(at, step.wheelLines, flags);
        break;
    case EEditorAction::Key:
        for (const std::string& character : SplitCharacters(step.characters))
        {
            // The target is looked up again for the press and for the release of each character,
            // because a key can open or close the window that has the keyboard.
            InputOf(GetKeyTarget()).KeyDown(character.c_str(), character.c_str(), flags);
            Settle();
            InputOf(GetKeyTarget()).KeyUp(character.c_str(), character.c_str(), flags);
            Settle();
        }
        break;
    default:
        break;
    }
    if (flagged != nullptr)
        flagged->FlagsChanged(0);
}

// A queued turn can outlive the player or the run. The weak pointer covers the first, and the null
// m_Steps that Play leaves behind covers the second.
void CEditorScriptPlayer::QueueModalTurn()
{
    Platform::Windows::CApplication::QueueModalStep([this, alive = std::weak_ptr<char>(m_Alive)] {
        if (alive.expired() || m_Steps == nullptr || m_Failed || m_Next >= m_Steps->size())
            return;
        // Queued first: a step that opens a dialog inside this one needs a turn.
        if (m_Next + 1 < m_Steps->size())
            QueueModalTurn();
        PlayNext();
    });
}

bool CEditorScriptPlayer::PlayNext()
{
    // The index moves on before the step is played, so a turn that runs inside this step takes the
    // next one and not the same again.
    const SEditorStep& step = (*m_Steps)[m_Next++];
    switch (step.action)
    {
    case EEditorAction::Menu:
        Platform::Menus::CPopUpMenuCell::QueueChoice(step.menuPath);
        m_Answers.Note(step);
        break;
    case EEditorAction::Alert:
        // Button 1 gives the first button's code itself, and button 3 that code plus 2.
        Platform::Alerts::CAlert::QueueResponse(Platform::Alerts::AlertFirstButtonReturn + step.alertButton - 1);
        m_Answers.Note(step);
        break;
    case EEditorAction::File:
        if (step.cancel)
            Platform::Panels::CSavePanel::QueueCancel();
        else
            Platform::Panels::CSavePanel::QueueFilename(step.path);
        m_Answers.Note(step);
        break;
    case EEditorAction::MIDI:
        // Channel 1 gives the status 0xB0, and channel 10 gives 0xB9. The Settle below then gives
        // the host a turn.
        if (m_SendMIDI)
            m_SendMIDI(static_cast<unsigned char>(ControlChangeStatus + step.midiChannel - 1),
                       static_cast<unsigned char>(step.midiController), static_cast<unsigned char>(step.midiValue));
        break;
    case EEditorAction::Wait:
        Wait(step.milliseconds);
        return true;
    case EEditorAction::Snapshot:
        // The files are used up in the order of the snapshot steps, so the caller must hand them
        // over in that order.
        if (m_NextSnapshot >= m_Snapshots->size() || !Snapshot(*(*m_Snapshots)[m_NextSnapshot++], m_Error))
        {
            m_Error = "line " + std::to_string(step.line) + ": " + m_Error;
            m_Failed = true;
            return false;
        }
        return true;
    default:
        PlayInput(step);
        break;
    }
    Settle();
    return true;
}

bool CEditorScriptPlayer::Play(const std::vector<SEditorStep>& steps,
                               std::vector<std::unique_ptr<CPendingFile>>& snapshots, std::string& error)
{
    m_Steps = &steps;
    m_Snapshots = &snapshots;
    m_Next = 0;
    m_NextSnapshot = 0;
    m_Failed = false;
    m_Error.clear();
    m_Answers = CScriptAnswers();
    // Queued before the loop, because a step that opens a dialog blocks the loop until the dialog
    // closes; only a turn that is already waiting can play the steps that close it.
    if (!steps.empty())
        QueueModalTurn();
    while (m_Next < steps.size() && !m_Failed)
        PlayNext();
    // Looked at only when the steps themselves went well, so an earlier error is not replaced.
    if (!m_Failed && !m_Answers.CheckAllTaken(m_Error))
        m_Failed = true;
    m_Steps = nullptr;
    m_Snapshots = nullptr;
    // The old inputs are released here, when no step is running that could still use them.
    m_Retired.clear();
    if (m_Failed)
        error = m_Error;
    return !m_Failed;
}

bool CEditorScriptPlayer::Snapshot(CPendingFile& file, std::string& error)
{
    // Lets pending drawing finish before the backing store is read. While a dialog runs, the
    // picture is of the dialog's window.
    Settle();
    const Platform::Windows::CBackingStore& store = GetTarget().GetBackingStore();
    if (store.GetWidth() == 0 || store.GetHeight() == 0)
    {
        error = "the editor window shows nothing to picture in " + QuoteText(file.GetDestination());
        return false;
    }
    std::vector<std::uint8_t> picture;
    if (!store.EncodePNG(picture))
    {
        error = "cannot encode the picture " + QuoteText(file.GetDestination());
        return false;
    }
    return WriteFileBytes(file, picture, error);
}

} // namespace ZQHost
