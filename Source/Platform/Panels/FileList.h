#pragma once

#include "Platform/Views/View.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::Panels {

/// The list of a file panel's entries (FileBrowser.h): one row of
/// `RowHeight` each from the top, the selected one highlighted. A click on a
/// row selects it and reports it; a double-click reports it as opened.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; it holds its entries and functions.
class CFileList : public Views::CView
{
public:
    static constexpr float RowHeight = 18.0f;

    /// Called with the entry a click selected or a double-click opened.
    using FEntry = std::function<void(const std::string& entry)>;

    /// The class "OrvexFileList", under "NSView".
    static Objects::Class GetClass();
    /// An empty list `width` pixels wide.
    static CFileList* Create(float width);
    /// What clicks and double-clicks report to; empty functions: nothing.
    void SetFunctions(FEntry selected, FEntry opened);

    /// Shows `entries`, none selected; the list becomes as tall as its rows,
    /// but never less than `minimumHeight` (what shows of it).
    void SetEntries(std::vector<std::string> entries, float minimumHeight);
    const std::vector<std::string>& GetEntries() const { return m_Entries; }
    /// The selected row; -1 for none.
    int GetSelectedRow() const { return m_Selected; }

private:
    CFileList() = default;
    friend class Objects::CDesktopClassFactory;
    static void MouseDown(Objects::id self, Objects::SEL, Objects::id event);
    static void DrawRect(Objects::id self, Objects::SEL, Objects::SRect);

    std::vector<std::string> m_Entries;
    FEntry m_SelectedFunction;
    FEntry m_OpenedFunction;
    int m_Selected = -1;
};

} // namespace Platform::Panels
