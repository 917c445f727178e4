#pragma once

#include "Orvex/Audio/Plugin/Settings/SettingsFonts.h"
#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"
#include "Orvex/GUI/Core/Widgets/ScrollablePane.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"

#include <memory>
#include <vector>

namespace Orvex::Audio::Plugin {

/// What every page of the settings dialog shares: a scroll view whose content,
/// the background, is a light-widget adapter filled with the system's
/// text-background colour; content built when the page's view opens and
/// released when it closes; labels, fonts, the value bindings of the controls;
/// the use-global flag that disables the page's controls; the "All" links that
/// set one field in every row.
///
/// A page derives from it and builds its content in `BuildContent`: native
/// controls go through `AddControl` (created inside the background), labels
/// through `AddLabel`, values and links through `AddValue`, `AddLink`,
/// `AddMultipleLink` and `MakeAllLink`; everything so kept is released when the
/// view closes, in this order: links and multiple links disconnected, then
/// deleted, controls deleted, the background's light widgets removed, values
/// deleted (controls and values newest first). Releasing twice is harmless.
///
/// With a use-global flag (the preset form) the page has a check box bound to
/// it and, while its view is open, a reversed link from the flag to the
/// enabled state of every control passed to `BindEnabledToUseGlobal`: checking
/// the flag disables them, unchecking enables them; their values stay.
///
/// Thread: the GUI thread, inside the dialog's modal run. Real-time safe: no.
/// Ownership: the flag and whatever a page binds are the caller's working
/// copies, borrowed and outliving the page; what the Add and Make operations
/// return is the page's until the view closes.
class CSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    /// Label texts of the use-global row.
    static constexpr const char* UseGlobalSkinText = "Use global skin";
    static constexpr const char* UseGlobalSettingText = "Use global setting";

    /// `useGlobal`: the flag by which the settings follow the global ones, or
    /// null (the global form: no use-global row, nothing disabled).
    explicit CSettingsPane(Core::TIValue<bool>* useGlobal);
    /// Takes the content out of the scroll view and releases it. A page whose
    /// own members sit in the background releases first (`ReleaseContent`).
    ~CSettingsPane() override;
    CSettingsPane(const CSettingsPane&) = delete;
    CSettingsPane& operator=(const CSettingsPane&) = delete;

    /// Opens the background inside the page as the scroll view's content,
    /// starts the use-global link, has `BuildContent` fill the main column,
    /// lays the column out and gives the background its size. True.
    bool OnOpen(const GUI::IWindowCreateEvent& event) override;
    /// Releases the content.
    void OnClose(const GUI::IEvent& event) override;

    /// The check box of the use-global flag; null without a flag.
    /// Ownership: the page's.
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalCheckBox() { return m_UseGlobalCheckBox.get(); }
    /// The background hosting the page's controls and labels.
    GUI::CLightWidgetAdapter& GetBackground() { return m_Background; }

protected:
    using CScrollablePane::OnClose;
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }

    /// Fills the page's main column (made by the page, returned for layout).
    /// Runs once per opening of the view, after the background opened.
    virtual std::unique_ptr<Layout::CGroupLayoutCell> BuildContent() = 0;

    /// See the class comment. Ownership: the page's.
    void ReleaseContent();

    /// Creates `control` inside the background and keeps it until the view
    /// closes; null when it could not be created (it is then deleted).
    template <class W>
    W* AddControl(std::unique_ptr<W> control)
    {
        if (!control->Create(m_Background))
            return nullptr;
        W* added = control.get();
        m_Controls.push_back(std::move(control));
        return added;
    }
    /// A label showing `text` in the system text colour on the page's
    /// background, sized to its text, in `font` when given; a light widget of
    /// the background that goes when the view closes.
    GUI::LightWidgets::CTextLightWidget* AddLabel(const char* text, const Graphics::IFont* font);
    /// Keeps a free-standing parameter or a value wrapper until the view closes.
    template <class V>
    V* AddValue(std::unique_ptr<V> value)
    {
        V* added = value.get();
        m_Values.emplace_back(std::move(value));
        return added;
    }
    /// A new link, disabled and without objects, kept until the view closes.
    DataModel::Objects::CCaptureParamLink* AddLink();
    DataModel::Objects::CMultipleCaptureParamLink* AddMultipleLink();
    /// A free-standing "All" value described as `description` and set to its
    /// default; kept until the view closes.
    DataModel::Objects::CCaptureParam* MakeAllValue(const DataModel::Objects::IConstParamInfo& description);
    /// An enabled multiple link from `source` that stays quiet when targets are
    /// added: only a later change of the source is set on every target (the
    /// rows' wrappers of the same field). Kept until the view closes.
    DataModel::Objects::CMultipleCaptureParamLink* MakeAllLink(DataModel::ParamObject& source);

    /// The use-global row, aligned left at the end of `column`: the check box,
    /// created inside the background, then a label with `text` (
    /// `UseGlobalSkinText` or `UseGlobalSettingText`), side by side with
    /// spacing 5. Nothing without a flag.
    void AddUseGlobalRow(Layout::CGroupLayoutCell& column, const char* text);
    /// Lets the use-global flag govern `control`'s enabled state (disabled
    /// while the flag is set) until the view closes. Nothing without a flag.
    void BindEnabledToUseGlobal(Core::IEnable& control);

    /// The shared fonts, made on first use.
    CSettingsFonts& GetFonts();

private:
    using CValue = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;

    GUI::LightWidgets::CGraphicsLightWidget m_BackgroundRoot;
    GUI::CLightWidgetAdapter m_Background{m_BackgroundRoot, false};
    std::unique_ptr<CSettingsFlagParam> m_UseGlobalParam;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_UseGlobalCheckBox;
    DataModel::Objects::CMultipleCaptureParamLink* m_UseGlobalLink = nullptr;
    std::unique_ptr<CSettingsFonts> m_Fonts;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_Links;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_MultipleLinks;
    std::vector<std::unique_ptr<GUI::IWidget>> m_Controls;
    std::vector<std::unique_ptr<CValue>> m_Values;
};

} // namespace Orvex::Audio::Plugin
