/*
 * Edits and takes apart path texts with "/" as the separator. The part getters look for the last
 * separator or dot and hand an inclusive index range to DuplicatePart, while MakeRelative and
 * MakeAbsolute lean on Normalize before they compare or join.
 */
#include "Orvex/Core/System/FilePath.h"

#include "Platform/System/FileSystem.h"

#include <cstddef>
#include <cstring>

namespace Orvex::System {

namespace {

const char kSeparator = '/';
const char kExtensionMark = '.';

} // namespace

CFilePath::CFilePath(const char* path) : CCharString(path)
{
}

void CFilePath::AppendComponent(const char* name)
{
    if (name == nullptr)
        return;
    const int length = GetLength();
    // An empty path gets no separator, which would turn a relative name into one from the root.
    if (length > 0 && GetString()[length - 1] != kSeparator)
        Append("/");
    Append(name);
}

void CFilePath::InsertBeforeExtension(const char* text)
{
    const int mark = ReverseFindChar(kExtensionMark);
    if (mark >= 0)
        Insert(text, mark);
}

void CFilePath::Normalize()
{
    const int length = GetLength();
    if (length == 0)
        return;
    const char* text = GetString();
    char* normalized = new char[length + 1];
    int used = 0;
    for (int i = 0; i < length; ++i)
    {
        const char c = text[i] == '\\' ? kSeparator : text[i];
        // Tests the last character written, not read, so a mixed run such as "a\/b" also shrinks
        // to "a/b".
        if (c == kSeparator && used > 0 && normalized[used - 1] == kSeparator)
            continue;
        normalized[used++] = c;
    }
    normalized[used] = '\0';
    Attach(normalized);
}

char* CFilePath::GetFileName() const
{
    // Counts on -1 for a missing separator, which makes the range start at 0 and take the whole
    // path.
    return DuplicatePart(ReverseFindChar(kSeparator) + 1, GetLength() - 1);
}

char* CFilePath::GetDirectory() const
{
    // The range includes the separator, so "/a/b" gives "/a/".
    return DuplicatePart(0, ReverseFindChar(kSeparator));
}

char* CFilePath::GetExtension() const
{
    const int mark = ReverseFindChar(kExtensionMark);
    return mark >= 0 ? DuplicatePart(mark, GetLength() - 1) : DuplicatePart(0, -1);
}

char* CFilePath::GetFileNameWithoutExtension() const
{
    const int nameStart = ReverseFindChar(kSeparator) + 1;
    const int mark = ReverseFindChar(kExtensionMark);
    // A dot before the last separator belongs to a directory: in "a.b/c" the mark 1 lies before
    // the name's start 4, so the name is "c".
    const int nameEnd = mark >= nameStart ? mark - 1 : GetLength() - 1;
    return DuplicatePart(nameStart, nameEnd);
}

bool CFilePath::MakeRelative(const char* basePath)
{
    Normalize();
    // The appended backslash becomes the base's one trailing "/" on normalising.
    CFilePath base(basePath);
    base.Append("\\");
    base.MakeLower();
    base.Normalize();
    // Only lowered copies are compared, so the remainder keeps its case; the base's trailing
    // separator stops "/a/b" from matching "/a/bc/d".
    CCharString lowered(*this);
    lowered.MakeLower();
    const int baseLength = base.GetLength();
    if (std::strncmp(lowered.GetString(), base.GetString(), static_cast<size_t>(baseLength)) != 0)
        return false;
    // Copied out first, because the pointer looks into the string about to be replaced.
    const CCharString rest(GetPointerAt(baseLength));
    AssignString(rest);
    return true;
}

bool CFilePath::MakeAbsolute(const char* baseFolder)
{
    if (GetLength() > 0 && GetString()[0] == kSeparator)
        return false;
    CFilePath absolute(baseFolder);
    absolute.Normalize();
    absolute.AppendComponent(GetString());
    AssignString(absolute);
    return true;
}

bool CFilePath::CreateDirectory(const char* path)
{
    // Mode 0700 gives access to the owner alone.
    return Platform::MakeDirectory(path, 0700) != Platform::EMakeDirectoryResult::Failed;
}

bool CFilePath::Exists(const char* path)
{
    return Platform::PathExists(path);
}

char* CFilePath::DuplicatePart(int first, int last) const
{
    CCharString part;
    // An empty range such as 0 to -1 leaves the part empty.
    if (first <= last)
        part.AssignSubString(*this, first, last);
    return part.Duplicate();
}

} // namespace Orvex::System
