#pragma once

#include "Orvex/Audio/Plugin/Settings/SettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/Core/Widgets/Button.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"

#include <memory>

namespace Orvex::DataModel {
class CCaptureText;
}

namespace Orvex::Audio::Plugin {

/// The page "General" of the settings dialog: the skin file path, typed or
/// chosen with "Browse...", and either the preset's choice to use the global
/// skin (preset form: the path and "Browse..." are disabled while it is
/// checked) or the output data refresh rate of all instances (global form).
///
/// The refresh rate is described from 1 to 500 Hz with the default 20 Hz:
/// the description only bounds what the box accepts, while the global
/// settings themselves start at 50 Hz.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the skin text, the flag and the rate are the caller's working
/// copies, borrowed and outliving the page.
class CGeneralSettingsPane : public CSettingsPane
{
public:
    static constexpr float MinRefreshRate = 1.0f;
    static constexpr float MaxRefreshRate = 500.0f;
    static constexpr float DefaultRefreshRate = 20.0f;

    /// `skinFile` is never null; `useGlobalSkin` (preset form) or
    /// `refreshRate` (global form, Hz) may be.
    CGeneralSettingsPane(DataModel::CCaptureText* skinFile, Core::TValue<bool>* useGlobalSkin,
                         Core::TValue<double>* refreshRate);
    ~CGeneralSettingsPane() override;
    CGeneralSettingsPane(const CGeneralSettingsPane&) = delete;
    CGeneralSettingsPane& operator=(const CGeneralSettingsPane&) = delete;

    /// Lets the user choose a skin file ("Skin Files (*.xml)") starting at the
    /// path shown when that file exists; a chosen file becomes the path, a
    /// cancel changes nothing.
    void OnBrowse();

    GUI::Widgets::CTextEditBoxBase& GetSkinPathBox() { return m_SkinPathBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_Browse; }
    /// Null in the preset form. Ownership: the page's.
    DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateBox() { return m_RefreshRateBox.get(); }

protected:
    std::unique_ptr<Layout::CGroupLayoutCell> BuildContent() override;

private:
    Core::TCommand<CGeneralSettingsPane> m_BrowseListener{this, &CGeneralSettingsPane::OnBrowse};
    GUI::Widgets::CTextEditBoxBase m_SkinPathBox;
    GUI::Widgets::CButton m_Browse;
    std::unique_ptr<CSettingsDoubleParam> m_RefreshRateParam;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_RefreshRateBox;
};

} // namespace Orvex::Audio::Plugin
