/*
 * Copies and compares settings records through their interfaces, so the concrete record classes do
 * not matter here. The list functions pair records by index; the MIDI one hands each pair to the
 * single-record copy.
 */
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

void CopyMIDICCSetting(const IMIDICCSetting& source, IMIDICCSetting& destination)
{
    destination.SetChannel(source.GetChannel());
    destination.SetEnabled(source.IsEnabled());
    destination.SetNumber(source.GetNumber());
    destination.SetCurve(source.GetCurve());
    destination.SetMax(source.GetMax());
    destination.SetMin(source.GetMin());
}

bool HaveSameMIDICCSetting(const IMIDICCSetting& a, const IMIDICCSetting& b)
{
    // Equal when neither value is smaller: 0.5 and 0.5 match, 0.5 and 0.6 do not. A NaN on either
    // side compares as the same as any number.
    const auto same = [](float x, float y) { return !(x < y || x > y); };
    return a.GetChannel() == b.GetChannel() && a.IsEnabled() == b.IsEnabled() && a.GetNumber() == b.GetNumber() &&
           a.GetCurve() == b.GetCurve() && same(a.GetMax(), b.GetMax()) && same(a.GetMin(), b.GetMin());
}

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    // With 5 source and 3 destination records the count is 3, so source records 3 and 4 are left
    // out; an empty list on either side copies nothing.
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
        CopyMIDICCSetting(source.Get(i), destination.Get(i));
}

void CopyAutomationSettings(const Containers::IConstVector<IAutomationSetting>& source,
                            Containers::IVector<IAutomationSetting>& destination)
{
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
        destination.Get(i).SetEnabled(source.Get(i).IsEnabled());
}

} // namespace Orvex::Audio::Plugin
