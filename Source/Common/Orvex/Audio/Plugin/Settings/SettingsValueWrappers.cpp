/*
 * Wraps plain settings values as parameters, so that controls and links can work on them through
 * one interface. Each factory passes the object with a getter and a setter as member pointers, and
 * Described then copies in the type, range and default. A wrapper refers to the object it was
 * given, so that object must outlive it.
 */
#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"

namespace Orvex::Audio::Plugin {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// Takes the wrapper over and hands the same one back, so a factory can construct and describe in
// one expression. The description is copied, which lets callers pass a temporary such as the
// result of OnOffDescription.
template <class W>
std::unique_ptr<W> Described(std::unique_ptr<W> wrapper, const IConstParamInfo& description)
{
    wrapper->GetInfo().Copy(description);
    return wrapper;
}

// The getter and setter choose which field of the setting the wrapper edits. The five null
// arguments are the places where MakeAllValueParam passes capture, release and the three event
// providers; a setting is wrapped without them.
std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDIIntParam(IMIDICCSetting& setting,
                                                                   int (IMIDICCSetting::*getter)() const,
                                                                   void (IMIDICCSetting::*setter)(int),
                                                                   const IConstParamInfo& description)
{
    return Described(std::make_unique<SkinEngine::CMIDISettingIntParam>(&setting, getter, setter, nullptr, nullptr,
                                                                        nullptr, nullptr, nullptr),
                     description);
}

// Separate from the int version because the member pointer types and the wrapper class differ.
std::unique_ptr<SkinEngine::CMIDISettingFloatParam> MakeMIDIFloatParam(IMIDICCSetting& setting,
                                                                       float (IMIDICCSetting::*getter)() const,
                                                                       void (IMIDICCSetting::*setter)(float),
                                                                       const IConstParamInfo& description)
{
    return Described(std::make_unique<SkinEngine::CMIDISettingFloatParam>(&setting, getter, setter, nullptr, nullptr,
                                                                          nullptr, nullptr, nullptr),
                     description);
}

} // namespace

CParamInfo OnOffDescription()
{
    // Off is 0 and on is 1, with off as the default.
    return Description(0, 0.0f, 1.0f, 0.0f);
}

CParamInfo Description(int type, float min, float max, float defaultValue)
{
    // Only the type, the range and the default vary; the remaining arguments are the same for each
    // description made here.
    return CParamInfo(type, min, max, defaultValue, nullptr, nullptr, nullptr, nullptr, false);
}

std::unique_ptr<CSettingsFlagParam> MakeFlagParam(Core::TIValue<bool>& flag, const IConstParamInfo& description)
{
    // A change made through the wrapper goes to the caller's flag by SetValue.
    return Described(std::make_unique<CSettingsFlagParam>(&flag, &Core::TIConstValue<bool>::GetValue,
                                                          &Core::TIValue<bool>::SetValue, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr),
                     description);
}

std::unique_ptr<CSettingsDoubleParam> MakeDoubleParam(Core::TIValue<double>& value,
                                                      const IConstParamInfo& description)
{
    // The value is a double, but the range and default in its description are floats.
    return Described(std::make_unique<CSettingsDoubleParam>(&value, &Core::TIConstValue<double>::GetValue,
                                                            &Core::TIValue<double>::SetValue, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr),
                     description);
}

std::unique_ptr<CSettingsAllValueParam> MakeAllValueParam(DataModel::Objects::CCaptureParam& value)
{
    using DataModel::Objects::CCaptureParam;
    // The wrapped value is itself a parameter, so capture, release and its events are passed on as
    // well, and the description is its own. The value must be kept by the page before this wrapper
    // is: values are deleted newest first, so the wrapper goes while its value still exists.
    return Described(std::make_unique<CSettingsAllValueParam>(
                         &value, &CCaptureParam::GetValue, &CCaptureParam::SetValue, &CCaptureParam::Capture,
                         &CCaptureParam::Release, &value.GetValueSetEventProvider(),
                         &value.GetCaptureEventProvider(), &value.GetReleaseEventProvider()),
                     value.GetConstInfo());
}

std::unique_ptr<DataModel::CEnableParam> MakeEnableParam(Core::IEnable& object, const IConstParamInfo& description)
{
    // Turns an enabled state into a parameter that a link can set. With the reversed use-global
    // link, a flag of 1 arrives here as 0 and disables the object, and a flag of 0 arrives as 1
    // and enables it.
    return Described(std::make_unique<DataModel::CEnableParam>(&object, &Core::IConstEnable::IsEnabled,
                                                               &Core::IEnable::SetEnabled, nullptr, nullptr, nullptr,
                                                               nullptr, nullptr),
                     description);
}

std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDIChannelParam(IMIDICCSetting& setting,
                                                                       const IConstParamInfo& description)
{
    // Both pointers must name the same field. The channel, number and curve accessors share their
    // types, so the compiler would accept a mixed pair.
    return MakeMIDIIntParam(setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, description);
}

std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDINumberParam(IMIDICCSetting& setting,
                                                                      const IConstParamInfo& description)
{
    return MakeMIDIIntParam(setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, description);
}

std::unique_ptr<SkinEngine::CMIDISettingIntParam> MakeMIDICurveParam(IMIDICCSetting& setting,
                                                                     const IConstParamInfo& description)
{
    return MakeMIDIIntParam(setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, description);
}

std::unique_ptr<SkinEngine::CMIDISettingFloatParam> MakeMIDIMinParam(IMIDICCSetting& setting,
                                                                     const IConstParamInfo& description)
{
    // Min and Max get a wrapper each, so an "All" link can set one of them in the rows and leave
    // the other alone.
    return MakeMIDIFloatParam(setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, description);
}

std::unique_ptr<SkinEngine::CMIDISettingFloatParam> MakeMIDIMaxParam(IMIDICCSetting& setting,
                                                                     const IConstParamInfo& description)
{
    return MakeMIDIFloatParam(setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, description);
}

} // namespace Orvex::Audio::Plugin
