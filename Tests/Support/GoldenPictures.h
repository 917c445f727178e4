#pragma once

#include <string>

/// Pictures compared with golden ones. A golden picture is a PNG file kept
/// under Tests/ and named relative to it, beside the tests that draw it
/// ("Common/Orvex/GUI/Core/Golden/dialog.png"). Each test program writes the
/// pictures it draws to a folder of its own, "Pictures/<program>" beside the
/// program in the build tree, under the golden pictures' relative names.
///
/// With the environment variable ORVEX_REWRITE_GOLDEN set to 1, a picture that
/// differs from its golden one (or has none) is copied over it and the test
/// passes: for a change of what is drawn that is meant. Without it, it fails.
namespace Orvex::Tests {

/// Where this program writes the picture it compares with the golden picture
/// `goldenName`; the folders on the way exist. Thread: any.
std::string ActualPicturePath(const std::string& goldenName);

/// Compares the PNG file `actualPath` with the golden picture `goldenName`:
/// the same size, and no blue, green or red value of any pixel more than
/// `channelTolerance` apart (the pictures compared are opaque). A failure
/// names the golden file and the drawing, kept at ActualPicturePath when it
/// was written elsewhere, so that a meant change can be copied over the golden
/// one. Thread: the test's.
void ExpectLooksLikeGolden(const std::string& actualPath, const std::string& goldenName, int channelTolerance);

} // namespace Orvex::Tests
