#pragma once

#include "Tools/zqhost/Editor/EditorScript.h"
#include "Tools/zqhost/Editor/ScriptAnswers.h"

#include "Platform/Windows/InputSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Windows {
class CWindow;
}

namespace ZQHost {

class CPendingFile;

/// Plays the steps of an editor script on the editor window as a person's
/// input, through the desktop's own input (`CInputSource`), and answers the
/// menus, alerts and panels the editor shows from the script. After each step
/// the host has its turn (`SetHostTurn`), the run loop of the calling thread
/// runs until it is idle and the window draws what changed, as the desktop
/// does between two inputs. A step that opens a modal dialog returns only
/// when the dialog closes: the next steps play inside its modal run, on the
/// dialog's window, until one of them closes it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: borrows the window, which must outlive the player.
class CEditorScriptPlayer
{
public:
    explicit CEditorScriptPlayer(Platform::Windows::CWindow& window);
    ~CEditorScriptPlayer();
    CEditorScriptPlayer(const CEditorScriptPlayer&) = delete;
    CEditorScriptPlayer& operator=(const CEditorScriptPlayer&) = delete;

    /// What the host does while `seconds` of the clock pass: it renders the
    /// blocks of that time, one at least (0 between two steps), and the
    /// plug-in's edits come back to it then. Nothing when not set.
    using HostTurn = std::function<void(double seconds)>;
    void SetHostTurn(HostTurn turn) { m_HostTurn = std::move(turn); }

    /// Where the script's MIDI messages go: the host hands them to the
    /// instance in its next turn. The messages are dropped when not set.
    using MIDISender = std::function<void(unsigned char status, unsigned char data1, unsigned char data2)>;
    void SetMIDISender(MIDISender send) { m_SendMIDI = std::move(send); }

    /// Plays `steps` in order. The pictures of the snapshot steps go to
    /// `snapshots`, one prepared file per snapshot step in the order of the
    /// steps. False, with `error` set ("line N: ..."), when a picture cannot
    /// be written or an answer the script gave (menu, alert, file) was left
    /// untaken at its end.
    bool Play(const std::vector<SEditorStep>& steps, std::vector<std::unique_ptr<CPendingFile>>& snapshots,
              std::string& error);

    /// Lets the editor settle (host turn, run loop, drawing) and writes the
    /// window in front (the dialog while one runs modally) as a PNG picture into `file`. False, with `error` set, on
    /// failure.
    bool Snapshot(CPendingFile& file, std::string& error);

    /// Lets the editor settle: the host's turn, the run loop until idle, the
    /// window's drawing.
    void Settle();

    /// Moves the run loops' test clock on by `milliseconds` in short slices,
    /// the host rendering each slice's blocks and the editor settling after
    /// each, as in a running host: the plug-in's outputs (curves, meters)
    /// reach the editor's timers as they would in that time.
    void Wait(double milliseconds);

private:
    /// `Settle` after the host's turn of `seconds`.
    void SettleAfter(double seconds);
    /// Plays the step at `m_Next`; false, with `m_Error` set, on failure.
    bool PlayNext();
    void PlayInput(const SEditorStep& step);
    /// Gives the next modal run the turn to play the steps left. One turn is
    /// queued at a time; a turn left over when the script ends does nothing.
    void QueueModalTurn();
    /// The window the steps act on: the newest child window while a modal
    /// run goes on, the editor's window otherwise.
    Platform::Windows::CWindow& GetTarget() const;
    /// The window the keys go to: as on the desktop, the key window when one
    /// is shown, the target while a modal run goes on or none is key.
    Platform::Windows::CWindow& GetKeyTarget() const;
    /// A new run of clicks: a step's presses never continue the last step's.
    Platform::Windows::CInputSource& NewInput();
    /// The input of the target window, made anew when the target changed.
    Platform::Windows::CInputSource& Input();
    /// The input of `window`, made anew when the input was another window's.
    Platform::Windows::CInputSource& InputOf(Platform::Windows::CWindow& window);
    /// A point of the target window (top-left origin) in its base coordinates.
    Platform::Objects::SPoint ToBase(float x, float y) const;

    Platform::Windows::CWindow& m_Window;
    std::unique_ptr<Platform::Windows::CInputSource> m_Input;
    /// Inputs replaced while a script plays, kept to its end.
    std::vector<std::unique_ptr<Platform::Windows::CInputSource>> m_Retired;
    /// The number of the window `m_Input` sends to: a window may be freed
    /// and another made in its place while a script plays.
    int m_InputWindowNumber = 0;
    HostTurn m_HostTurn;
    MIDISender m_SendMIDI;
    /// The script being played: null outside `Play`.
    const std::vector<SEditorStep>* m_Steps = nullptr;
    std::vector<std::unique_ptr<CPendingFile>>* m_Snapshots = nullptr;
    std::size_t m_Next = 0;
    std::size_t m_NextSnapshot = 0;
    CScriptAnswers m_Answers;
    bool m_Failed = false;
    std::string m_Error;
    /// Queued modal turns hold it weakly: a turn taken after the player is
    /// gone does nothing.
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

} // namespace ZQHost
