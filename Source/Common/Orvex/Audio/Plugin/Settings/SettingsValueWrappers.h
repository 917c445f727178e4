#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Model/MIDIWrappers.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/ModelObjectWrappers.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <memory>

namespace Orvex::Audio::Plugin {

// The values the settings pages show to their controls: each a value wrapper
// over one getter and setter of a working copy, with a description of its
// own. The pages' wrappers take no value-changed source from the settings
// (they notify once after each set of their own), except the "All" value,
// which reports every set of its parameter, changed or not, so that choosing
// the value already shown still reaches every row.
// Thread: the GUI thread of the settings dialog. Real-time safe: no.
// Ownership: each Make function returns a new wrapper for the caller; the
// wrapped object is borrowed and must outlive it.

/// A flag (bool; a value other than 0 sets true).
using CSettingsFlagParam =
    DataModel::TCaptureValueWrapper<Core::TIValue<bool>, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, bool, bool, Core::TIConstValue<bool>>;
/// A double such as the output refresh rate (widened on set, rounded to float
/// on read).
using CSettingsDoubleParam =
    DataModel::TCaptureValueWrapper<Core::TIValue<double>, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, double, double, Core::TIConstValue<double>>;
/// A free-standing parameter, forwarding its value-set, capture and release
/// events.
using CSettingsAllValueParam =
    DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureParam, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, float, float>;

/// An on/off description: type 0, 0 to 1, default 0.
DataModel::Objects::CParamInfo OnOffDescription();
/// A description without texts of its own.
DataModel::Objects::CParamInfo Description(int type, float min, float max, float defaultValue);

std::unique_ptr<CSettingsFlagParam> MakeFlagParam(Core::TIValue<bool>& flag,
                                                  const DataModel::Objects::IConstParamInfo& description);
std::unique_ptr<CSettingsDoubleParam> MakeDoubleParam(Core::TIValue<double>& value,
                                                      const DataModel::Objects::IConstParamInfo& description);
/// The "All" value's wrapper; its description is a copy of the value's.
std::unique_ptr<CSettingsAllValueParam> MakeAllValueParam(DataModel::Objects::CCaptureParam& value);
/// The enabled state of a control, a link or a setting.
std::unique_ptr<DataModel::CEnableParam> MakeEnableParam(Core::IEnable& object,
                                                         const DataModel::Objects::IConstParamInfo& description);

/// The fields of a MIDI control-change setting: channel, controller number and
/// response curve code (ints, truncated toward zero on set), minimum and
/// maximum (floats).
std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDIChannelParam(
    IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& description);
std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDINumberParam(
    IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& description);
std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDICurveParam(
    IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& description);
std::unique_ptr<SkinEngine::CMIDISettingFloatParam> MakeMIDIMinParam(
    IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& description);
std::unique_ptr<SkinEngine::CMIDISettingFloatParam> MakeMIDIMaxParam(
    IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& description);

} // namespace Orvex::Audio::Plugin
