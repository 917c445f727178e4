#pragma once

#include "Platform/Objects/Object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Panels {

/// What a panel's modal run answers.
enum EPanelResponse : int
{
    CancelResponse = 0,
    OKResponse = 1,
};

/// One panel run as it was shown.
struct SShownPanel
{
    bool open; // an open panel, else a save panel
    std::string title;
    std::string directory;              // the folder it opened in
    std::string file;                   // the file name it proposed
    std::vector<std::string> fileTypes; // the extensions it allowed; empty: all
};

/// The save panel ("NSSavePanel") and, under it, the open panel
/// ("NSOpenPanel"): a title, the allowed file types, a modal run in a folder
/// with a proposed file name, and the chosen path.
///
/// Each run is recorded. A run is answered from the answers tests queued (a
/// path, or a cancel); with none queued, on a display (Presenter/Presenter.h)
/// the panel shows in a dialog window where a person picks or types a name
/// (FilePanelDialog.h), and headless the run is cancelled. A cancelled run
/// leaves the chosen path empty.
///
/// Thread: the GUI thread (the script and the record take a lock).
/// Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference.
class CSavePanel : public Objects::CObject
{
public:
    /// The class "NSSavePanel".
    static Objects::Class GetClass();
    static CSavePanel* Create();

    /// Null: no title.
    void SetTitle(const char* title) { m_Title = title != nullptr ? title : ""; }
    const std::string& GetTitle() const { return m_Title; }
    /// The extensions (without dot) the panel offers; empty: any file.
    void SetAllowedFileTypes(std::vector<std::string> types) { m_FileTypes = std::move(types); }
    void SetTreatsFilePackagesAsDirectories(bool treats) { m_TreatsPackagesAsDirectories = treats; }
    bool GetTreatsFilePackagesAsDirectories() const { return m_TreatsPackagesAsDirectories; }

    /// Runs the panel in `directory` with `file` proposed (null: empty).
    int RunModalForDirectory(const char* directory, const char* file);
    /// The path the last run chose; empty after a cancel.
    const std::string& GetFilename() const { return m_Filename; }

    /// Tests: the answer of the next run that has none queued before it.
    static void QueueFilename(const std::string& path);
    static void QueueCancel();
    /// The answers queued that no run has taken yet.
    static std::size_t CountQueuedAnswers();
    /// The panels run since the last call, oldest first.
    static std::vector<SShownPanel> TakeShownPanels();

protected:
    CSavePanel() = default;
    int Run(bool open, const char* directory, const char* file);

private:
    friend class Objects::CDesktopClassFactory;

    std::string m_Title;
    std::vector<std::string> m_FileTypes;
    std::string m_Filename;
    bool m_TreatsPackagesAsDirectories = false;
};

/// The open panel: a save panel whose run takes its file types as well.
class COpenPanel : public CSavePanel
{
public:
    /// The class "NSOpenPanel", under "NSSavePanel".
    static Objects::Class GetClass();
    static COpenPanel* Create();

    /// Runs the panel in `directory` with `file` proposed and `types` allowed
    /// (empty: any file).
    int RunModalForDirectory(const char* directory, const char* file, std::vector<std::string> types);

private:
    COpenPanel() = default;
    friend class Objects::CDesktopClassFactory;
};

} // namespace Platform::Panels
