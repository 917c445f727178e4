/*
 * Builds the MIDI mapping table and wires its fields together with parameter links. BuildContent
 * first makes the parameters of the last message and the page-wide learn link, then the row for
 * all parameters with its three links, and last the parameter rows, which join those links. Inside
 * a row, the box, the "All" link and the learn link of a field share one parameter object made
 * over the setting, so a value takes the same way into the setting whichever of them supplies it.
 * The order matters because the rows use the links without testing them for null.
 */
#include "Orvex/Audio/Plugin/Settings/MIDICCSettingsPane.h"

#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"
#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"
#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/SkinWidgets/GUIParamTextControl.h"
#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"
#include "Orvex/SkinWidgets/GUISysParamDropDownList.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"

#include <string>

namespace Orvex::Audio::Plugin {

using namespace SettingsPaneLayout;
using DataModel::ParamObject;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// The position of a text is the curve value it stands for: "Fast 5" is 0, "Linear" is 6 and "Slow
// 5" is 12. Moving an entry would change the meaning of values already held in settings.
const char* const CMIDICCSettingsPane::CurveItems[CurveItemCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};

namespace {

constexpr int MaxChannel = 16;
constexpr float MaxNumber = 127.0f;
constexpr int NumberBoxWidth = 30;
constexpr int NumberBoxHeight = 20;
constexpr int LearnButtonWidth = 60;
constexpr int LearnButtonHeight = 25;
constexpr int CurveListWidth = 72;
constexpr int CurveListHeight = 22;
constexpr int RangeControlWidth = 70;
constexpr int RangeDragPixels = 100;
constexpr int TextColorKind = 0;
constexpr int StateCount = 5;
constexpr int RightAligned = 2;
constexpr int VerticallyCentred = 1;

// Learning in one row stops it in every other: the learn link sets every
// learn value but the one just pressed to 0.
float CombineNothing(DataModel::Objects::IConstFloatValues&)
{
    return 0.0f;
}

CParamInfo CurveDescription()
{
    // The values run from 0, so the highest is one less than the number of curves.
    return Description(IConstParamInfo::Integer, 0.0f, static_cast<float>(CMIDICCSetting::CurveCount - 1),
                       static_cast<float>(CMIDICCSetting::LinearCurve));
}

CParamInfo NumberDescription(float defaultValue)
{
    // Only the default differs between the uses: the rows pass DefaultNumber, the parameter of the
    // last message passes 0.
    return Description(IConstParamInfo::Integer, 0.0f, MaxNumber, defaultValue);
}

// The parameter's own description under the name `prefix` + its name, with
// `defaultValue`.
CParamInfo RangeDescription(const IConstParamInfo& param, const char* prefix, float defaultValue)
{
    CParamInfo description;
    // The copy comes first because it brings the parameter's own default and name, which the calls
    // below then replace. A parameter named "Gain" with the prefix "Min " becomes "Min Gain"; a
    // null name leaves the prefix alone.
    description.Copy(param);
    description.SetDefault(defaultValue);
    const char* name = param.GetName();
    description.SetName((std::string(prefix) + (name != nullptr ? name : "")).c_str());
    return description;
}

} // namespace

// The links the rows join: the "All" links of the three fields and the learn
// link with the last message's values; any may be null.
struct CMIDICCSettingsPane::SRowLinks
{
    // AddAllParametersRow fills these three, and BuildContent sets the learn link; AddParameterRow
    // relies on all four being set. The two message parameters may stay null.
    CMultipleCaptureParamLink* allChannel = nullptr;
    CMultipleCaptureParamLink* allEnabled = nullptr;
    CMultipleCaptureParamLink* allCurve = nullptr;
    CMultipleCaptureParamLink* learn = nullptr;
    DataModel::ConstParamObject* lastChannel = nullptr;
    DataModel::ConstParamObject* lastNumber = nullptr;
};

CMIDICCSettingsPane::CMIDICCSettingsPane(CConstMIDICCMessageTimerProxy* lastMessage, const ISettingsParams& params,
                                         Containers::IVector<IMIDICCSetting>* settings,
                                         Core::TIValue<bool>* useGlobal)
    : CSettingsTablePane(useGlobal), m_LastMessage(lastMessage), m_Params(params), m_Settings(settings)
{
}

CParamInfo CMIDICCSettingsPane::ChannelDescription() const
{
    // The lowest channel is also the default: the output form gives 1 to 16 with default 1, the
    // input form 0 to 16 with default 0.
    const float first = m_Output ? 1.0f : 0.0f;
    return Description(IConstParamInfo::Integer, first, static_cast<float>(MaxChannel), first);
}

std::unique_ptr<Layout::CGroupLayoutCell> CMIDICCSettingsPane::BuildContent()
{
    SRowLinks links;
    MakeLastMessageParams(links.lastChannel, links.lastNumber);
    // One link serves the whole page. It has no members yet; each parameter row adds its learn
    // value to it later.
    links.learn = AddMultipleLink();
    links.learn->SetCombineFunction(&CombineNothing);
    links.learn->SetTriggerOnModify(true);
    links.learn->SetEnabled(true);

    Layout::CTableLayoutCell* table = nullptr;
    std::unique_ptr<Layout::CGroupLayoutCell> column = MakeColumn(table);
    Graphics::IFont& body = GetFonts().GetBodyFont();
    AddHeader(*table, "Parameter Name");
    // The headers and the rows have to agree cell by cell. After this blank come channel,
    // controller number and enabled state, then three cells of which the first stands over the
    // "Learn" buttons, then the curve and the two range ends.
    AddGap(*table);
    AddHeader(*table, "Channel", m_Output ? "(1-16)" : "(0-16)", body);
    AddHeader(*table, "CC", "(0-127)", body);
    AddHeader(*table, "Enable", "MIDI", GetFonts().GetHeaderFont());
    AddGap(*table);
    AddGap(*table);
    AddGap(*table);
    AddHeader(*table, "Response");
    AddHeader(*table, "Min");
    AddHeader(*table, "Max");

    // This has to come before the loop, since it creates the "All" links that each parameter row
    // adds its fields to.
    AddAllParametersRow(*table, links);
    AddSpacerRow(*table);
    const int rows = RowCount(m_Settings != nullptr ? m_Settings->GetCount() : 0, m_Params.GetCount());
    for (int i = 0; i < rows; ++i)
        AddParameterRow(*table, i, links);
    FinishContent();
    return column;
}

void CMIDICCSettingsPane::MakeLastMessageParams(DataModel::ConstParamObject*& channel,
                                                DataModel::ConstParamObject*& number)
{
    // Both outputs keep the null they have in SRowLinks, so the learn links of the rows are given
    // null sources.
    if (m_LastMessage == nullptr)
        return;
    Core::IEventProvider* changed = &m_LastMessage->GetChangedEventProvider();
    auto channelParam = std::make_unique<SkinEngine::CMIDIMessageIntParam>(
        m_LastMessage, &IConstMIDICCMessage::GetChannel, changed, nullptr, nullptr);
    // The description is the one the channel fields of the rows use, so a captured channel has the
    // same range as the field it is written to. The number below likewise shares the range 0 to
    // 127.
    channelParam->GetInfo().Copy(ChannelDescription());
    auto numberParam = std::make_unique<SkinEngine::CMIDIMessageIntParam>(
        m_LastMessage, &IConstMIDICCMessage::GetNumber, changed, nullptr, nullptr);
    numberParam->GetInfo().Copy(NumberDescription(0.0f));
    channel = AddValue(std::move(channelParam));
    number = AddValue(std::move(numberParam));
}

void CMIDICCSettingsPane::AddAllParametersRow(Layout::CTableLayoutCell& table, SRowLinks& links)
{
    StartAllParametersRow(table);
    AddGap(table);

    CCaptureParam* channel = MakeAllValue(ChannelDescription());
    AddControlCell(table, AddNumberBox(*channel));
    links.allChannel = MakeAllLink(*AddValue(MakeAllValueParam(*channel)));
    // The controller number has no common field and no link, so it is set row by row; the blank
    // keeps the column.
    AddGap(table);

    CCaptureParam* enabled = MakeAllValue(OnOffDescription());
    CGUISysParamCheckBox* enabledBox = AddControl(std::make_unique<CGUISysParamCheckBox>(*enabled));
    if (enabledBox != nullptr)
        BindEnabledToUseGlobal(*enabledBox);
    AddControlCell(table, enabledBox);
    links.allEnabled = MakeAllLink(*enabled);
    AddGap(table);
    AddGap(table);
    AddGap(table);

    CCaptureParam* curve = MakeAllValue(CurveDescription());
    AddControlCell(table, AddCurveList(*curve));
    links.allCurve = MakeAllLink(*AddValue(MakeAllValueParam(*curve)));
}

void CMIDICCSettingsPane::AddParameterRow(Layout::CTableLayoutCell& table, int index, const SRowLinks& links)
{
    IMIDICCSetting& setting = m_Settings->Get(index);
    const IConstParamInfo& param = m_Params.Get(index).GetConstInfo();
    StartParameterRow(table, m_Params, index);
    AddGap(table);

    // Learning links the last message to the row while its button is down.
    DataModel::Objects::CCaptureParamLink* channelLearn = AddLink();
    DataModel::Objects::CCaptureParamLink* numberLearn = AddLink();
    // The two links are given their ends here but are not switched on directly; that is left to
    // the learn switch further down.
    channelLearn->SetSource(links.lastChannel);
    numberLearn->SetSource(links.lastNumber);

    ParamObject* channel = AddValue(MakeMIDIChannelParam(setting, ChannelDescription()));
    channelLearn->SetDestination(channel);
    // The common row writes into the same object that the box below edits. The row is only a
    // target of that link, so editing one row does not pass its channel to the others.
    links.allChannel->AddTarget(channel);
    AddControlCell(table, AddNumberBox(*channel));

    ParamObject* number = AddValue(MakeMIDINumberParam(setting, NumberDescription(DefaultNumber)));
    numberLearn->SetDestination(number);
    AddControlCell(table, AddNumberBox(*number));

    ParamObject* enabled = AddValue(MakeEnableParam(setting, OnOffDescription()));
    links.allEnabled->AddTarget(enabled);
    CGUISysParamCheckBox* enabledBox = AddControl(std::make_unique<CGUISysParamCheckBox>(*enabled));
    if (enabledBox != nullptr)
        BindEnabledToUseGlobal(*enabledBox);
    AddControlCell(table, enabledBox);

    // The state of the button lives in a value of the page and not in the setting, so learning is
    // never part of what the settings store.
    auto learnValue = std::make_unique<CCaptureParam>();
    learnValue->GetInfo().Copy(OnOffDescription());
    CCaptureParam* learn = AddValue(std::move(learnValue));
    // As a source, the value announces that its button was pressed; as a target, it can be cleared
    // when another row's button is.
    links.learn->AddSource(learn);
    links.learn->AddTarget(learn);
    // The switch copies the learn value to the enabled states of the row's two links. If row 0 is
    // learning and "Learn" is pressed in row 2, row 0's value goes to 0 and its links go off,
    // while row 2's links come on.
    CMultipleCaptureParamLink* learnSwitch = AddMultipleLink();
    learnSwitch->AddSource(learn);
    learnSwitch->AddTarget(AddValue(MakeEnableParam(*channelLearn, OnOffDescription())));
    learnSwitch->AddTarget(AddValue(MakeEnableParam(*numberLearn, OnOffDescription())));
    learnSwitch->SetEnabled(true);
    CGUISysParamCheckBox* learnButton = AddControl(std::make_unique<CGUISysParamCheckBox>(*learn));
    if (learnButton != nullptr)
    {
        // Drawn as a button, the check box still keeps its state, so it stays down while the row
        // learns.
        learnButton->SetPushLike(true);
        learnButton->SetText("Learn");
        learnButton->SetSize(Core::C2DSize(LearnButtonWidth, LearnButtonHeight));
        BindEnabledToUseGlobal(*learnButton);
    }
    AddControlCell(table, learnButton);
    AddGap(table);
    AddGap(table);

    ParamObject* curve = AddValue(MakeMIDICurveParam(setting, CurveDescription()));
    links.allCurve->AddTarget(curve);
    AddControlCell(table, AddCurveList(*curve));

    // Each end defaults to the matching limit of the parameter, so the defaults span its whole
    // range: a parameter from -20 to 20 gets -20 here and 20 below, and either end can be set
    // anywhere between the two.
    AddRangeControl(table, *AddValue(MakeMIDIMinParam(setting, RangeDescription(param, "Min ", param.GetMin()))));
    AddRangeControl(table, *AddValue(MakeMIDIMaxParam(setting, RangeDescription(param, "Max ", param.GetMax()))));
}

GUI::IWidget* CMIDICCSettingsPane::AddNumberBox(ParamObject& param)
{
    CGUISysParamTextEditBox* box = AddControl(std::make_unique<CGUISysParamTextEditBox>(param));
    // The null goes on to AddControlCell, so a box that could not be made leaves an empty cell and
    // does not shift the row.
    if (box == nullptr)
        return nullptr;
    box->SetSize(Core::C2DSize(NumberBoxWidth, NumberBoxHeight));
    box->GetTextControl().GetConverter().SetContent("{value}");
    BindEnabledToUseGlobal(*box);
    return box;
}

GUI::IWidget* CMIDICCSettingsPane::AddCurveList(ParamObject& param)
{
    CGUISysParamDropDownList* list = AddControl(std::make_unique<CGUISysParamDropDownList>(param));
    if (list == nullptr)
        return nullptr;
    list->SetSize(Core::C2DSize(CurveListWidth, CurveListHeight));
    // The items go in by curve value, because the parameter holds the position in this table.
    for (const char* item : CurveItems)
        list->AddItem(item);
    list->SetFont(GetFonts().GetBodyFont());
    list->InvalidateAll();
    BindEnabledToUseGlobal(*list);
    return list;
}

void CMIDICCSettingsPane::AddRangeControl(Layout::CTableLayoutCell& table, ParamObject& param)
{
    auto* control = new CGUIParamTextControl(param, false);
    GetBackground().GetLightWidget().AddChild(*control, true);
    DataModel::Objects::CParamDataToText& converter = control->GetTextViewer().GetConverter();
    const char* unit = param.GetConstInfo().GetUnit();
    // A null or empty unit drops its placeholder together with the blank before it, so that no
    // space trails the value in this right-aligned text.
    converter.SetContent(unit != nullptr && unit[0] != '\0' ? "{text_value} {unit}" : "{text_value}");
    converter.SetValueSuffix(true);
    Graphics::CTextDrawer& text = control->GetGraphics().GetTextDrawer();
    text.SetFont(GetFonts().GetBodyFont());
    text.SetTextFormat(Graphics::CTextFormat(Graphics::CTextFormat::SingleLine, VerticallyCentred, RightAligned));
    // The width is fixed and the height follows the text. The size set below therefore gives the
    // width and hands back the current height, and the font is set before that height is read.
    text.SetAutoWidthHeight(false, true);
    control->GetGraphics().SetSize(Core::C2DSize(RangeControlWidth, control->GetGraphics().GetSize().height));
    // Every state draws in the system's text colour: a state left unset
    // would draw black once the pointer first passed over the control.
    const Graphics::CColor textColor = GUI::GetSystemColor(TextColorKind);
    for (int state = 0; state < StateCount; ++state)
        control->GetGraphics().SetTextColor(state, textColor);
    control->SetPixelRange(RangeDragPixels);
    if (GUI::ICursor* cursor = GUI::CResourcesManager::CreateCursor(GUI::SizeVCursor))
    {
        // The cursor created here is this method's to delete, after the control has been given it.
        control->SetCursor(cursor);
        delete cursor;
    }
    BindEnabledToUseGlobal(*control);
    AddLightWidget(table, *control);
}

} // namespace Orvex::Audio::Plugin
