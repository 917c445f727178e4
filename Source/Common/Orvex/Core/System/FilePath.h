#pragma once

#include "Orvex/Core/CharString.h"

namespace Orvex::System {

/// A file path: the text of a string with "/" as separator. A path that starts
/// with "/" is absolute. The class keeps nothing beside the text; every
/// operation works on it, and only `CreateDirectory` and `Exists` look at the
/// file system.
///
/// The Get... operations return new arrays that the caller frees with delete[];
/// a missing part gives the empty text, never null.
/// Thread: one at a time. Real-time safe: no (allocates).
class CFilePath : public Core::CCharString
{
public:
    /// A copy of `path`; null gives the empty path.
    CFilePath(const char* path = nullptr);

    /// Appends "/" unless the path is empty or ends with "/", then `name` as it
    /// is (a null name changes nothing).
    void AppendComponent(const char* name);
    /// Inserts `text` just before the last "." of the whole path; nothing when
    /// there is no ".".
    void InsertBeforeExtension(const char* text);
    /// Turns backslashes into "/" and every run of "/" into one; a leading and
    /// a trailing "/" stay. "." and ".." are kept as ordinary names.
    void Normalize();

    /// The text after the last "/", or the whole path when there is none.
    char* GetFileName() const;
    /// The text up to and including the last "/", "" when there is none.
    char* GetDirectory() const;
    /// The text from the last "." of the whole path to its end, the dot
    /// included; "" when there is no ".".
    char* GetExtension() const;
    /// The file name cut before its last "."; the whole name when it has none.
    char* GetFileNameWithoutExtension() const;

    /// Normalises the path and, when it lies inside `basePath` (compared
    /// ignoring case), keeps only the part after it and returns true. The base
    /// folder itself with a trailing "/" becomes the empty path; without the
    /// "/" it is not inside itself.
    bool MakeRelative(const char* basePath);
    /// Prefixes a relative path with the normalised `baseFolder` (joined as by
    /// `AppendComponent`) and returns true; false, unchanged, for an absolute path.
    bool MakeAbsolute(const char* baseFolder);

    /// Creates one folder, accessible to its owner only (mode 0700). True when it
    /// was created or was a folder already; missing parents are not created.
    static bool CreateDirectory(const char* path);
    /// True when a file-system entry of any kind exists at `path`.
    static bool Exists(const char* path);

private:
    /// A new array with characters `first` to `last` of the path ("" when empty).
    char* DuplicatePart(int first, int last) const;
};

} // namespace Orvex::System
