#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/ChildCreate.h"
#include "Orvex/GUI/Core/CreatableWidget.h"

namespace Orvex::SkinEngine {

/// The deferred creation of a skin's native widget under its parent (T:
/// `GUI::IWidget` or `GUI::ILightWidget`), placed above the native widget
/// closed before it when there is one.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns nothing; widget, parent and sibling must outlive the
/// command.
template <class T>
class TOpenWidgetCommand : public virtual Core::ICommand
{
public:
    TOpenWidgetCommand(GUI::ICreatableWidget* widget, T* parent, GUI::IWidget* above)
        : m_Widget(widget), m_Parent(parent), m_Above(above)
    {
    }

    void Execute() override
    {
        static_cast<GUI::IChildCreate*>(m_Widget)->Create(*m_Parent);
        if (m_Above != nullptr)
            m_Widget->PlaceAbove(*m_Above);
    }

private:
    GUI::ICreatableWidget* m_Widget;
    T* m_Parent;
    GUI::IWidget* m_Above;
};

/// The deferred creation of a child window (a tooltip) under its parent.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns nothing.
template <class T>
class TOpenWindowCommand : public virtual Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate* window, T* parent) : m_Window(window), m_Parent(parent) {}

    void Execute() override { m_Window->Create(*m_Parent); }

private:
    GUI::IChildCreate* m_Window;
    T* m_Parent;
};

} // namespace Orvex::SkinEngine
