#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Platform/HostSDK/Plugin/CustomView.h"

namespace OrvexExt::RTASPlugin {

/// The view the effect process hands the host SDK for its plug-in window.
/// The editor draws itself in a window of its own above the host's window
/// (RTASPluginViewHelper.h), so the SDK draws nothing in the plug-in's area.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the SDK owns the view; the view only points at the editor
/// object (may be null), which the plug-in core owns.
class CRTASPluginView : public CCustomView
{
public:
    explicit CRTASPluginView(Orvex::Audio::Plugin::IPluginGUI* gui) : m_GUI(gui) {}

    Orvex::Audio::Plugin::IPluginGUI* GetGUI() const { return m_GUI; }
    /// Draws nothing.
    void Draw(const SDKRect& area) override;

private:
    Orvex::Audio::Plugin::IPluginGUI* m_GUI;
};

} // namespace OrvexExt::RTASPlugin
