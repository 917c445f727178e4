/*
 * Checks that an address is traced back to the loaded image that holds it, using a C library
 * function, a function of this program and a stack variable. The expected program path comes from
 * realpath, so the lookup is never compared with its own answer. The last test follows ownership
 * of the path text through copy, assignment and move.
 */
#include "Orvex/Core/System/ModuleInfo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>

using Orvex::System::CModuleInfo;

namespace {

void FunctionInTheTestProgram()
{
}

/// The test program's path, found without the code under test.
std::string TestProgramPath()
{
    char* resolved = realpath(program_invocation_name, nullptr);
    // realpath returns null on failure, which becomes an empty string here. With a null second
    // argument it allocates the result with malloc, hence the free below.
    const std::string path = resolved != nullptr ? resolved : "";
    std::free(resolved);
    return path;
}

const void* AddressOf(void (*function)())
{
    return reinterpret_cast<const void*>(function);
}

} // namespace

TEST(ModuleInfoTests, NamesTheLibraryThatHoldsAnAddress)
{
    // getpid is taken because the sanitizer runtimes replace the string
    // functions with their own, which live in a library of theirs.
    pid_t (*libraryFunction)() = &getpid;
    const CModuleInfo module = CModuleInfo::GetModule(reinterpret_cast<const void*>(libraryFunction));
    const std::string path = module.GetPath();
    EXPECT_EQ(path.front(), '/') << path;
    EXPECT_NE(path.find("libc"), std::string::npos) << path;
    EXPECT_NE(module.GetBaseAddress(), nullptr);
    // The base is where the image starts, so a function inside the image lies at another address.
    EXPECT_NE(module.GetBaseAddress(), reinterpret_cast<void*>(libraryFunction));
    EXPECT_EQ(path.substr(path.rfind('/') + 1), module.GetFileName());
}

TEST(ModuleInfoTests, NamesTheProgramForItsOwnCode)
{
    const std::string program = TestProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_STREQ(CModuleInfo::GetModule(AddressOf(&FunctionInTheTestProgram)).GetPath(), program.c_str());
    // The framework is linked into the test program, so its own module is the program.
    const CModuleInfo own = CModuleInfo::GetModule();
    EXPECT_STREQ(own.GetPath(), program.c_str());
    // This compares pointers, not text: the file name has to point into the path's own buffer,
    // just past the last slash. For "/a/b" rfind gives 2 and the name starts at offset 3.
    EXPECT_EQ(own.GetFileName(), own.GetPath() + program.rfind('/') + 1);
}

TEST(ModuleInfoTests, AnAddressOutsideEveryImageFallsBackToTheProgram)
{
    int local = 0;
    const void* stackAddress = &local;
    const CModuleInfo module(stackAddress);
    EXPECT_STREQ(module.GetPath(), TestProgramPath().c_str());
    // With no image to take a base from, the queried address itself is reported.
    EXPECT_EQ(module.GetBaseAddress(), stackAddress);
}

TEST(ModuleInfoTests, CopiesOwnTheirPath)
{
    CModuleInfo original = CModuleInfo::GetModule();
    const CModuleInfo copy(original);
    EXPECT_STREQ(copy.GetPath(), original.GetPath());
    // The texts are equal but the buffers must differ, otherwise two objects would share one path.
    EXPECT_NE(copy.GetPath(), original.GetPath());

    CModuleInfo assigned = CModuleInfo::GetModule(AddressOf(&FunctionInTheTestProgram));
    assigned = copy;
    EXPECT_STREQ(assigned.GetPath(), copy.GetPath());
    EXPECT_EQ(assigned.GetBaseAddress(), copy.GetBaseAddress());

    const CModuleInfo moved(std::move(original));
    EXPECT_STREQ(moved.GetPath(), copy.GetPath());
    // A moved-from module still gives a readable empty string, not null.
    EXPECT_STREQ(original.GetPath(), "");
}
