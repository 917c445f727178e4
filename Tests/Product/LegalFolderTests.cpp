// The "Legal" folder beside the built module names a notice for every shared
// library the module loads, so that a new dependency cannot ship without its
// licence.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path LegalFolder = fs::path(ZURORAVO_QUILLON_MODULE_PATH).parent_path() / "ZuroravoQuillon data" / "Legal";

/// The libraries the dynamic loader maps with the module, by file name,
/// leaving out the kernel's virtual library (no file), our own desktop
/// services and the sanitizer runtimes of the test builds, which a release
/// build does not load.
std::set<std::string> GetLoadedLibraries(std::string& output)
{
    std::set<std::string> libraries;
    const std::string command = "ldd '" + std::string(ZURORAVO_QUILLON_MODULE_PATH) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return libraries;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);

    const std::regex line(R"(^\s*(\S+)(?: => (\S+))? \(0x[0-9a-f]+\)\s*$)");
    const std::regex ours(R"(^lib(orvex_|[atul]san\.|ubsan\.))");
    std::istringstream lines(output);
    std::string text;
    while (std::getline(lines, text))
    {
        std::smatch match;
        if (!std::regex_match(text, match, line))
            continue;
        const std::string path = match[2].matched ? match[2].str() : match[1].str();
        if (path.empty() || path[0] != '/')
            continue;
        const std::string name = fs::path(match[1].str()).filename().string();
        if (!std::regex_search(name, ours))
            libraries.insert(name);
    }
    return libraries;
}

/// The index's rows: the first word of each line, then the notice it names.
std::map<std::string, std::string> ReadIndex()
{
    std::map<std::string, std::string> notices;
    std::ifstream index(LegalFolder / "Libraries.txt");
    std::string text;
    while (std::getline(index, text))
    {
        std::istringstream words(text);
        std::string library;
        std::string notice;
        if (words >> library >> notice && notice.size() > 4 && notice.compare(notice.size() - 4, 4, ".txt") == 0)
            notices[library] = notice;
    }
    return notices;
}

bool IsReadableText(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0;
}

TEST(LegalFolder, NamesANoticeForEveryLoadedLibrary)
{
    std::string lddOutput;
    const std::set<std::string> libraries = GetLoadedLibraries(lddOutput);
    ASSERT_GT(libraries.count("libc.so.6"), 0u) << "ldd did not list the module's libraries:\n" << lddOutput;
    const std::map<std::string, std::string> notices = ReadIndex();
    for (const std::string& library : libraries)
    {
        const auto row = notices.find(library);
        ASSERT_NE(row, notices.end()) << library << " is missing in Legal/Libraries.txt";
        EXPECT_TRUE(IsReadableText(LegalFolder / "Libraries" / row->second)) << row->second;
    }
    ASSERT_GT(notices.count("DejaVu"), 0u);
    EXPECT_TRUE(IsReadableText(LegalFolder / "Libraries" / notices.at("DejaVu")));
}

TEST(LegalFolder, HoldsTheCommonLicencesTheNoticesReferTo)
{
    const std::regex reference(R"(/usr/share/common-licenses/([A-Za-z0-9+_.-]*[A-Za-z0-9+_-]))");
    std::set<std::string> referred;
    for (const auto& entry : fs::directory_iterator(LegalFolder / "Libraries"))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), reference); match != std::sregex_iterator();
             ++match)
            referred.insert((*match)[1].str());
    }
    EXPECT_GT(referred.count("LGPL-2.1"), 0u);
    for (const std::string& licence : referred)
        EXPECT_TRUE(IsReadableText(LegalFolder / "Libraries" / "common-licenses" / licence)) << licence;
}

} // namespace
