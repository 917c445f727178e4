#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::Widgets {

/// A native tab view ("NSTabView"): pages under labelled tabs, each page
/// another native widget whose view the page shows, 200 × 200 pixels at
/// first. The page the user selects reaches the widget through a delegate
/// object of this module's class "CTabWidget_COSXTabWidgetTarget".
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget owns its delegate object; pages stay the caller's.
class CTabWidget : public CWidget
{
public:
    CTabWidget();
    ~CTabWidget() override;
    CTabWidget(const CTabWidget&) = delete;
    CTabWidget& operator=(const CTabWidget&) = delete;

    /// Adds a page under a tab labelled `label`, opening it under this widget
    /// first when it is closed. The first page added becomes selected.
    void AddTab(IWidget& page, const char* label);
    /// Shows the page of that index; an index outside the pages is only kept
    /// (and shown once a view has that many pages at creation).
    void SelectTab(int index);
    /// The page shown; -1 before any was selected.
    int GetSelectedTab() const;
    /// Takes every page out without reporting selections.
    void RemoveAllTabs();

    bool Open(IWidget& parent) override;

private:
    static Platform::Objects::Class GetTargetClass();
    static void DidSelectTabViewItem(Platform::Objects::id self, Platform::Objects::SEL,
                                     Platform::Objects::id tabView, Platform::Objects::id item);
    void OnTabSelected(int index) { m_SelectedPage = index; }

    // The view's selection, remembered for when the view is gone.
    mutable int m_SelectedPage = -1;
    Platform::Objects::id m_Delegate;
    Core::TArgCommand<CTabWidget, int> m_SelectionCommand;
};

} // namespace Orvex::GUI::Widgets
