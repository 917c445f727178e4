#pragma once

#include <string>
#include <vector>

namespace ZQHost {

/// What one line of an editor script asks for.
enum class EEditorAction
{
    Click,       // a left press and release at one point
    DoubleClick, // two left clicks at one point, a double click
    RightClick,  // a right press and release at one point
    Drag,        // a left press, moves with the button down, a release
    Wheel,       // the wheel turned at a point
    Key,         // keys pressed and released, one per character
    Menu,        // the answer of the next pop-up menu
    Alert,       // the answer of the next alert
    File,        // the answer of the next open or save panel
    MIDI,        // a control change reaches the instance in the host's next block
    Wait,        // the run loops' clock moves on; the timers run
    Snapshot     // a picture of the editor window now
};

/// The modifier keys a step holds, as bits.
enum EEditorModifier : unsigned int
{
    EditorShift = 1u << 0,
    EditorControl = 1u << 1,
    EditorOption = 1u << 2,
    EditorCommand = 1u << 3,
};

/// One step of an editor script. Coordinates are in pixels of the editor
/// window, from its top-left corner, x to the right and y downwards.
struct SEditorStep
{
    EEditorAction action = EEditorAction::Click;
    /// The line of the script it came from, from 1.
    int line = 0;
    /// Where a mouse step happens; where a drag starts.
    float x = 0.0f;
    float y = 0.0f;
    /// Where a drag ends.
    float toX = 0.0f;
    float toY = 0.0f;
    /// The moves of a drag, its last at the end point; at least 1.
    int dragSteps = 1;
    /// EEditorModifier bits.
    unsigned int modifiers = 0;
    /// Wheel: lines, up positive.
    float wheelLines = 0.0f;
    /// Key: the characters typed, UTF-8, one key each; a named key is its
    /// character (the desktop's private-use characters for arrows and the like).
    std::string characters;
    /// Menu: the item indexes from 0, one per menu level.
    std::vector<int> menuPath;
    /// Alert: the button that closes it, 1 for the first from the right.
    int alertButton = 1;
    /// File: the path the panel answers, or a cancel.
    std::string path;
    bool cancel = false;
    /// MIDI: the channel from 1 to 16, the controller and value from 0 to 127.
    int midiChannel = 1;
    int midiController = 0;
    int midiValue = 0;
    /// Wait: units: milliseconds.
    double milliseconds = 0.0;
};

/// Reads the text of an editor script: one step a line, "#" starts a comment
/// to the end of the line, blank lines are skipped (the script format is in
/// `GetEditorScriptHelp`). False, with `error` set ("line N: ...") at the first
/// line that is not a step; `steps` then holds nothing.
/// Thread: any. Real-time safe: no (allocates).
bool ParseEditorScript(const std::string& text, std::vector<SEditorStep>& steps, std::string& error);

/// The description of the script format, for `zqhost editor --help`.
const char* GetEditorScriptHelp();

} // namespace ZQHost
