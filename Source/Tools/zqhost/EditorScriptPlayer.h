#pragma once

#include "EditorScript.h"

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
/// does between two inputs.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: borrows the window, which must outlive the player.
class CEditorScriptPlayer
{
public:
    explicit CEditorScriptPlayer(Platform::Windows::CWindow& window);
    ~CEditorScriptPlayer();
    CEditorScriptPlayer(const CEditorScriptPlayer&) = delete;
    CEditorScriptPlayer& operator=(const CEditorScriptPlayer&) = delete;

    /// What the host does between two steps (renders a block: the plug-in's
    /// edits come back to it then). Nothing when not set.
    void SetHostTurn(std::function<void()> turn) { m_HostTurn = std::move(turn); }

    /// Plays `steps` in order. The pictures of the snapshot steps go to
    /// `snapshots`, one prepared file per snapshot step in the order of the
    /// steps. False, with `error` set ("line N: ..."), when a picture cannot
    /// be written.
    bool Play(const std::vector<SEditorStep>& steps, std::vector<std::unique_ptr<CPendingFile>>& snapshots,
              std::string& error);

    /// Lets the editor settle (host turn, run loop, drawing) and writes the
    /// window as a PNG picture into `file`. False, with `error` set, on failure.
    bool Snapshot(CPendingFile& file, std::string& error);

    /// Lets the editor settle: the host's turn, the run loop until idle, the
    /// window's drawing.
    void Settle();

    /// Moves the run loops' test clock on by `milliseconds` and lets the
    /// editor settle: the timers due run.
    void Wait(double milliseconds);

private:
    void PlayInput(const SEditorStep& step);
    /// A new run of clicks: a step's presses never continue the last step's.
    Platform::Windows::CInputSource& NewInput();
    /// A point of the editor window (top-left origin) in its base coordinates.
    Platform::Objects::SPoint ToBase(float x, float y) const;

    Platform::Windows::CWindow& m_Window;
    std::unique_ptr<Platform::Windows::CInputSource> m_Input;
    std::function<void()> m_HostTurn;
};

} // namespace ZQHost
