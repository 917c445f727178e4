/*
 * Runs a native open or save panel and returns the chosen path as a string the caller owns. Show
 * splits the initial path into folder and file name, lets the derived class run the panel through
 * RunModal, then completes the chosen name with the default extension where that applies. The
 * panel is kept between calls and released by the destructor.
 */
#include "Orvex/GUI/Core/Dialogs/FileDialog.h"

#include "Orvex/Core/System/FilePath.h"
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/System/FileReplacement.h"

#include <cstring>
#include <memory>

namespace Orvex::GUI::Dialogs {

using Platform::Panels::COpenPanel;
using Platform::Panels::CSavePanel;

namespace {

// Takes ownership of a string made with array new, so that it is freed with delete[] on every
// return path.
std::unique_ptr<char[]> Adopt(char* text)
{
    return std::unique_ptr<char[]>(text);
}

/// Whether a name the user chose may get the default extension: a new name
/// or a regular file's. Anything else is what the user meant as it stands:
/// "/dev/full" must not become a new file "/dev/full.preset".
bool IsFileNameToComplete(const char* path)
{
    const Platform::EFileKind kind = Platform::GetFileKind(path);
    return kind == Platform::EFileKind::Missing || kind == Platform::EFileKind::Regular;
}

} // namespace

CFileDialog::CFileDialog(CSavePanel* panel) : m_Panel(panel)
{
}

CFileDialog::~CFileDialog()
{
    Platform::Objects::Release(m_Panel);
}

void CFileDialog::SetTitle(const char* title)
{
    m_Panel->SetTitle(title);
}

void CFileDialog::AddFileType(const char*, const char* extension)
{
    if (extension != nullptr)
        m_FileTypes.emplace_back(extension);
}

void CFileDialog::SetInitialPath(const char* path)
{
    if (path == nullptr)
    {
        m_InitialPath.Clear();
        return;
    }
    System::CFilePath normalized(path);
    normalized.Normalize();
    m_InitialPath = normalized.GetString();
}

bool CFileDialog::Show(void*, char** out)
{
    OSXGUIUtils::CAutoreleasePool pool;
    *out = nullptr;
    m_Panel->SetTreatsFilePackagesAsDirectories(true);
    std::unique_ptr<char[]> directory;
    std::unique_ptr<char[]> file;
    if (m_InitialPath.GetLength() > 0)
    {
        const System::CFilePath initial(m_InitialPath.GetString());
        directory = Adopt(initial.GetDirectory());
        file = Adopt(initial.GetFileName());
    }
    // Without an initial path both pointers are still null, and the panel gets empty strings
    // instead.
    if (!RunModal(directory != nullptr ? directory.get() : "", file != nullptr ? file.get() : ""))
        return false;
    System::CFilePath chosen(m_Panel->GetFilename().c_str());
    // Only the file name can have an extension: a dot in a folder name is none.
    const std::unique_ptr<char[]> name = Adopt(chosen.GetFileName());
    // With the default extension "preset", "lead" becomes "lead.preset", while "lead.old" stays as
    // it is because any dot in the name counts as an extension.
    if (m_DefaultExtension.GetLength() > 0 && std::strchr(name.get(), '.') == nullptr &&
        IsFileNameToComplete(chosen.GetString()))
    {
        chosen.Append(".");
        chosen.Append(m_DefaultExtension.GetString());
    }
    *out = chosen.Detach();
    return true;
}

CFileOpenDialog::CFileOpenDialog() : CFileDialog(COpenPanel::Create())
{
}

bool CFileOpenDialog::RunModal(const char* directory, const char* file)
{
    // The cast holds because this class's constructor always hands the base a COpenPanel. The file
    // types go along with the call here, whereas the save dialog sets them on its panel first.
    return static_cast<COpenPanel&>(GetPanel()).RunModalForDirectory(directory, file, GetFileTypes()) ==
           Platform::Panels::OKResponse;
}

CFileSaveDialog::CFileSaveDialog() : CFileDialog(CSavePanel::Create())
{
}

bool CFileSaveDialog::RunModal(const char* directory, const char* file)
{
    // Set again on each run, so types added between two calls of Show are offered too.
    GetPanel().SetAllowedFileTypes(GetFileTypes());
    return GetPanel().RunModalForDirectory(directory, file) == Platform::Panels::OKResponse;
}

} // namespace Orvex::GUI::Dialogs
