#pragma once

#include "Platform/Panels/FileBrowser.h"

#include <optional>
#include <string>

namespace Platform::Alerts {
class CDialogWindow;
class CTextBlock;
} // namespace Platform::Alerts

namespace Platform::Controls {
class CScrollView;
class CTextField;
} // namespace Platform::Controls

namespace Platform::Panels {

class CFileList;
struct SShownPanel;

/// An open or save panel on the display (SavePanel.h): a dialog titled after
/// the panel ("Open" or "Save" when it has no title) showing the folder's
/// path, its entries (FileBrowser.h) in a scrolling list, a "File name:"
/// field holding the proposed name, and "Cancel" and "Open" or "Save"
/// buttons (Return presses the second, Escape the first).
///
/// The panel opens with the keys in the field and the proposed name selected
/// whole, so that a name or a path typed replaces it. A click on an entry
/// selects it, and a file's name goes into the field; a double-click on a
/// folder (or "..") goes into it, on a file chooses it. The default button
/// chooses the name in the field. A name that stands for nothing
/// (CFileBrowser::Choose) is told in an alert (Alerts/Alert.h), and the panel
/// stays open with the name selected. A save panel's name of a file that is
/// there already asks whether to replace it: "Replace" chooses it, "Cancel"
/// (the default button, and Escape) goes back to the panel.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the object owns its dialog window for its lifetime.
class CFilePanelDialog
{
public:
    explicit CFilePanelDialog(const SShownPanel& panel);
    ~CFilePanelDialog();
    CFilePanelDialog(const CFilePanelDialog&) = delete;
    CFilePanelDialog& operator=(const CFilePanelDialog&) = delete;

    /// Runs the panel modally; the chosen path, or none when it was cancelled
    /// or closed.
    std::optional<std::string> Run();

private:
    void ShowFolder();
    void Select(const std::string& entry);
    void Open(const std::string& entry);
    /// Gives the keys to the name field, its text selected whole.
    void TakeKeysInName();
    void Choose();
    /// Tells the person why the name in the field cannot be chosen.
    void Tell(const std::string& problem) const;
    /// Asks whether the file at `path` is to be replaced; true for "Replace".
    bool AskToReplace(const std::string& path) const;

    CFileBrowser m_Browser;
    Alerts::CDialogWindow* m_Dialog = nullptr;
    Alerts::CTextBlock* m_Path = nullptr;
    Controls::CScrollView* m_Scroll = nullptr;
    CFileList* m_List = nullptr;
    Controls::CTextField* m_Name = nullptr;
    std::string m_Chosen;
};

} // namespace Platform::Panels
