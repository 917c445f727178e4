// What replacing a file does when the path is no regular file: a device or a
// FIFO takes the text where it is, and every failure leaves the reason in
// errno for the message the user reads.

#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace Orvex::Serialization {
namespace {

using Tests::CTemporaryFolder;

TEST(XmlDataObjectReplace, ADeviceIsWrittenInPlaceAndAFolderOrReaderlessFIFOFailsAtOnceWithTheReason)
{
    const CTemporaryFolder folder;
    const std::string fifo = folder.Join("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct SCase
    {
        std::string path;
        bool written;
        int reason;
    };
    for (const SCase& replaceCase : {SCase{"/dev/null", true, 0}, SCase{"/dev/full", false, ENOSPC},
                                     SCase{folder.GetPath(), false, EISDIR}, SCase{fifo, false, ENXIO}})
    {
        SCOPED_TRACE(replaceCase.path);
        CXmlDataObject document("Preset", CXmlDataObject::ElementPerKey);
        document.Write("version", 1);
        errno = 0;
        EXPECT_EQ(document.ReplaceFile(replaceCase.path.c_str()), replaceCase.written);
        if (!replaceCase.written)
        {
            EXPECT_EQ(errno, replaceCase.reason);
        }
    }
    struct stat status = {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device stays";
    ASSERT_EQ(stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO stays";
}

} // namespace
} // namespace Orvex::Serialization
