#pragma once

#include "Orvex/Audio/Plugin/Core/AutomationSetting.h"
#include "Orvex/Audio/Plugin/Settings/SettingsTablePane.h"
#include "Orvex/Core/Containers/Vector.h"

#include <memory>

namespace Orvex::Audio::Plugin {

/// The page "Automation Output" of the settings dialog: one row per output
/// parameter with a check box that sends the parameter to the host as
/// automation or not, under a row "All Parameters " whose check box sets
/// every row at once (it starts unchecked whatever the rows show; building the
/// page changes no row). Only the first min(settings, parameters) rows show.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameters, the settings and the flag are the caller's
/// (the settings and the flag working copies), borrowed and outliving the page.
class CAutomationSettingsPane : public CSettingsTablePane
{
public:
    /// `useGlobal` (preset form) may be null; so may `settings` (no rows).
    CAutomationSettingsPane(const ISettingsParams& params, Containers::IVector<IAutomationSetting>* settings,
                            Core::TIValue<bool>* useGlobal);

protected:
    std::unique_ptr<Layout::CGroupLayoutCell> BuildContent() override;

private:
    const ISettingsParams& m_Params;
    Containers::IVector<IAutomationSetting>* m_Settings;
};

} // namespace Orvex::Audio::Plugin
