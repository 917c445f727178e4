// What zqhost does with what a user gives it and what it tells them: control
// values set as a host sets them, mono files, clipping, meters, samples that
// are no numbers, messages about names and files, and a skin's report.

#include "Support/Tools/ZQHostRun.h"

#include <cstring>

namespace {

using namespace ZQHostTests;

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every text the control itself takes works; a stepped control lands on its
// step; a number beyond the range is taken to its end with a warning. The
// state each run ends in shows what the controls were given.
TEST_F(ZQHostTest, SetGivesControlsTheirValuesAsAHostDoes)
{
    const SRun typed = Run({"process", "in.wav", "typed.wav", "--chunk-out", "typed.chunk", "--set",
                            "Low Cut (M)=cut", "--set", "Low Active (M)=0.7", "--set", "High Freq (M)=50000",
                            "--set", "Gain 1 (M)=3.5 dB", "--set", "Bypass=Off"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    const SRun plain =
        Run({"process", "in.wav", "plain.wav", "--chunk-out", "plain.chunk", "--set", "Low Cut (M)=1", "--set",
             "Low Active (M)=On", "--set", "High Freq (M)=20000", "--set", "Gain 1 (M)=3.5", "--set", "Bypass=0"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(ReadText(File("typed.chunk")), ReadText(File("plain.chunk")));
    EXPECT_NE(typed.err.find("warning: \"High Freq (M)\" runs from 200 to 20000: \"50000\" was set as 20000"),
              std::string::npos)
        << typed.err;
    EXPECT_EQ(Count(typed.err, "warning"), 1u) << typed.err;
    EXPECT_EQ(plain.err.find("warning"), std::string::npos) << plain.err;
}

// A mono file feeds both inputs: the mid carries it, the side stays silent,
// so whatever the mid's settings the two output channels are alike.
TEST_F(ZQHostTest, AMonoFileFeedsBothInputs)
{
    ASSERT_TRUE(WriteSound(File("mono.wav"), Sine(1, 4410), SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const SRun run = Run({"process", "mono.wav", "out.wav", "--set", "Pre (M)=-6", "--set", "Gain 1 (S)=12"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SSound output = ReadSound(File("out.wav"));
    ASSERT_EQ(output.channels, 2);
    double largest = 0.0;
    double difference = 0.0;
    for (long frame = 0; frame < output.Frames(); ++frame)
    {
        largest = std::max(largest, std::fabs(static_cast<double>(output.samples[2 * frame])));
        difference = std::max(difference, std::fabs(static_cast<double>(output.samples[2 * frame]) -
                                                    static_cast<double>(output.samples[2 * frame + 1])));
    }
    EXPECT_GT(largest, 0.1);
    EXPECT_LT(difference, 1e-6);
}

// 12 dB more into a 24-bit file: the clipped samples are counted, and the
// meters' summary shows the clip light and each meter's range.
TEST_F(ZQHostTest, ClippingIsCountedAndTheMetersSummarised)
{
    const SRun run = Run({"process", "in.wav", "loud.wav", "--set", "Pre (M)=12", "--meters"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t warning = run.err.find("warning: ");
    ASSERT_NE(warning, std::string::npos) << run.err;
    const long long clipped = std::atoll(run.err.c_str() + warning + std::strlen("warning: "));
    EXPECT_GT(clipped, 0) << run.err;
    EXPECT_NE(run.err.find("output samples", warning), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("were clipped in \"loud.wav\""), std::string::npos) << run.err;

    const std::size_t summary = run.out.find("meters over the whole file:\n");
    ASSERT_NE(summary, std::string::npos) << run.out;
    const std::string tail = run.out.substr(summary);
    for (const char* line :
         {"  OUT:Peak (M)             highest 0.00 dB, lowest ", "  OUT:Clip (M)             on 1 time\n",
          "  OUT:Clip (S)             on 0 times\n", "  OUT:Compression (M)      highest "})
        EXPECT_NE(tail.find(line), std::string::npos) << line << "\n" << tail;
}

// The advice on clipping fits the run. With the "Limiter" off it offers the
// limiter; with it on all along it says why samples got past it: it keeps mid
// and side within full scale, and left and right, made of both, can still
// pass it. A controller linked to the limiter may switch it during the run,
// either way; the limiter was not on all along then.
TEST_F(ZQHostTest, TheClippingAdviceFitsTheLimiter)
{
    // "Flat" with controller 21 on MIDI channel 1 linked to the "Limiter",
    // whose setting comes after those of "Bypass" and "Center".
    ASSERT_EQ(Run({"process", "in.wav", "flat.wav", "--factory", "Flat", "--chunk-out", "flat.chunk"}).status, 0);
    std::string preset = ChunkStateText(File("flat.chunk"));
    const std::string useGlobal = "<MIDIInputDefault>1</MIDIInputDefault>";
    const std::size_t at = preset.find(useGlobal);
    ASSERT_NE(at, std::string::npos) << preset;
    preset.replace(at, useGlobal.size(),
                   "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>3</settingCount>"
                   "<setting2><channel>1</channel><number>21</number><enabled>1</enabled></setting2>"
                   "</MIDIInputSettings>");
    WriteText(File("linked.preset"), preset);

    const std::string offered = "; lower the level (\"Pre\", \"Post\") or turn on the \"Limiter\"\n";
    const std::string explained =
        "; the \"Limiter\" keeps mid and side, not left and right, within full scale: lower the level "
        "(\"Pre\", \"Post\")\n";
    struct SCase
    {
        const char* limiter;
        std::vector<std::string> options;
        const std::string& advice;
    };
    const SCase cases[] = {
        {"off", {"--set", "Limiter=Off"}, offered},
        {"on", {"--set", "Limiter=On"}, explained},
        {"on, then off", {"--set", "Limiter=On", "--midi", "0.25:0xB0:21:0"}, offered},
        {"off, then on", {"--set", "Limiter=Off", "--midi", "0.25:0xB0:21:127"}, offered},
    };
    for (const SCase& run : cases)
    {
        std::vector<std::string> arguments = {"process",       "in.wav", "loud.wav",   "--preset",
                                              "linked.preset", "--set",  "Pre (M)=+20"};
        arguments.insert(arguments.end(), run.options.begin(), run.options.end());
        const SRun clipped = Run(arguments);
        ASSERT_EQ(clipped.status, 0) << clipped.err;
        EXPECT_NE(clipped.err.find("were clipped in \"loud.wav\"" + run.advice), std::string::npos)
            << "Limiter " << run.limiter << ": " << clipped.err;
    }
}

// A sample that is no number reaches the plug-in as silence: it cannot spoil
// what follows it, and the user is told how many there were.
TEST_F(ZQHostTest, InputSamplesThatAreNoNumbersAreCountedAndSilenced)
{
    SSound input = Sine(2, 4410);
    input.samples[1000] = std::numeric_limits<float>::quiet_NaN();
    input.samples[2001] = std::numeric_limits<float>::infinity();
    input.samples[3000] = -std::numeric_limits<float>::infinity();
    ASSERT_TRUE(WriteSound(File("bad.wav"), input, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const SRun run =
        Run({"process", "bad.wav", "out.wav", "--set", "Band 1 Active (M)=On", "--set", "Gain 1 (M)=6"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: 3 input samples of \"bad.wav\" were not finite numbers"), std::string::npos)
        << run.err;
    const SSound output = ReadSound(File("out.wav"));
    ASSERT_EQ(output.Frames(), 4410);
    EXPECT_TRUE(std::all_of(output.samples.begin(), output.samples.end(), [](float s) { return std::isfinite(s); }));
}

// Messages name what the user gave: OUT rather than a temporary file, a sample
// rate of 0 as such, and bytes that would steer the terminal escaped.
TEST_F(ZQHostTest, MessagesNameWhatTheUserGave)
{
    ASSERT_TRUE(WriteSound(File("gsm.wav"), Sine(1, 4410), SF_FORMAT_WAV | SF_FORMAT_GSM610));
    const SRun stereoGsm = Run({"process", "gsm.wav", "out.wav"});
    EXPECT_EQ(stereoGsm.status, 1);
    EXPECT_NE(stereoGsm.err.find("cannot write \"out.wav\": its format does not take 2 channels"), std::string::npos)
        << stereoGsm.err;

    std::string header = ReadText(File("in.wav"));
    header.replace(24, 4, std::string(4, '\0'));
    WriteText(File("no-rate.wav"), header);
    const SRun noRate = Run({"process", "no-rate.wav", "out.wav"});
    EXPECT_EQ(noRate.status, 1);
    EXPECT_NE(noRate.err.find("\"no-rate.wav\" gives a sample rate of 0 Hz"), std::string::npos) << noRate.err;

    const SRun escaped = Run({"process", "in\x1b]0;owned\x07\n.wav", "out.wav"});
    EXPECT_EQ(escaped.status, 1);
    EXPECT_NE(escaped.err.find("\"in\\x1b]0;owned\\x07\\n.wav\""), std::string::npos) << escaped.err;
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"gsm.wav", "in.wav", "no-rate.wav", "stderr.txt", "stdout.txt"}));
}

// A skin whose loop makes a different error at each of its 3,000 passes is
// refused as any skin with an error is, and its report is a screenful: the
// first errors, then how many more there were.
TEST_F(ZQHostTest, AReportOfThousandsOfErrorsIsAScreenful)
{
    WriteSkinAndPreset(R"(<SKIN><REPEAT count="3000"><PARAM_TEXT param_id="gone$index$"/></REPEAT></SKIN>)");
    const SRun run = Run({"editor", "--preset", "skin.preset", "--snapshot", "shown.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string report = "zqhost editor: Skin Parsing Error: There were errors while parsing the skin:\n";
    for (int pass = 0; pass < 20; ++pass)
        report += "  - error: gone" + std::to_string(pass) + ": Unknown identifier (object does not exist).\n";
    // The passes' errors and the parse's own.
    report += "  ... and 2,981 more errors\n"
              "zqhost editor: Error: Could not load skin. Please choose a valid skin file.\n"
              "zqhost editor: Information: Loading global skin.\n";
    EXPECT_EQ(Count(run.err, report), 1u) << run.err.substr(0, 4096);
}

} // namespace
