// Input samples that are not finite numbers reach the plug-in exactly as
// silence would, in every layout the host deinterleaves, wherever they fall
// in a block or in a file transfer.

#include "Support/Tools/ZQHostRun.h"

namespace {

using namespace ZQHostTests;

TEST_F(ZQHostTest, NonFiniteInputSamplesRenderAsSilenceInEveryLayout)
{
    constexpr long Frames = 9000;
    // A block's first and last frame, and a file transfer's last and the next
    // one's first (transfers of 8177 frames in blocks of 37).
    const long frames[] = {0, 36, 37, 8176, 8177, Frames - 1};
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::quiet_NaN()};
    for (const int channels : {1, 2})
    {
        SSound silenced = Sine(channels, Frames);
        SSound spoiled = silenced;
        long count = 0;
        for (const long frame : frames)
        {
            const std::size_t at = static_cast<std::size_t>(frame * channels + (frame % channels));
            silenced.samples[at] = 0.0f;
            spoiled.samples[at] = values[count++ % std::size(values)];
        }
        ASSERT_TRUE(WriteSound(File("silenced.wav"), silenced, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        ASSERT_TRUE(WriteSound(File("spoiled.wav"), spoiled, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        const std::vector<std::string> settings = {
            "--block", "37", "--set", "Band 1 Active (M)=On", "--set", "Band 1 Active (S)=On"};
        std::vector<std::string> fromSilenced = {"process", "silenced.wav", "silenced-out.wav"};
        std::vector<std::string> fromSpoiled = {"process", "spoiled.wav", "spoiled-out.wav"};
        fromSilenced.insert(fromSilenced.end(), settings.begin(), settings.end());
        fromSpoiled.insert(fromSpoiled.end(), settings.begin(), settings.end());

        const SRun expected = Run(fromSilenced);
        const SRun run = Run(fromSpoiled);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("warning: " + std::to_string(count) +
                               " input samples of \"spoiled.wav\" were not "
                               "finite numbers"),
                  std::string::npos)
            << channels << " channels: " << run.err;
        EXPECT_EQ(ReadSound(File("spoiled-out.wav")).samples, ReadSound(File("silenced-out.wav")).samples)
            << channels << " channels";
        EXPECT_EQ(expected.status, 0) << expected.err;
    }
}

} // namespace
