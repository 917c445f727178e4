#pragma once

#include "Platform/Objects/Object.h"

#include <string>

namespace Platform::Views {
class CView;
}

namespace Platform::Controls {

/// One page of a tab view ("NSTabViewItem"): an identifier, the label of its
/// tab and the view it shows while selected.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. An
/// item holds its identifier and its view; not its tab view.
class CTabViewItem : public Objects::CObject
{
public:
    /// The class "NSTabViewItem".
    static Objects::Class GetClass();
    static CTabViewItem* Create(Objects::id identifier);
    /// Sets up an item made from the class.
    void InitWithIdentifier(Objects::id identifier);

    Objects::id GetIdentifier() const { return m_Identifier; }
    const char* GetLabel() const { return m_Label.c_str(); }
    /// Null sets an empty label.
    void SetLabel(const char* label) { m_Label = label != nullptr ? label : ""; }
    Views::CView* GetView() const { return m_View; }
    void SetView(Views::CView* view);
    /// The tab view that holds the item; null when none does.
    Objects::id GetTabView() const { return m_TabView; }
    void SetTabView(Objects::id tabView) { m_TabView = tabView; }

protected:
    CTabViewItem() = default;
    ~CTabViewItem() override;

private:
    friend class Objects::CDesktopClassFactory;

    Objects::id m_Identifier = nullptr;
    std::string m_Label;
    Views::CView* m_View = nullptr;
    Objects::id m_TabView = nullptr;
};

} // namespace Platform::Controls
