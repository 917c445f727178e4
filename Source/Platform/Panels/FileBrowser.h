#pragma once

#include <string>
#include <vector>

namespace Platform::Panels {

/// What a file panel on the display browses, without its window: the folder
/// it is in, that folder's entries, and the path a chosen name stands for.
///
/// Entries: "..", unless the folder is the root; then the folders, each with
/// a trailing "/"; then the files of the allowed types (by extension, in any
/// case; every file when no type is given). Folders and files are each
/// sorted by name, ignoring case. A folder that cannot be read has no entries
/// of its own, only "..".
///
/// Thread: the GUI thread. Real-time safe: no (reads the file system).
class CFileBrowser
{
public:
    /// Opens `folder` (empty: the process's working folder; relative: from
    /// it) for a save panel (`saving`) or an open panel, with the extensions
    /// `types` (without dot) allowed.
    CFileBrowser(const std::string& folder, std::vector<std::string> types, bool saving);

    /// The folder, absolute, without a trailing "/" (but the root "/").
    const std::string& GetFolder() const { return m_Folder; }
    const std::vector<std::string>& GetEntries() const { return m_Entries; }

    /// Goes into the folder that `entry` of GetEntries names (a folder entry
    /// or ".."), reading its entries; false, and nothing changes, for a file
    /// entry or one that is not in the list.
    bool Enter(const std::string& entry);
    /// True for ".." and an entry ending in "/".
    static bool IsFolderEntry(const std::string& entry);

    /// What a name typed or picked in the folder stands for.
    struct SChoice
    {
        /// The folder and the name, or the name alone when it is an
        /// absolute path; empty when the name stands for nothing.
        std::string path;
        /// Why the name stands for nothing, in words for the person who
        /// typed it; empty when it stands for a path.
        std::string problem;
        /// A save panel's path names a file that is there already.
        bool existing = false;
    };

    /// The path that a name typed or picked in the folder stands for. A save
    /// panel adds the first allowed extension when the name has none of the
    /// allowed ones. It stands for nothing when it is empty, names a folder,
    /// for a save panel lies in no existing folder, and for an open panel
    /// names no existing file.
    SChoice Choose(const std::string& name) const;

private:
    void Read();
    bool HasAllowedType(const std::string& name) const;

    std::string m_Folder;
    std::vector<std::string> m_Types;
    std::vector<std::string> m_Entries;
    bool m_Saving;
};

} // namespace Platform::Panels
