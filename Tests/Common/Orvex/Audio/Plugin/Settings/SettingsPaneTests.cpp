/*
 * Checks the base class of the settings pages through a small page of its own, with a header,
 * "All" controls and rows for two MIDI settings. Opening the page makes it build its content: each
 * setting is wrapped in parameters, the controls edit those parameters, and links carry a change
 * of an "All" value to the rows. A use-global flag, where given, governs whether the controls are
 * enabled. The tests act on the native controls and then look at the settings, so the whole way
 * from click to stored value is covered.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Settings/SettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"
#include "Orvex/Core/Containers/2WaysIterator.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"
#include "Orvex/SkinWidgets/GUISysParamDropDownList.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/PopUpButton.h"

#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Audio::Plugin {
namespace {

using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using GUI::Testing::CTestWindow;

// Gives the native control behind a widget, which exists while the page is open.
template <class T>
T& ViewOf(GUI::IWidget& widget)
{
    return *GUI::Testing::ViewAs<T>(widget);
}

// Counts by walking the children from the first. The iterator is owned by the caller, hence the
// unique_ptr.
int ChildCount(GUI::ILightWidget& widget)
{
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.GetChildren());
    int count = 0;
    for (children->First(); !children->IsEnd(); children->Next())
        ++count;
    return count;
}

// A page with a header and, for two MIDI settings, a response-curve list and
// an enable box per row under an "All" list and an "All" box.
class CTestPane : public CSettingsPane
{
public:
    // A null flag makes a page without a use-global box. The settings are kept by reference and
    // edited in place.
    CTestPane(Core::TIValue<bool>* useGlobal, std::vector<CMIDICCSetting>& settings)
        : CSettingsPane(useGlobal), m_Settings(settings)
    {
    }

    // Set by BuildContent for the tests to reach. The pane owns the controls, so these pointers
    // must not be used after it closes, until it has been opened again.
    GUI::LightWidgets::CTextLightWidget* header = nullptr;
    CGUISysParamDropDownList* allCurve = nullptr;
    CGUISysParamCheckBox* allEnabled = nullptr;
    std::vector<CGUISysParamDropDownList*> curves;
    std::vector<CGUISysParamCheckBox*> enables;
    Core::C2DSize columnSize;

protected:
    // Runs at each opening of the pane. The "All" values and their links are made before the rows,
    // because each row joins the links as it is built.
    std::unique_ptr<Layout::CGroupLayoutCell> BuildContent() override
    {
        auto column = SettingsPaneLayout::MakeGroup(Layout::VerticalLayout, 15, 5, 5);
        AddUseGlobalRow(*column, UseGlobalSettingText);
        header = AddLabel("Response", &GetFonts().GetHeaderFont());
        SettingsPaneLayout::AddLightWidget(*column, *header);

        // The range 0 to 12 matches the thirteen items of the list, and the default 6 is "Linear".
        const auto curveDescription = Description(1, 0.0f, 12.0f, 6.0f);
        // The list edits a wrapper around the "All" value, not the value itself. The wrapper
        // reports every set, even to the same value, so choosing the item already shown still
        // reaches the rows through the link.
        auto* allCurveParam = AddValue(MakeAllValueParam(*MakeAllValue(curveDescription)));
        allCurve = AddList(*allCurveParam, *column);
        auto* curveLink = MakeAllLink(*allCurveParam);

        auto* allEnabledValue = MakeAllValue(OnOffDescription());
        // The box needs no such wrapper: a click on it always changes the value.
        allEnabled = AddBox(*allEnabledValue, *column);
        auto* enabledLink = MakeAllLink(*allEnabledValue);

        // The vectors still hold pointers from the previous opening. Without clearing, a second
        // opening would leave four entries in each, two of them stale.
        curves.clear();
        enables.clear();
        // Taken by reference, since the parameters made below write into the setting itself.
        for (CMIDICCSetting& setting : m_Settings)
        {
            auto* curve = AddValue(MakeMIDICurveParam(setting, curveDescription));
            // Joining the link does not push the "All" value into the row; the row keeps its own
            // curve until "All" is next set.
            curveLink->AddTarget(curve);
            curves.push_back(AddList(*curve, *column));
            auto* enabled = AddValue(MakeEnableParam(setting, OnOffDescription()));
            enabledLink->AddTarget(enabled);
            enables.push_back(AddBox(*enabled, *column));
        }
        // The column is laid out before its size is read, so the size covers all the rows just
        // added.
        column->Update();
        columnSize = column->GetSize();
        return column;
    }

private:
    // The item's position is the value stored, so the order of the names matters: 0 is "Fast 5", 6
    // is "Linear" and 9 is "Slow 2". Inserting or moving a name would change what stored curves
    // mean.
    CGUISysParamDropDownList* AddList(DataModel::ParamObject& param, Layout::CGroupLayoutCell& column)
    {
        auto* list = AddControl(std::make_unique<CGUISysParamDropDownList>(param));
        for (const char* item : {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear", "Slow",
                                 "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"})
            list->AddItem(item);
        list->InvalidateAll();
        // Enabled while the flag is off and disabled while it is on; without a flag the control
        // stays enabled.
        BindEnabledToUseGlobal(*list);
        SettingsPaneLayout::AddWidget(column, *list);
        return list;
    }
    CGUISysParamCheckBox* AddBox(DataModel::ParamObject& param, Layout::CGroupLayoutCell& column)
    {
        auto* box = AddControl(std::make_unique<CGUISysParamCheckBox>(param));
        BindEnabledToUseGlobal(*box);
        SettingsPaneLayout::AddWidget(column, *box);
        return box;
    }

    // The rows are bound to the elements, so the vector must outlive the pane and must not grow
    // while the page is open.
    std::vector<CMIDICCSetting>& m_Settings;
};

// The page open in a window, over two settings with curves 3 and 5.
struct SPage
{
    // The order of these members matters: the pane points to the flag and the settings and opens
    // in the window, so it comes last and is destroyed first.
    CTestWindow window;
    std::vector<CMIDICCSetting> settings{2};
    Core::TValue<bool> useGlobal;
    CTestPane pane;

    explicit SPage(bool withFlag, bool flag = false)
        : useGlobal(flag), pane(withFlag ? &useGlobal : nullptr, settings)
    {
        // Two different curves, neither of them the default 6, so a row overwritten during
        // building would be noticed. They are set before Create, which builds the page.
        settings[0].SetCurve(3);
        settings[1].SetCurve(5);
        pane.SetSize(Core::C2DSize(665, 510));
        EXPECT_TRUE(pane.Create(window.Content()));
    }
    // Lists the six controls the flag governs, two "All" controls and two per row. The use-global
    // box is left out because it must stay usable. Call it again after reopening, as the pointers
    // change.
    std::vector<GUI::IWidget*> Governed()
    {
        std::vector<GUI::IWidget*> governed{pane.allCurve, pane.allEnabled};
        governed.insert(governed.end(), pane.curves.begin(), pane.curves.end());
        governed.insert(governed.end(), pane.enables.begin(), pane.enables.end());
        return governed;
    }
};

TEST(SettingsPane, BuildsItsContentWhenItOpensAndReleasesItWhenItCloses)
{
    SPage page(true);
    EXPECT_EQ(&page.pane.GetBackground(), page.pane.GetContent()) << "the background is the scrolled content";
    EXPECT_EQ(page.pane.columnSize, page.pane.GetBackground().GetSize());
    GUI::ILightWidget& root = page.pane.GetBackground().GetLightWidget();
    // The lists and boxes are not light widgets, so they do not count here.
    EXPECT_EQ(2, ChildCount(root)) << "the use-global label and the header";
    EXPECT_EQ(2u, page.pane.curves.size());
    EXPECT_EQ(3, page.settings[0].GetCurve()) << "building leaves the rows as they were";
    EXPECT_EQ(5, page.settings[1].GetCurve());

    page.pane.Close();
    // The same root is read after closing: the background stays, and its children go.
    EXPECT_EQ(0, ChildCount(root));

    // Opened again, the page builds afresh.
    EXPECT_TRUE(page.pane.Create(page.window.Content()));
    EXPECT_EQ(2, ChildCount(root));
    EXPECT_EQ(3, page.settings[0].GetCurve());
}

TEST(SettingsPane, TextsUseTheSharedFontsAndTheSystemColours)
{
    SPage page(false);
    Graphics::CTextDrawer& header = page.pane.header->GetGraphics();
    const Graphics::CColor text = GUI::GetSystemColor(0);
    EXPECT_EQ(text.red, header.GetTextColor().red);
    EXPECT_EQ(text.green, header.GetTextColor().green);
    EXPECT_EQ(text.blue, header.GetTextColor().blue);
    EXPECT_EQ(14, header.GetFont().GetHeight());
    // A separate set of fonts, to check the weights directly: 400 is normal and 700 is bold.
    CSettingsFonts fonts;
    EXPECT_EQ(14, fonts.GetHeaderFont().GetHeight());
    EXPECT_EQ(700, fonts.GetHeaderFont().GetWeight());
    EXPECT_FALSE(fonts.GetHeaderFont().IsItalic());
    EXPECT_EQ(14, fonts.GetBodyFont().GetHeight());
    EXPECT_EQ(400, fonts.GetBodyFont().GetWeight());
    EXPECT_EQ(700, fonts.GetAllFont().GetWeight());
    EXPECT_TRUE(fonts.GetAllFont().IsItalic());
}

TEST(SettingsPane, TheUseGlobalFlagDisablesTheGovernedControlsFromTheStart)
{
    SPage page(true, true);
    CGUISysParamCheckBox* useGlobal = page.pane.GetUseGlobalCheckBox();
    ASSERT_NE(nullptr, useGlobal);
    EXPECT_TRUE(useGlobal->IsChecked());
    // If the box were disabled along with the rest, the user could not turn the flag off again.
    EXPECT_TRUE(useGlobal->IsEnabled());
    for (GUI::IWidget* control : page.Governed())
        EXPECT_FALSE(control->IsEnabled());

    // Goes through the native button, so one click must change both the flag and the state of all
    // the controls bound to it.
    ViewOf<Platform::Controls::CButton>(*useGlobal).PerformClick();
    EXPECT_FALSE(page.useGlobal.GetValue());
    for (GUI::IWidget* control : page.Governed())
        EXPECT_TRUE(control->IsEnabled());
    EXPECT_EQ(3, page.settings[0].GetCurve()) << "the values stay";

    ViewOf<Platform::Controls::CButton>(*useGlobal).PerformClick();
    EXPECT_TRUE(page.useGlobal.GetValue());
    for (GUI::IWidget* control : page.Governed())
        EXPECT_FALSE(control->IsEnabled());
}

TEST(SettingsPane, WithoutAFlagNothingIsGoverned)
{
    SPage page(false);
    EXPECT_EQ(nullptr, page.pane.GetUseGlobalCheckBox());
    for (GUI::IWidget* control : page.Governed())
        EXPECT_TRUE(control->IsEnabled());
}

TEST(SettingsPane, TheAllControlsSetEveryRowEvenToTheValueTheyShow)
{
    SPage page(false);
    auto& allCurve = ViewOf<Platform::Controls::CPopUpButton>(*page.pane.allCurve);
    EXPECT_STREQ("Linear", allCurve.GetTitleOfSelectedItem()) << "the \"All\" value starts at its default";

    // The choice travels from the list to the wrapper, through the link to both row parameters and
    // so into the settings. The second row's own list must follow as well.
    allCurve.ChooseItem(9);
    EXPECT_EQ(9, page.settings[0].GetCurve());
    EXPECT_EQ(9, page.settings[1].GetCurve());
    EXPECT_STREQ("Slow 2", ViewOf<Platform::Controls::CPopUpButton>(*page.pane.curves[1]).GetTitleOfSelectedItem());

    // A row changed by hand changes neither the "All" value nor the others...
    ViewOf<Platform::Controls::CPopUpButton>(*page.pane.curves[0]).ChooseItem(2);
    EXPECT_EQ(2, page.settings[0].GetCurve());
    EXPECT_EQ(9, page.settings[1].GetCurve());
    EXPECT_STREQ("Slow 2", allCurve.GetTitleOfSelectedItem());
    // ...and choosing the value already shown sets it on every row again.
    allCurve.ChooseItem(9);
    // The first row goes from 2 back to 9 although "All" was 9 all along. A link that listened for
    // changes alone would leave it at 2.
    EXPECT_EQ(9, page.settings[0].GetCurve());

    // The "All" box starts unchecked, so the first click enables both rows and the second disables
    // them.
    ViewOf<Platform::Controls::CButton>(*page.pane.allEnabled).PerformClick();
    EXPECT_TRUE(page.settings[0].IsEnabled());
    EXPECT_TRUE(page.settings[1].IsEnabled());
    ViewOf<Platform::Controls::CButton>(*page.pane.allEnabled).PerformClick();
    EXPECT_FALSE(page.settings[0].IsEnabled());
    EXPECT_FALSE(page.pane.enables[1]->IsChecked());
}

} // namespace
} // namespace Orvex::Audio::Plugin
