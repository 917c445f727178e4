#pragma once

#include "Platform/HostSDK/Plugin/PlugInView.h"
#include "Platform/HostSDK/Plugin/Process.h"

#include <memory>

/// The SDK's effect process: a `CProcess` with a view in the host's plug-in
/// window. The host opens the view (`OpenView`, which asks `CreateCustomView`),
/// asks its rectangle, gives it the window's port, lets it draw, and closes it.
/// Thread: the view operations on the GUI thread. Real-time safe: no.
class CEffectProcess : public virtual CProcess
{
public:
    CEffectProcess() = default;
    ~CEffectProcess() override;

    /// Makes the view with `CreateCustomView` when there is none;
    /// kSDKErrorNotReady when that gives none.
    SDKResult OpenView() final;
    /// The view's rectangle; all zeros without view or for a null `rect`.
    void GetViewRect(SDKRect* rect) override;
    /// Keeps the port of the host window that shows the view (null: none).
    void SetViewPort(SDKPort port) override;
    void DrawView(const SDKRect& area) final;
    /// Hands the view a null port through `SetViewPort`, then deletes it.
    void CloseView() final;

    /// The view for `OpenView`: the SDK's own plain view unless the plug-in
    /// supplies one. Ownership: the caller's.
    virtual CPlugInView* CreateCustomView();
    /// The open view, null when none. Ownership: the effect process's.
    CPlugInView* GetPlugInView() const { return m_View.get(); }
    /// The port the host gave last, null when none.
    SDKPort GetViewPort() const { return m_ViewPort; }

private:
    std::unique_ptr<CPlugInView> m_View;
    SDKPort m_ViewPort = nullptr;
};
