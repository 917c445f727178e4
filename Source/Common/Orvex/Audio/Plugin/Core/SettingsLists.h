#pragma once

#include "Orvex/Audio/Plugin/Core/AutomationSetting.h"
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::Plugin {

/// The storage of the settings lists; the list serializers work on it.
using CMIDICCSettingVector =
    Core::TDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CMIDICCSetting>>;
using CAutomationSettingVector = Core::TDynamicVector<CAutomationSetting, Core::CStepGrowthStrategy,
                                                      Core::TEqualOperatorCopier<CAutomationSetting>>;

/// A list of MIDI control-change records held by value: one per input
/// parameter ("Bypass" first) or one per output parameter. Built with its size
/// (`CMIDICCSettings(n)`: n default records) and never resized afterwards, so
/// the audio thread may read its records while another thread changes them.
/// Stored with `Serialization::TVectorSerializer` / `TVectorDeSerializer` over
/// `GetVector()`.
using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting,
                                                          Containers::IVector<IMIDICCSetting>, CMIDICCSettingVector>;

/// A list of automation records, one per output parameter; as `CMIDICCSettings`.
using CAutomationSettings =
    CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting,
                                      Containers::IVector<IAutomationSetting>, CAutomationSettingVector>;

/// Sets the destination record's channel, enabled state, number, curve, max
/// and min, in this order, through its setters (so each raises its own
/// events).
/// Thread: one writer per destination. Real-time safe: no (raises events).
void CopyMIDICCSetting(const IMIDICCSetting& source, IMIDICCSetting& destination);

/// True when the two records hold the same channel, enabled state, number,
/// curve, max and min.
/// Thread: any. Real-time safe: yes.
bool HaveSameMIDICCSetting(const IMIDICCSetting& a, const IMIDICCSetting& b);

/// For each index below the smaller of the two sizes, copies the record as
/// `CopyMIDICCSetting` does. Sizes never change.
/// Thread: one writer per destination. Real-time safe: no (raises events).
void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination);

/// For each index below the smaller of the two sizes, sets the destination
/// record's enabled state through its setter. Sizes never change.
/// Thread: one writer per destination. Real-time safe: no (raises events).
void CopyAutomationSettings(const Containers::IConstVector<IAutomationSetting>& source,
                            Containers::IVector<IAutomationSetting>& destination);

} // namespace Orvex::Audio::Plugin
