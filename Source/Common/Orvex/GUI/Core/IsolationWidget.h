#pragma once

#include "Orvex/GUI/Core/NativeWidget.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"

namespace Orvex::GUI {

/// An empty native container: the plug-in editor opens one directly inside
/// the host's view and puts the skin window inside it, so that the skin's
/// views never become direct subviews of the host's view, and what happens
/// around it (the host's own input and views) never reaches the tree inside.
/// Thread: the GUI thread. Real-time safe: no.
class CIsolationWidget : public CWidget
{
public:
    CIsolationWidget() = default;

    /// A plain view inside `parentView`, a view that belongs to no framework
    /// widget (the host's view); true when it was made and added.
    bool Open(void* parentView) { return OpenInView(OSXGUIUtils::ToNativeObject(parentView)); }
    /// The same inside the parent widget's view.
    bool Open(IWidget& parent) override { return Open(parent.GetNativeHandle()); }
};

} // namespace Orvex::GUI
