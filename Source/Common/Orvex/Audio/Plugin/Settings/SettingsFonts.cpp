/*
 * Builds the three fonts by giving each shared font a label's default description and then
 * overriding height and weight.
 */
#include "Orvex/Audio/Plugin/Settings/SettingsFonts.h"

#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"

namespace Orvex::Audio::Plugin {

namespace {

// The default font of a label, as a new label has it.
Graphics::CFontDescription LabelFont()
{
    GUI::LightWidgets::CTextLightWidget label(false);
    return Graphics::CFontDescription(label.GetGraphics().GetFont());
}

} // namespace

CSettingsFonts::CSettingsFonts()
    : m_Header(GUI::CResourcesManager::GetFontManager(), LabelFont()),
      m_Body(GUI::CResourcesManager::GetFontManager(), LabelFont()), m_All(GUI::CResourcesManager::GetFontManager())
{
    m_Header.SetHeight(Height);
    m_Header.SetWeight(Graphics::BoldFontWeight);
    m_Body.SetHeight(Height);
    m_Body.SetWeight(Graphics::NormalFontWeight);
    // The copy comes after the header's height and weight are set, so this font takes over 14 and
    // bold and adds only italics.
    m_All.CopyFrom(m_Header);
    m_All.SetItalic(true);
}

} // namespace Orvex::Audio::Plugin
