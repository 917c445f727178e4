#pragma once

#include "Orvex/Core/CharString.h"

#include <string>
#include <vector>

namespace Platform::Panels {
class CSavePanel;
}

namespace Orvex::GUI::Dialogs {

/// A modal file dialog: a title, the file types it offers (by extension), a
/// default extension, and an initial path whose folder it opens in and whose
/// file name it proposes. Made on the stack, configured, shown with Show
/// (as often as wanted; the configuration stays), destroyed.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the dialog owns its panel.
class CFileDialog
{
public:
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog();

    /// Null: no title.
    void SetTitle(const char* title);
    /// Offers files with `extension` (without dot; null adds nothing). The
    /// description is not shown on this platform.
    void AddFileType(const char* description, const char* extension);
    /// Added to a chosen file name that has no extension (without dot),
    /// unless the name stands for something other than a regular file (a
    /// device such as /dev/full, a FIFO, a folder), which keeps its name.
    void SetDefaultExtension(const char* extension) { m_DefaultExtension = extension; }
    /// Stored with "/" separators, runs of "/" collapsed; null clears it.
    void SetInitialPath(const char* path);
    const char* GetInitialPath() const { return m_InitialPath.GetString(); }

    /// Runs the dialog; true with `*out` the chosen path (array new, the
    /// caller deletes it), false with `*out` null when cancelled. `parent`
    /// places nothing: the dialog is application-modal.
    bool Show(void* parent, char** out);

protected:
    /// Takes over one reference to the panel.
    explicit CFileDialog(Platform::Panels::CSavePanel* panel);
    /// Runs the panel in `directory` with `file` proposed; true for OK.
    virtual bool RunModal(const char* directory, const char* file) = 0;
    Platform::Panels::CSavePanel& GetPanel() const { return *m_Panel; }
    const std::vector<std::string>& GetFileTypes() const { return m_FileTypes; }

private:
    Platform::Panels::CSavePanel* m_Panel;
    std::vector<std::string> m_FileTypes;
    Core::CCharString m_InitialPath;
    Core::CCharString m_DefaultExtension;
};

/// Asks for a file to open.
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();

protected:
    bool RunModal(const char* directory, const char* file) override;
};

/// Asks for a file name to save to.
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();

protected:
    bool RunModal(const char* directory, const char* file) override;
};

} // namespace Orvex::GUI::Dialogs
