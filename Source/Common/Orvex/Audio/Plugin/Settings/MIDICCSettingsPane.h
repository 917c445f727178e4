#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Settings/SettingsTablePane.h"
#include "Orvex/Core/Containers/Vector.h"

#include <memory>

namespace Orvex::DataModel::Objects {
class CParamInfo;
}

namespace Orvex::Audio::Plugin {

class CConstMIDICCMessageTimerProxy;

/// A page of the settings dialog that maps parameters to MIDI control
/// changes, one row per parameter: channel, controller number, enabled state,
/// a "Learn" button, response curve, and the part of the parameter's range the
/// controller covers. The output form ("MIDI Output") takes channels 1 to 16;
/// the input form ("MIDI Input") 0 to 16, 0 standing for any channel.
///
/// While a row's "Learn" button is down the row's channel and controller
/// number follow the last control change received (at once, then on every
/// new one); pressing "Learn" in a row releases it in every other row. The row
/// "All Parameters " sets the channel, the enabled state or the curve it is
/// given in every row, also when the value given is the one it shows; it
/// starts at the defaults and never shows the rows' values. Only the first
/// min(settings, parameters) rows show.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: everything passed is borrowed and outlives the page; the
/// settings and the flag are the caller's working copies.
class CMIDICCSettingsPane : public CSettingsTablePane
{
public:
    /// The response curve items, in the order of their curve codes.
    static constexpr int CurveItemCount = 13;
    static const char* const CurveItems[CurveItemCount];
    static constexpr int DefaultNumber = 65;

    /// `lastMessage` and `settings` may be null (no learning, no rows);
    /// `useGlobal` (preset form) may be null.
    CMIDICCSettingsPane(CConstMIDICCMessageTimerProxy* lastMessage, const ISettingsParams& params,
                        Containers::IVector<IMIDICCSetting>* settings, Core::TIValue<bool>* useGlobal);

    /// True for the output form; set before the page opens.
    void SetOutput(bool output) { m_Output = output; }
    bool IsOutput() const { return m_Output; }

protected:
    std::unique_ptr<Layout::CGroupLayoutCell> BuildContent() override;

private:
    struct SRowLinks;

    DataModel::Objects::CParamInfo ChannelDescription() const;
    /// Read-only parameters of the last message's channel and number; null
    /// without a last message.
    void MakeLastMessageParams(DataModel::ConstParamObject*& channel, DataModel::ConstParamObject*& number);
    void AddAllParametersRow(Layout::CTableLayoutCell& table, SRowLinks& links);
    void AddParameterRow(Layout::CTableLayoutCell& table, int index, const SRowLinks& links);
    GUI::IWidget* AddNumberBox(DataModel::ParamObject& param);
    GUI::IWidget* AddCurveList(DataModel::ParamObject& param);
    void AddRangeControl(Layout::CTableLayoutCell& table, DataModel::ParamObject& param);

    CConstMIDICCMessageTimerProxy* m_LastMessage;
    const ISettingsParams& m_Params;
    Containers::IVector<IMIDICCSetting>* m_Settings;
    bool m_Output = false;
};

} // namespace Orvex::Audio::Plugin
