#pragma once

#include "Orvex/Core/System/ObjectAdapter.h"
#include "Orvex/GUI/Core/NativeWidgetBase.h"

namespace Orvex::GUI {

/// A framework face for a view the framework did not make (a superview, a
/// child view, a window's content made by another party): the view is
/// switched at run time to a class derived from its own, so that the
/// widget-base methods (input, first responder, frame changes, "dealloc")
/// reach the adapter, which the view-to-adapter map finds for it. Detaching
/// gives the view its own class back.
///
/// An adapter lives until its view is freed (it then restores the view's class
/// before the view's own "dealloc" runs and deletes itself), until the list of
/// adapters detaches and deletes it when the module unloads, or until its
/// owner deletes it (which detaches it first: the view stays where it is).
///
/// Thread: the GUI thread; the list of adapters and the map take their own
/// locks. Real-time safe: no.
/// Ownership: the view stays its owner's; a live adapter is in the list of
/// adapters, which deletes it at unload.
class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter
{
public:
    /// Wraps `view` (nothing for a view that has a framework widget already;
    /// an object that is no view gives an adapter without view).
    explicit CWidgetAdapter(Platform::Objects::id view);
    /// Detaches a view still wrapped and leaves the list of adapters.
    ~CWidgetAdapter() override;

    void Detach() override;

    void ReservedHook() override {}
    void SetDrawMode(int) override {}

protected:
    void OnViewDestroyed(Private::COSXNativeEvent& event) override;

private:
    void Attach(Platform::Objects::id view);
};

/// The framework widget of a view: its own, or an adapter that is made for it
/// when it has none. Null for null.
/// Ownership: the framework's (an adapter lives as long as its view).
IWidget* WrapNativeView(Platform::Objects::id view);

/// The widget's window is the key window.
bool IsWidgetInKeyWindow(IWidget& widget);

} // namespace Orvex::GUI
