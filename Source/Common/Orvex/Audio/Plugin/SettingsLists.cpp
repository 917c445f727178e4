/*
 * Copies settings between two lists position by position and reports whether the destination held
 * anything different beforehand. Both copy functions cover just the indexes the two lists share,
 * so entries past the shorter list's end keep their values. The result compares old with new; the
 * setters run for each shared entry even when nothing differs.
 */
#include "Orvex/Audio/Plugin/SettingsLists.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

namespace {

bool Differ(float a, float b)
{
    // Equal values give false, and so does a NaN on either side, since both orderings fail for it.
    return a < b || a > b;
}

bool SameMIDICCSetting(const IMIDICCSetting& a, const IMIDICCSetting& b)
{
    return a.GetChannel() == b.GetChannel() && a.IsEnabled() == b.IsEnabled() && a.GetNumber() == b.GetNumber() &&
           a.GetCurve() == b.GetCurve() && !Differ(a.GetMax(), b.GetMax()) && !Differ(a.GetMin(), b.GetMin());
}

} // namespace

bool CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    const int count = std::min(source.GetCount(), destination.GetCount());
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.Get(i);
        IMIDICCSetting& to = destination.Get(i);
        // Must precede the setters, which erase the old values. Once changed is true the
        // comparison is skipped, but the copying below continues.
        changed = changed || !SameMIDICCSetting(from, to);
        to.SetChannel(from.GetChannel());
        to.SetEnabled(from.IsEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
    return changed;
}

bool CopyAutomationSettings(const Containers::IConstVector<IAutomationSetting>& source,
                            Containers::IVector<IAutomationSetting>& destination)
{
    const int count = std::min(source.GetCount(), destination.GetCount());
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        const bool enabled = source.Get(i).IsEnabled();
        changed = changed || destination.Get(i).IsEnabled() != enabled;
        destination.Get(i).SetEnabled(enabled);
    }
    return changed;
}

} // namespace Orvex::Audio::Plugin
