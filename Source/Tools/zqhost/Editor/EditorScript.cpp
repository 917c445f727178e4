/*
 * Reads an editor script into a list of steps, one for each line that is neither blank nor only a
 * comment. Each line is cut into words, the first word selects the step, and a CLineReader hands
 * out the rest in order while the step's fields are filled and checked. The reader and the
 * functions that use it share one error string: whoever finds a fault sets it and returns false,
 * and the outermost function adds the line number. The caller's list is replaced only when the
 * whole text has been read, so a bad last line leaves no half script behind. The help text that
 * describes the format is kept here too.
 */
#include "Tools/zqhost/Editor/EditorScript.h"

#include "Tools/zqhost/Host/OptionValues.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include <cmath>
#include <cstddef>

namespace ZQHost {

namespace {

// Used when a drag names no step count. The help text below states this number as well.
constexpr int DefaultDragSteps = 10;
// Bounds the work of one drag, since the player sends and settles each move separately.
constexpr long MaxDragSteps = 10000;
constexpr long MaxMenuIndex = 9999;
// Scripts count channels from 1 to 16, as people do; the player turns them into the 0 to 15 of a
// MIDI status byte.
constexpr long MIDIChannels = 16;
// A MIDI data byte has seven bits, so 127 is the largest controller number or value.
constexpr long MaxMIDIData = 127;
/// Units: milliseconds; an hour of the test clock is more than any editor waits.
constexpr double MaxWaitMilliseconds = 3600.0 * 1000.0;

// The ranges and defaults are typed into this text and not taken from the constants above, so a
// change to either needs the other. The same holds for key names, modifier names and the steps
// that ReadStep knows.
const char ScriptHelp[] = "Script (--script FILE): one step a line, words separated by blanks, \"#\"\n"
                          "to the end of a line is a comment. A word with blanks or \"#\" goes in double\n"
                          "quotes (\\\" and \\\\ inside them). X and Y are pixels of the editor window\n"
                          "from its top-left corner, x to the right, y downwards. MODIFIERS are any of\n"
                          "shift, control, option and command, held during the step.\n"
                          "  click X Y [MODIFIERS]        a left click\n"
                          "  double-click X Y [MODIFIERS] a left double click\n"
                          "  right-click X Y [MODIFIERS]  a right click\n"
                          "  drag X1 Y1 X2 Y2 [steps N] [MODIFIERS]\n"
                          "                               press the left button at X1 Y1, move in N\n"
                          "                               even steps (10 when not given) to X2 Y2,\n"
                          "                               release\n"
                          "  wheel X Y LINES [MODIFIERS]  turn the wheel by LINES (up positive)\n"
                          "  key KEY [MODIFIERS]          press and release a key: one character, or\n"
                          "                               return, enter, tab, space, escape, backspace,\n"
                          "                               delete, up, down, left, right, home, end,\n"
                          "                               page-up, page-down, f1 to f12; a quoted text\n"
                          "                               types its characters, a key each, in the\n"
                          "                               window that has the keyboard (the editor,\n"
                          "                               or a value field it opened)\n"
                          "  menu INDEX...                the next pop-up menu chooses the item at\n"
                          "                               INDEX (from 0, separators counted), then in\n"
                          "                               its submenu the item at the next INDEX...;\n"
                          "                               without an answer a menu is dismissed\n"
                          "  alert BUTTON                 the next alert closes with BUTTON (1 is the\n"
                          "                               first from the right; 1 when not answered)\n"
                          "  file PATH | file cancel      the next open or save panel answers PATH or\n"
                          "                               is cancelled (cancelled when not answered)\n"
                          "  midi CHANNEL CONTROLLER VALUE\n"
                          "                               the instance receives a control change\n"
                          "                               (CHANNEL 1 to 16, CONTROLLER and VALUE 0 to\n"
                          "                               127) in the host's next block\n"
                          "  wait MS                      the run loops' clock moves on by MS\n"
                          "                               milliseconds while the host plays, and the\n"
                          "                               timers due run\n"
                          "  snapshot FILE                write the editor window as it is now to the\n"
                          "                               PNG file FILE\n"
                          "Answers wait for the menu, alert or panel they answer, in order; an answer\n"
                          "that none has taken when the script ends fails the run. While a step opens\n"
                          "a modal dialog, the next steps act in the dialog's window (X and Y of that\n"
                          "window, snapshots picture it) until one of them closes it.\n"
                          "The script is read whole before the editor opens: at a wrong line zqhost\n"
                          "names it and writes nothing.\n";

// The quotes are removed from the text, so the flag is the only trace of them. Later code needs it
// to tell a keyword from ordinary text: cancel without quotes cancels a panel, while "cancel" in
// quotes is a file of that name.
struct SWord
{
    std::string text;
    bool quoted = false;
};

// The character is a code point; ReadKey stores it in the step as UTF-8, like typed text.
struct SNamedKey
{
    const char* name;
    char32_t character;
};

// The characters a desktop reports for these keys: ASCII controls, and the
// private-use code points of keys that type nothing.
constexpr SNamedKey NamedKeys[] = {{"return", U'\r'}, {"enter", 0x03},     {"tab", U'\t'},       {"space", U' '},
                                   {"escape", 0x1B},  {"backspace", 0x7F}, {"delete", 0xF728},   {"up", 0xF700},
                                   {"down", 0xF701},  {"left", 0xF702},    {"right", 0xF703},    {"home", 0xF729},
                                   {"end", 0xF72B},   {"page-up", 0xF72C}, {"page-down", 0xF72D}};
// The function keys follow each other without gaps, so f1 is 0xF704 and f12 is 0xF704 + 11 =
// 0xF70F.
constexpr char32_t F1Character = 0xF704;
constexpr int FunctionKeyCount = 12;

// Pairs a word of the script with its EEditorModifier bit; the player translates the bits into the
// platform's flags.
struct SModifierName
{
    const char* name;
    unsigned int bit;
};

constexpr SModifierName ModifierNames[] = {
    {"shift", EditorShift}, {"control", EditorControl}, {"option", EditorOption}, {"command", EditorCommand}};

// Handles code points below 0x10000, in one to three bytes; a larger one would need a fourth byte
// that is not written here. The named keys and function keys all lie below that. The up arrow,
// 0xF700, becomes EF 9C 80: the top four bits, then two groups of six.
void AppendUTF8(std::string& text, char32_t character)
{
    if (character < 0x80)
        text += static_cast<char>(character);
    else if (character < 0x800)
    {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

/// Splits a line into words; false, with `error` set, for an open quote.
bool SplitWords(const std::string& line, std::vector<SWord>& words, std::string& error)
{
    std::size_t position = 0;
    while (position < line.size())
    {
        const char c = line[position];
        // The carriage return counts as a blank, so a script with CR LF line ends reads the same
        // as one with LF.
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++position;
            continue;
        }
        // A comment may follow a word without a blank, because the unquoted branch below stops at
        // "#" too: "click 1 2#x" gives the words click, 1 and 2. Inside quotes "#" is ordinary
        // text.
        if (c == '#')
            break;
        SWord word;
        if (c == '"')
        {
            // Marked even when nothing stands between the quotes, so an empty quoted word still
            // counts as a word and the steps can refuse it by name.
            word.quoted = true;
            ++position;
            bool closed = false;
            while (position < line.size())
            {
                const char inside = line[position++];
                if (inside == '"')
                {
                    closed = true;
                    break;
                }
                // A backslash is special only before a quote or another backslash; elsewhere it is
                // kept, so "a\b" stays three characters. The test on the position keeps a
                // backslash at the end of the line from reading past it, and the word then fails
                // as unclosed.
                if (inside == '\\' && position < line.size() && (line[position] == '"' || line[position] == '\\'))
                    word.text += line[position++];
                else
                    word.text += inside;
            }
            // The line ended inside the quotes. A quoted word cannot run on to the next line,
            // since the text is cut into lines first.
            if (!closed)
            {
                error = "a quoted word has no closing quote";
                return false;
            }
        }
        else
            while (position < line.size() && line[position] != ' ' && line[position] != '\t' &&
                   line[position] != '\r' && line[position] != '#')
                word.text += line[position++];
        // A closing quote ends the word by itself, so "a"b gives two words. A quote in the middle
        // of an unquoted word is an ordinary character.
        words.push_back(std::move(word));
    }
    return true;
}

/// Reads the words of one line after its command word.
class CLineReader
{
public:
    // Holds references to both arguments, so the words and the error string must outlive the
    // reader.
    CLineReader(const std::vector<SWord>& words, std::string& error) : m_Words(words), m_Error(error) {}

    bool AtEnd() const { return m_Next >= m_Words.size(); }
    // Must not be called at the end of the line, where there is no word to refer to; ask AtEnd
    // first.
    const SWord& Peek() const { return m_Words[m_Next]; }

    // On failure the value and the position stay as they were, and the error names the field by
    // the given label.
    bool Number(const char* what, float& value)
    {
        double number = 0.0;
        if (AtEnd())
            return Fail(std::string("missing ") + what);
        // The limit of a million either way applies to coordinates and to wheel lines alike.
        // Negative numbers are allowed: the wheel turns down with them, and a point may lie
        // outside the window.
        if (!ParseNumber(m_Words[m_Next].text.c_str(), number) || std::fabs(number) > 1.0e6)
            return Fail(std::string(what) + " is no number of pixels or lines: " + QuoteText(m_Words[m_Next].text));
        value = static_cast<float>(number);
        ++m_Next;
        return true;
    }

    // The && reads X before Y and stops at the first that fails, so the error names the right one.
    bool Point(float& x, float& y) { return Number("X", x) && Number("Y", y); }

    // Both bounds are included. The parser's own detail is put after the label, so the message
    // tells what was wrong with the word.
    bool Integer(const char* what, long minimum, long maximum, long& value)
    {
        if (AtEnd())
            return Fail(std::string("missing ") + what);
        std::string detail;
        if (!ParseBoundedInteger(m_Words[m_Next].text.c_str(), minimum, maximum, value, detail))
            return Fail(std::string(what) + ": " + detail);
        ++m_Next;
        return true;
    }

    // Takes the next word whatever it is, quoted or not and perhaps empty; the caller does the
    // checking.
    bool Word(const char* what, SWord& word)
    {
        if (AtEnd())
            return Fail(std::string("missing ") + what);
        word = m_Words[m_Next++];
        return true;
    }

    /// Reads the modifier names to the end of the line.
    bool Modifiers(unsigned int& modifiers)
    {
        // Runs to the end of the line, so modifiers have to come last and no call of End is needed
        // afterwards. The bits are combined with OR, so naming a modifier twice changes nothing,
        // and a line without any leaves the mask as it was.
        for (; !AtEnd(); ++m_Next)
        {
            const SWord& word = m_Words[m_Next];
            bool known = false;
            // Quoted words match no modifier, so they end up as unexpected words.
            for (const SModifierName& name : ModifierNames)
                if (!word.quoted && word.text == name.name)
                {
                    modifiers |= name.bit;
                    known = true;
                }
            if (!known)
                return Fail("unexpected " + QuoteText(word.text) +
                            " (modifiers are shift, control, option, command)");
        }
        return true;
    }

    // For steps without modifiers: a word left over is an error, so a mistyped line is not half
    // obeyed.
    bool End()
    {
        if (!AtEnd())
            return Fail("unexpected " + QuoteText(m_Words[m_Next].text));
        return true;
    }

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& message)
    {
        m_Error = message;
        return false;
    }

    // Passes over a word that was already looked at with Peek.
    void Skip() { ++m_Next; }

private:
    const std::vector<SWord>& m_Words;
    std::string& m_Error;
    // Word 0 is the command itself, which ReadStep has been given separately.
    std::size_t m_Next = 1;
};

// The forms are tried in a fixed order: quoted text, a named key, a function key, then one plain
// character. The still empty characters field tells each later form that no earlier one matched.
bool ReadKey(CLineReader& reader, SEditorStep& step)
{
    SWord key;
    if (!reader.Word("KEY", key))
        return false;
    // Quoted text is typed as it stands, so "up" in quotes types u and p, while up without quotes
    // is the arrow key. Modifiers after it are held for all of its characters.
    if (key.quoted)
    {
        if (key.text.empty())
            return reader.Fail("the text to type is empty");
        step.characters = key.text;
        return reader.Modifiers(step.modifiers);
    }
    for (const SNamedKey& named : NamedKeys)
        if (key.text == named.name)
            AppendUTF8(step.characters, named.character);
    // The length test leaves a lone f to be the letter. "f5" gives 5 and so 0xF704 + 4 = 0xF708;
    // "f13" is out of range, leaves the field empty and is reported below as an unknown key.
    if (step.characters.empty() && key.text.size() >= 2 && key.text.size() <= 3 && key.text[0] == 'f')
    {
        long number = 0;
        std::string unused;
        if (ParseBoundedInteger(key.text.c_str() + 1, 1, FunctionKeyCount, number, unused))
            AppendUTF8(step.characters, F1Character + static_cast<char32_t>(number - 1));
    }
    if (step.characters.empty())
    {
        // An unquoted word has at least one character, so reading the first is valid.
        const unsigned char first = static_cast<unsigned char>(key.text[0]);
        // The first byte of a UTF-8 character tells its length, so the word is one key exactly
        // when its size equals that length. An e with an acute accent starts with C3 and has two
        // bytes, which passes; "ab" starts with an ASCII byte, expects one and fails.
        const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (key.text.size() != length)
            return reader.Fail("unknown key " + QuoteText(key.text) + " (quote a text to type it)");
        step.characters = key.text;
    }
    return reader.Modifiers(step.modifiers);
}

// Sets the action first and then reads the fields in the order in which they stand on the line, so
// the first wrong word is the one reported. Each branch ends with Modifiers or End, or reads to
// the end as menu does, so no word is left unread.
bool ReadStep(const std::string& command, CLineReader& reader, SEditorStep& step)
{
    if (command == "click" || command == "double-click" || command == "right-click")
    {
        step.action = command == "click"          ? EEditorAction::Click
                      : command == "double-click" ? EEditorAction::DoubleClick
                                                  : EEditorAction::RightClick;
        return reader.Point(step.x, step.y) && reader.Modifiers(step.modifiers);
    }
    if (command == "drag")
    {
        step.action = EEditorAction::Drag;
        step.dragSteps = DefaultDragSteps;
        if (!reader.Point(step.x, step.y) || !reader.Number("X2", step.toX) || !reader.Number("Y2", step.toY))
            return false;
        // The count is optional and stands between the end point and the modifiers, as in "drag 0
        // 0 50 0 steps 5 shift". Any other word there is left for Modifiers to judge.
        if (!reader.AtEnd() && !reader.Peek().quoted && reader.Peek().text == "steps")
        {
            reader.Skip();
            long steps = 0;
            if (!reader.Integer("steps", 1, MaxDragSteps, steps))
                return false;
            step.dragSteps = static_cast<int>(steps);
        }
        return reader.Modifiers(step.modifiers);
    }
    if (command == "wheel")
    {
        step.action = EEditorAction::Wheel;
        return reader.Point(step.x, step.y) && reader.Number("LINES", step.wheelLines) &&
               reader.Modifiers(step.modifiers);
    }
    if (command == "key")
    {
        step.action = EEditorAction::Key;
        return ReadKey(reader, step);
    }
    if (command == "menu")
    {
        step.action = EEditorAction::Menu;
        // Checked before the loop, which would otherwise accept a menu line with no index and give
        // an empty path.
        if (reader.AtEnd())
            return reader.Fail("missing INDEX");
        while (!reader.AtEnd())
        {
            long index = 0;
            if (!reader.Integer("INDEX", 0, MaxMenuIndex, index))
                return false;
            step.menuPath.push_back(static_cast<int>(index));
        }
        return true;
    }
    if (command == "alert")
    {
        step.action = EEditorAction::Alert;
        long button = 0;
        if (!reader.Integer("BUTTON", 1, 3, button))
            return false;
        step.alertButton = static_cast<int>(button);
        return reader.End();
    }
    if (command == "file")
    {
        step.action = EEditorAction::File;
        SWord path;
        if (!reader.Word("PATH", path))
            return false;
        if (path.text.empty())
            return reader.Fail("the path is empty");
        // Only the unquoted word cancels; the step's path then stays empty.
        step.cancel = !path.quoted && path.text == "cancel";
        if (!step.cancel)
            step.path = path.text;
        return reader.End();
    }
    if (command == "midi")
    {
        step.action = EEditorAction::MIDI;
        long channel = 0;
        long controller = 0;
        long value = 0;
        if (!reader.Integer("CHANNEL", 1, MIDIChannels, channel) ||
            !reader.Integer("CONTROLLER", 0, MaxMIDIData, controller) ||
            !reader.Integer("VALUE", 0, MaxMIDIData, value))
            return false;
        // Stored as the script counts it, from 1; the player subtracts 1 when it builds the status
        // byte.
        step.midiChannel = static_cast<int>(channel);
        step.midiController = static_cast<int>(controller);
        step.midiValue = static_cast<int>(value);
        return reader.End();
    }
    if (command == "wait")
    {
        step.action = EEditorAction::Wait;
        SWord amount;
        if (!reader.Word("MS", amount))
            return false;
        // Fractions and 0 are accepted. A wait of 0 leaves the clock alone, but the player still
        // lets the editor settle once.
        if (!ParseNumber(amount.text.c_str(), step.milliseconds) || step.milliseconds < 0.0 ||
            step.milliseconds > MaxWaitMilliseconds)
            return reader.Fail("MS is no number of milliseconds from 0 to an hour: " + QuoteText(amount.text));
        return reader.End();
    }
    if (command == "snapshot")
    {
        step.action = EEditorAction::Snapshot;
        SWord path;
        if (!reader.Word("FILE", path))
            return false;
        if (path.text.empty())
            return reader.Fail("the file name is empty");
        step.path = path.text;
        return reader.End();
    }
    return reader.Fail("unknown step " + QuoteText(command));
}

} // namespace

// Stops at the first wrong line, since the steps of a script depend on each other. Lines are
// counted from 1, with blank and comment lines included, so the number agrees with a text editor.
bool ParseEditorScript(const std::string& text, std::vector<SEditorStep>& steps, std::string& error)
{
    std::vector<SEditorStep> read;
    std::size_t start = 0;
    // The comparison includes the size itself, so a text that ends in a line break gives one more
    // empty line, which is skipped. A last line without a break is read like the others.
    for (int line = 1; start <= text.size(); ++line)
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::vector<SWord> words;
        std::string detail;
        if (!SplitWords(text.substr(start, end - start), words, detail))
        {
            error = "line " + std::to_string(line) + ": " + detail;
            return false;
        }
        // Moved on before the test for an empty line; otherwise the continue below would read the
        // same line again without end.
        start = end + 1;
        if (words.empty())
            continue;
        SEditorStep step;
        step.line = line;
        // The reader writes its message into detail, which is local to this line and gets the line
        // number in front of it below.
        CLineReader reader(words, detail);
        if (words[0].quoted || !ReadStep(words[0].text, reader, step))
        {
            // ReadStep was not called for a quoted command word, so detail is still empty and is
            // filled here.
            if (words[0].quoted)
                detail = "unknown step " + QuoteText(words[0].text);
            error = "line " + std::to_string(line) + ": " + detail;
            return false;
        }
        read.push_back(std::move(step));
    }
    steps = std::move(read);
    return true;
}

const char* GetEditorScriptHelp()
{
    return ScriptHelp;
}

} // namespace ZQHost
