#pragma once

#include "Orvex/Audio/Plugin/Settings/GeneralSettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/MIDICCSettingsPane.h"
#include "Orvex/GUI/Core/WidgetRoot.h"
#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/TabView.h"
#include "Platform/Controls/TabViewItem.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include "Support/PluginSettings/SettingsDialogTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex::Audio::Plugin::Testing {

using Platform::Controls::CButton;
using Platform::Controls::CTabView;
using Platform::Controls::CTextField;
using Platform::Views::CView;

template <class T>
T* FindView(CView* view)
{
    if (view == nullptr)
        return nullptr;
    if (T* found = Platform::Controls::AsInstance<T>(view))
        return found;
    for (CView* child : view->GetSubviews())
        if (T* found = FindView<T>(child))
            return found;
    return nullptr;
}

inline CButton* FindButton(CView* view, const std::string& title)
{
    for (CView* child : view->GetSubviews())
        if (CButton* button = Platform::Controls::AsInstance<CButton>(child))
            if (title == button->GetTitle())
                return button;
    return nullptr;
}

inline CTextField& FieldOf(GUI::IWidget& box)
{
    return *Platform::Controls::AsInstance<CTextField>(static_cast<CView*>(box.GetNativeHandle()));
}

inline CButton& ButtonOf(GUI::IWidget& widget)
{
    return *Platform::Controls::AsInstance<CButton>(static_cast<CView*>(widget.GetNativeHandle()));
}

// The settings dialog that the editor runs modally, reached through its
// native window, as a user sees it.
class COpenDialog
{
public:
    explicit COpenDialog(Platform::Windows::CWindow& window)
        : m_Window(window), m_Tabs(FindView<CTabView>(window.GetContentView()))
    {
        EXPECT_NE(nullptr, m_Tabs);
    }

    CTabView& Tabs() { return *m_Tabs; }
    void Ok() { FindButton(m_Window.GetContentView(), "Ok")->PerformClick(); }
    void Cancel() { FindButton(m_Window.GetContentView(), "Cancel")->PerformClick(); }

    template <class Pane>
    Pane& Page(int tab)
    {
        GUI::IWidget* widget = GUI::GetWidgetFromNativeView(m_Tabs->GetTabViewItemAtIndex(tab)->GetView());
        auto* pane = dynamic_cast<Pane*>(widget);
        EXPECT_NE(nullptr, pane);
        return *pane;
    }
    CGeneralSettingsPane& General() { return Page<CGeneralSettingsPane>(0); }
    CMIDICCSettingsPane& MIDIInput() { return Page<CMIDICCSettingsPane>(1); }

    // The native controls of a MIDI row: the "All" row and, in the preset
    // form, the use-global box come first; then channel, number, enable,
    // Learn and curve per row.
    CView* RowControl(CMIDICCSettingsPane& pane, int row, int column)
    {
        const int first = (pane.GetUseGlobalCheckBox() != nullptr ? 1 : 0) + 3;
        return ControlsOf(pane).at(static_cast<size_t>(first + 5 * row + column));
    }
    CTextField& Number(CMIDICCSettingsPane& pane, int row) { return *As<CTextField>(RowControl(pane, row, 1)); }
    CButton& Enable(CMIDICCSettingsPane& pane, int row) { return *As<CButton>(RowControl(pane, row, 2)); }
    CButton& Learn(CMIDICCSettingsPane& pane, int row) { return *As<CButton>(RowControl(pane, row, 3)); }

    // Types over the whole text of `field` and ends the editing with Tab.
    void Type(CTextField& field, const std::string& text) { TypeInto(m_Window, field, text); }

private:
    Platform::Windows::CWindow& m_Window;
    CTabView* m_Tabs;
};

// Queues a step for the next modal run: `inside` acts in the settings dialog
// that runs modally as the newest child window of `editorWindow`.
inline void QueueDialogStep(Platform::Windows::CWindow& editorWindow,
                            const std::function<void(COpenDialog&)>& inside)
{
    Platform::Windows::CApplication::QueueModalStep([&editorWindow, inside] {
        const std::vector<Platform::Windows::CWindow*>& children = editorWindow.GetChildWindows();
        ASSERT_FALSE(children.empty());
        COpenDialog dialog(*children.back());
        inside(dialog);
    });
}

} // namespace Orvex::Audio::Plugin::Testing
