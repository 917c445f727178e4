#pragma once

#include "Orvex/Core/Containers/Iterator.h"
#include "Orvex/GUI/Core/Widget.h"

namespace Orvex::GUI {

/// The child views of a native widget as widgets, back to front (the order of
/// the view's subviews): each move wraps the subview it reaches
/// (WrapNativeView), reading the widget's view again, so a widget that closes
/// meanwhile ends the walk. Last and Previous walk from the front.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget is borrowed and must outlive the iterator; the
/// children are the framework's (an adapter lives as long as its view).
class CWidgetIterator : public virtual Containers::IIterator<IWidget>
{
public:
    explicit CWidgetIterator(IWidget& widget) : m_Widget(&widget) {}

    bool IsEnd() const override { return m_Current == nullptr; }
    void MoveToEnd() override { m_Current = nullptr; }
    void First() override { MoveTo(0); }
    void Next() override { MoveTo(m_Index + 1); }
    const IWidget& Get() const override { return *m_Current; }
    IWidget& Get() override { return *m_Current; }
    /// Moves to the front-most child, or past the end without one.
    void Last();
    /// Moves to the child behind the current one; past the end from the first.
    void Previous() { MoveTo(m_Index - 1); }

private:
    void MoveTo(int index);

    IWidget* m_Widget;
    IWidget* m_Current = nullptr;
    int m_Index = -1;
};

} // namespace Orvex::GUI
