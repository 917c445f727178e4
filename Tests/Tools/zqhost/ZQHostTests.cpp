// Runs the built zqhost as a user does, on small generated sound files, and
// checks its output, its files and its exit status.

#include "Support/Tools/ZQHostRun.h"

#include "Support/TestFiles.h"

#include <cstring>
#include <sstream>

namespace {

using namespace ZQHostTests;

/// The blank-separated fields of the line of `text` that starts with `start`.
std::vector<std::string> FieldsOfLine(const std::string& text, const std::string& start)
{
    std::vector<std::string> fields;
    const std::size_t begin = text.find("\n" + start);
    if (begin == std::string::npos)
        return fields;
    std::istringstream line(text.substr(begin + 1, text.find('\n', begin + 1) - begin - 1));
    for (std::string field; line >> field;)
        fields.push_back(field);
    return fields;
}

/// The words of a command line as a shell splits it: blanks between words,
/// double quotes around a word with blanks, "#" to the end a comment.
std::vector<std::string> ShellWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line)
    {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '#'))
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            if (c == '#')
                return words;
            continue;
        }
        else
            word += c;
        inWord = true;
    }
    if (inWord)
        words.push_back(word);
    return words;
}

TEST_F(ZQHostTest, InfoListsNamesIdentifiersStemFormatsAndEveryControl)
{
    const SRun run = Run({"info"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* expected :
         {"\"Velmora's Zuroravo Quillon\"", "\"VLZuroravoQuilln\"", "\"VLZrvQln\"",
          "\"Velmora Audio\" (\"VLM\"), id 'vlmx'",
          "product 'vk02', input stereo (stem format 1), output stereo (stem format 1)",
          "'vlmx' \"Velmora Audio Plugin State\"", "Controls (73;", "0 \"Flat\"", "ZuroravoQuillon data\"",
          "ZuroravoQuillon data/Presets/factory.presets\"", "/Velmora Audio/ZuroravoQuillon/global.pref\"",
          "MIDI maps, automation output, output refresh rate",
          "host value: the default as the host stores it, a 32-bit integer"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    // Number, name, unit ("-" for none), minimum, maximum and default as
    // texts, the default as the host stores it, steps, identifier. Comp-Dist runs from 0 to 100 with 30 by
    // default: floor((2^32 - 1) x 0.3 - 2^31 + 0.5) = -858993459.
    const std::vector<std::string> bypass = {"1",   "Bypass",      "-", "Off",    "On",
                                             "Off", "-2147483648", "2", "'bypa'", "bypass"};
    EXPECT_EQ(FieldsOfLine(run.out, "   1  "), bypass);
    const std::vector<std::string> compDist = {"6", "Comp-Dist", "%", "0", "100", "30", "-858993459", "cont.", "6"};
    EXPECT_EQ(FieldsOfLine(run.out, "   6  "), compDist);
    // The outputs follow the 67 inputs.
    const std::vector<std::string> firstOutput = FieldsOfLine(run.out, "  68  ");
    ASSERT_GE(firstOutput.size(), 2u);
    EXPECT_EQ(firstOutput[1], "OUT:Compression");
    const std::vector<std::string> lowFrequency = FieldsOfLine(run.out, "  10  ");
    ASSERT_GE(lowFrequency.size(), 5u);
    EXPECT_EQ(lowFrequency[4], "Hz") << "the unit of Low Freq (M)";
}

TEST_F(ZQHostTest, ProcessSetsControlsByHostNameAndPrintsMeters)
{
    const SRun plain = Run({"process", "in.wav", "plain.wav"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const SRun quieter = Run({"process", "in.wav", "quieter.wav", "--set", "Pre (M)=-12", "--set", "Pre (S)=-12",
                              "--block", "300", "--meters"});
    ASSERT_EQ(quieter.status, 0) << quieter.err;

    const SSound input = ReadSound(File("in.wav"));
    const SSound flat = ReadSound(File("plain.wav"));
    const SSound lowered = ReadSound(File("quieter.wav"));
    ASSERT_EQ(flat.channels, 2);
    EXPECT_EQ(flat.Frames(), input.Frames());
    EXPECT_EQ(lowered.Frames(), input.Frames());
    // -12 dB on mid and side is -12 dB on left and right: a factor of 0.251.
    const double ratio = RootMeanSquare(lowered, SettledFrame) / RootMeanSquare(flat, SettledFrame);
    EXPECT_NEAR(ratio, std::pow(10.0, -12.0 / 20.0), 0.01);
    EXPECT_NE(quieter.out.find("meters at "), std::string::npos) << quieter.out;
    EXPECT_NE(quieter.out.find(" OUT:"), std::string::npos) << quieter.out;
    EXPECT_NE(quieter.out.find("Wrote \"quieter.wav\""), std::string::npos) << quieter.out;
}

// The README's first "process" example, run as a reader copies it, sounds
// different from its preset alone: a setting there that changes nothing
// would teach a newcomer that "--set" does nothing.
TEST_F(ZQHostTest, TheReadmesFirstProcessExampleChangesThePresetsSound)
{
    const std::string readme = Orvex::Tests::ReadFileBytes(Orvex::Tests::TestFilePath("../README.md"));
    const std::string indent = "\n    ";
    const std::size_t at = readme.find(indent + "zqhost process ");
    ASSERT_NE(at, std::string::npos) << "the README's example moved";
    const std::size_t begin = at + indent.size();
    std::vector<std::string> example = ShellWords(readme.substr(begin, readme.find('\n', begin) - begin));
    ASSERT_GE(example.size(), 4u);
    ASSERT_EQ(example[2], "in.wav");
    ASSERT_EQ(example[3], "out.wav");
    example.erase(example.begin());
    const SRun run = Run(example);
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> alone = {"process", "in.wav", "alone.wav"};
    for (std::size_t word = 3; word < example.size(); ++word)
        if (example[word] == "--set")
            ++word;
        else
            alone.push_back(example[word]);
    ASSERT_LT(alone.size(), example.size()) << "the example sets no control";
    const SRun presetAlone = Run(alone);
    ASSERT_EQ(presetAlone.status, 0) << presetAlone.err;
    // A hundredth of full scale: far above the 24-bit file's step.
    EXPECT_GT(LargestDifference(ReadSound(File("out.wav")), ReadSound(File("alone.wav"))), 0.01);
}

TEST_F(ZQHostTest, ChunkSavedThenRestoredGivesTheSameOutput)
{
    const SRun saved = Run({"process", "in.wav", "first.wav", "--set", "Gain 2 (M)=9", "--set", "Center=40",
                            "--chunk-out", "state.chunk"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const SRun restored =
        Run({"process", "in.wav", "second.wav", "--chunk-in", "state.chunk", "--edits-log", "edits.txt"});
    ASSERT_EQ(restored.status, 0) << restored.err;

    EXPECT_EQ(ReadText(File("first.wav")), ReadText(File("second.wav")));
    EXPECT_NE(ReadText(File("first.wav")), ReadText(File("in.wav")));
    // The record as the host SDK hands it over: its size field is its length,
    // the state's text ends with a zero.
    const std::string chunk = ReadText(File("state.chunk"));
    ASSERT_GT(chunk.size(), 57u);
    std::int32_t size = 0;
    std::memcpy(&size, chunk.data(), sizeof size);
    EXPECT_EQ(static_cast<std::size_t>(size), chunk.size());
    EXPECT_EQ(chunk.back(), '\0');
    // Restoring set the two controls through the plug-in's own edits.
    const std::string edits = ReadText(File("edits.txt"));
    EXPECT_NE(edits.find("0.000000\ttouch\t"), std::string::npos) << edits;
    EXPECT_NE(edits.find("\tset\t"), std::string::npos) << edits;
    EXPECT_NE(edits.find("\tGain 2 (M)\t"), std::string::npos) << edits;
    EXPECT_NE(edits.find("\tCenter\t"), std::string::npos) << edits;

    // The same state as a preset file in other words: indented, "30.0" for
    // "30". It restores also onto an instance that holds that state already,
    // where nothing changes.
    std::string text = chunk.substr(56, chunk.size() - 57);
    for (std::size_t at = 0; (at = text.find("><", at)) != std::string::npos; at += 3)
        text.replace(at, 2, ">\n  <");
    const std::size_t thirty = text.find(">30<");
    ASSERT_NE(thirty, std::string::npos) << text;
    text.replace(thirty, 4, ">30.0<");
    WriteText(File("indented.preset"), text);
    const SRun again =
        Run({"process", "in.wav", "third.wav", "--chunk-in", "state.chunk", "--preset", "indented.preset"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadText(File("third.wav")), ReadText(File("first.wav")));
}

// The file is streamed block by block: a file 40 times as long (10 MiB of
// float samples) costs the host no more memory.
TEST_F(ZQHostTest, ProcessingStreamsTheFile)
{
    ASSERT_EQ(Run({"generate", "long.wav", "--seconds", "20"}).status, 0);
    const SRun shortRun = Run({"process", "in.wav", "short-out.wav"});
    const SRun longRun = Run({"process", "long.wav", "long-out.wav"});
    ASSERT_EQ(shortRun.status, 0) << shortRun.err;
    ASSERT_EQ(longRun.status, 0) << longRun.err;
    EXPECT_EQ(ReadSound(File("long-out.wav")).Frames(), 20 * 44100);
    EXPECT_LT(longRun.peakKiB - shortRun.peakKiB, 4 * 1024);
    // At its defaults the plug-in gives every sample back (within the 24-bit
    // file's step): the file comes through whole and in order, also in blocks
    // that do not divide the host's file transfers.
    const SRun oddBlocks = Run({"process", "long.wav", "odd-out.wav", "--block", "300"});
    ASSERT_EQ(oddBlocks.status, 0) << oddBlocks.err;
    const SSound input = ReadSound(File("long.wav"));
    EXPECT_LT(LargestDifference(ReadSound(File("long-out.wav")), input), 1e-6);
    EXPECT_LT(LargestDifference(ReadSound(File("odd-out.wav")), input), 1e-6);
}

TEST_F(ZQHostTest, FailuresExitWithAReasonAndLeaveTheOutputAlone)
{
    WriteText(File("garbage.chunk"), "this is no chunk record, just some text that is long enough");
    WriteText(File("broken.preset"), std::string(56, 'x'));
    struct SCase
    {
        std::vector<std::string> options;
        const char* reason;
    };
    const SCase cases[] = {
        {{"--set", "No Such Control=1"}, "no control named \"No Such Control\""},
        {{"--set", "Pre (M)=loud"}, "value \"loud\" for \"Pre (M)\" is not a number from -40.0 to +40.0 dB"},
        {{"--set", "Gain 1 (M)=3 Hz"}, "is not a number from -40.0 to +40.0 dB"},
        {{"--set", "Low Cut (M)=Loud"}, "is not one of its texts (Shelf, Cut) or a number"},
        {{"--set", "OUT:Peak (M)=1"}, "is an output"},
        {{"--chunk-in", "garbage.chunk"}, "garbage.chunk"},
        {{"--chunk-in", "missing.chunk"}, "missing.chunk"},
        {{"--preset", "broken.preset"}, "does not restore"},
        {{"--factory", "No Such Preset"}, "no preset named"},
    };
    for (const SCase& failure : cases)
    {
        WriteText(File("out.wav"), "old");
        std::vector<std::string> arguments = {"process", "in.wav", "out.wav"};
        arguments.insert(arguments.end(), failure.options.begin(), failure.options.end());
        const SRun run = Run(arguments);
        EXPECT_EQ(run.status, 1) << failure.reason;
        EXPECT_NE(run.err.find(failure.reason), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(File("out.wav")), "old") << failure.reason;
    }
    const SRun missing = Run({"process", "missing.wav", "fresh.wav"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.wav"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(File("fresh.wav")));
    // Nothing is left beside the output either.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
        EXPECT_EQ(entry.path().filename().string().find("out.wav."), std::string::npos) << entry.path();
}

TEST_F(ZQHostTest, MIDIMessagesAreReadWhole)
{
    for (const char* wrong : {"1:0xB0:7", "1:0xB0:7:100:5", "x:0xB0:7:100", "-1:0xB0:7:100", "1:0x70:7:100",
                              "1:0xF8:0:0", "1:0xB0:128:0", "1:0xB0:7:1e2", "1:B0:7:100", "1::7:100"})
    {
        const SRun run = Run({"process", "in.wav", "out.wav", "--midi", wrong});
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_NE(run.err.find("MIDI"), std::string::npos) << wrong << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(File("out.wav")));

    const SRun run = Run({"process", "in.wav", "out.wav", "--midi", "0.1:0xB0:7:100", "--midi", "0:176:1:0",
                          "--midi", "0.25:0xC3:5:0", "--midi", "9.5:0xB0:7:1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("1 MIDI messages lie after the end"), std::string::npos) << run.err;
}

/// The lines of `text`.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

/// Whether `lines` hold `start` followed by the name of a check.
bool HasLine(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

// At the lowest strictness every check runs briefly: one line each, "ok" or
// "FAIL" with the case, then the count, and a failure fails the run.
TEST_F(ZQHostTest, ValidateChecksThePluginAndCountsItsChecks)
{
    const SRun run = Run({"validate", "--strictness", "1"});
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 22u) << run.out << run.err;
    for (std::size_t index = 0; index + 1 < lines.size(); ++index)
        EXPECT_EQ(lines[index].compare(0, 6, "ok    "), 0) << lines[index];
    EXPECT_EQ(lines.back(), "21 passed, 0 failed");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* check : {"processing: every output sample finite and not subnormal",
                              "processing: no heap call in the render",
                              "processing: no lock wait in the render",
                              "automation: ",
                              "state: random states",
                              "state: factory presets",
                              "parameters: value to text to value",
                              "parameters: every value text is printable",
                              "host: render before the sample rate",
                              "host: blocks of 0 frames",
                              "host: missing input channels",
                              "host: sample-rate changes",
                              "host: non-finite and huge input samples",
                              "host: an instance destroyed",
                              "host: 64 instances",
                              "latency: reported equals an impulse's delay, oversampling off",
                              "latency: reported equals an impulse's delay, oversampling on",
                              "editor: opened and closed 3 times while it renders, output bit-identical",
                              "editor: no heap call or lock wait in the render meanwhile",
                              "editor: open on two instances at once",
                              "editor: builds its skin from the installed data folder without an error"})
        EXPECT_TRUE(HasLine(lines, std::string("ok    ") + check)) << check << "\n" << run.out;
}

// A module whose render allocates, locks a mutex and writes a sample that is
// not a number fails those checks, naming the first case, and the run fails.
TEST_F(ZQHostTest, ValidateReportsTheFaultsOfAFaultyModule)
{
    const SRun run = Run({"validate", "--strictness", "1", "--plugin", ZQHOST_FAULTY_MODULE});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    for (const char* failure :
         {"FAIL  processing: every output sample finite and not subnormal: 44100 Hz, blocks of 1, silence, frame 0: "
          "output channel 1, frame 0 is not finite",
          "FAIL  processing: no heap call in the render: 44100 Hz, blocks of 1, silence, frame 0: 2 heap calls",
          "FAIL  processing: no lock wait in the render: 44100 Hz, blocks of 1, silence, frame 0: 1 lock waits"})
        EXPECT_TRUE(HasLine(lines, failure)) << failure << "\n" << run.out;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" failed"), std::string::npos);
    EXPECT_EQ(lines.back().find(" 0 failed"), std::string::npos) << lines.back();

    EXPECT_EQ(Run({"validate", "--strictness", "11"}).status, 2);
    EXPECT_EQ(Run({"validate", "extra"}).status, 2);
    const SRun help = Run({"validate", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--strictness", "--plugin"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST_F(ZQHostTest, HelpDescribesTheCommandsAndOptions)
{
    const SRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"info", "process", "generate", "validate", "editor"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    const SRun processHelp = Run({"process", "--help"});
    EXPECT_EQ(processHelp.status, 0);
    for (const char* option : {"--preset", "--factory", "--set", "--chunk-in", "--chunk-out", "--block", "--midi",
                               "--meters", "--edits-log", "--plugin"})
        EXPECT_NE(processHelp.out.find(option), std::string::npos) << option;
    EXPECT_NE(processHelp.out.find("A mono IN feeds\nboth inputs of the plug-in"), std::string::npos)
        << processHelp.out;
    EXPECT_EQ(Run({"process", "in.wav"}).status, 2);
    EXPECT_EQ(Run({"frobnicate"}).status, 2);
}

} // namespace
