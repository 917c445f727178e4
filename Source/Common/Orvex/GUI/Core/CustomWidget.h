#pragma once

#include "Orvex/GUI/Core/NativeWidget.h"

namespace Orvex::GUI {

/// The base of native widgets that draw and handle input themselves through
/// the native widget's machinery (a skin window is one): a plain view under
/// the parent widget's view.
/// Thread: the GUI thread. Real-time safe: no.
class CCustomWidget : public CWidget
{
public:
    /// `option` is kept for the widgets that pass it; making the view does not
    /// read it.
    explicit CCustomWidget(bool option) : m_Option(option) {}

    /// A view of the plain widget class under the parent's view; true when it
    /// was made and added.
    bool Open(IWidget& parent) override { return OpenInWidget(parent); }

private:
    bool m_Option;
};

} // namespace Orvex::GUI
