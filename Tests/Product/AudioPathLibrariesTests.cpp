// The plug-in as a host that only renders meets it, in a process of its own
// (Product/AudioPathProbe): loading the module, making an instance and
// rendering map none of the system libraries under the desktop layer; the
// first view maps them.

#include "Product/ModuleCopy.h"
#include "Support/ProgramOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvex::Tests::CModuleCopy;
using Orvex::Tests::RunForOutput;

TEST(AudioPathLibrariesTests, RenderingMapsNoDesktopLibraryAndTheFirstViewMapsThem)
{
    const CModuleCopy copy;
    int status = -1;
    EXPECT_EQ(RunForOutput({AUDIO_PATH_PROBE, copy.GetPath()}, status), "");
    EXPECT_EQ(status, 0);

    const std::string withView = RunForOutput({AUDIO_PATH_PROBE, copy.GetPath(), "--open-view"}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(withView.find("libcairo.so.2\n"), std::string::npos) << withView;
}

} // namespace
