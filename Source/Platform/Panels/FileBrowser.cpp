/*
 * Keeps a current folder and its sorted listing, and turns a typed or picked name into a full path
 * or a message. The constructor and Enter set m_Folder and then call Read, which rebuilds
 * m_Entries, so the two always belong together. Choose changes nothing: it asks the file system
 * afresh and does not rely on the listing.
 */
#include "Platform/Panels/FileBrowser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Platform::Panels {

namespace fs = std::filesystem;

namespace {

constexpr const char* UpEntry = "..";

std::string Lowered(std::string text)
{
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
    // outside ASCII can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ByNameIgnoringCase(const std::string& a, const std::string& b)
{
    const std::string lowA = Lowered(a);
    const std::string lowB = Lowered(b);
    // Names that differ only in case fall back to the exact comparison, so "A" comes before "a"
    // whatever order the file system gives.
    return lowA != lowB ? lowA < lowB : a < b;
}

// Absolute and without "." or ".." steps or a trailing "/"; the working
// folder for an empty text.
std::string Normalized(const std::string& folder)
{
    std::error_code error;
    fs::path path = folder.empty() ? fs::current_path(error) : fs::absolute(folder, error);
    if (error || path.empty())
        path = "/";
    // Works on the text alone and follows no links: "/a/./b/../c/" becomes "/a/c/", and the loop
    // below then drops the last slash.
    path = path.lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The extension of the last part of `path`, lowered; empty when it has
// none (a name that starts with its only dot has none either).
std::string ExtensionOf(const std::string& path)
{
    // Cut to the last part first, so that a dot in a folder's name does not count: "/a.b/c" has no
    // extension, "/a/Mix.WAV" has "wav".
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::string();
    return Lowered(name.substr(dot + 1));
}

} // namespace

CFileBrowser::CFileBrowser(const std::string& folder, std::vector<std::string> types, bool saving)
    : m_Folder(Normalized(folder)), m_Types(std::move(types)), m_Saving(saving)
{
    Read();
}

bool CFileBrowser::IsFolderEntry(const std::string& entry)
{
    return entry == UpEntry || (!entry.empty() && entry.back() == '/');
}

bool CFileBrowser::Enter(const std::string& entry)
{
    // Only listed entries pass, so the new folder is always the parent or a direct child of the
    // present one.
    if (!IsFolderEntry(entry) || std::find(m_Entries.begin(), m_Entries.end(), entry) == m_Entries.end())
        return false;
    if (entry == UpEntry)
        m_Folder = fs::path(m_Folder).parent_path().string();
    else
        m_Folder = (fs::path(m_Folder) / entry.substr(0, entry.size() - 1)).string();
    Read();
    return true;
}

CFileBrowser::SChoice CFileBrowser::Choose(const std::string& name) const
{
    SChoice choice;
    if (name.empty())
    {
        choice.problem =
            m_Saving ? "Type a name for the file." : "Type the name of a file, or pick one in the list.";
        return choice;
    }
    std::string path = name.front() == '/' ? name : (fs::path(m_Folder) / name).string();
    // With "wav" allowed, "mix" becomes "mix.wav" and "mix.mp3" becomes "mix.mp3.wav". m_Types has
    // a first element here, because HasAllowedType accepts every name when it is empty.
    if (m_Saving && !HasAllowedType(path))
        path += "." + m_Types.front();
    std::error_code error;
    // Looked up after the extension is added, so the checks below judge the path that would be
    // written. The status decides, not the error: a missing file is normal when saving.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        choice.problem = "\"" + path + "\" is a folder, not a file.";
    else if (m_Saving && !fs::is_directory(fs::path(path).parent_path(), error))
        choice.problem = "There is no folder \"" + fs::path(path).parent_path().string() + "\" to save in.";
    else if (!m_Saving && !fs::is_regular_file(status))
        choice.problem = "There is no file \"" + path + "\".";
    if (!choice.problem.empty())
        return choice;
    choice.existing = m_Saving && fs::exists(status);
    choice.path = path;
    return choice;
}

bool CFileBrowser::HasAllowedType(const std::string& name) const
{
    if (m_Types.empty())
        return true;
    const std::string extension = ExtensionOf(name);
    // With types given, a name without an extension never matches. The types are lowered too, so
    // "WAV" allows "mix.wav".
    return !extension.empty() && std::any_of(m_Types.begin(), m_Types.end(),
                                             [&](const std::string& type) { return Lowered(type) == extension; });
}

void CFileBrowser::Read()
{
    m_Entries.clear();
    if (m_Folder != "/")
        m_Entries.emplace_back(UpEntry);
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::error_code error;
    // The iterator leaves out "." and "..", which is why ".." is added by hand above. If the
    // folder cannot be opened, the error is set and the loop does not run.
    fs::directory_iterator entry(m_Folder, error);
    // An entry that cannot be read ends the listing where it is: what was
    // read so far still shows.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        // Follows links, so a link to a folder is listed as a folder. When the kind cannot be read
        // the answer is false, and the entry is treated as a file.
        if (entry->is_directory(kind))
            folders.push_back(name + "/");
        else if (HasAllowedType(name))
            files.push_back(name);
    }
    std::sort(folders.begin(), folders.end(), ByNameIgnoringCase);
    std::sort(files.begin(), files.end(), ByNameIgnoringCase);
    m_Entries.insert(m_Entries.end(), folders.begin(), folders.end());
    m_Entries.insert(m_Entries.end(), files.begin(), files.end());
}

} // namespace Platform::Panels
