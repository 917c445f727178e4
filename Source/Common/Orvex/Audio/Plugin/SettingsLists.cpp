#include "Orvex/Audio/Plugin/SettingsLists.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.Get(i);
        IMIDICCSetting& to = destination.Get(i);
        to.SetChannel(from.GetChannel());
        to.SetEnabled(from.IsEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

void CopyAutomationSettings(const Containers::IConstVector<IAutomationSetting>& source,
                            Containers::IVector<IAutomationSetting>& destination)
{
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
        destination.Get(i).SetEnabled(source.Get(i).IsEnabled());
}

} // namespace Orvex::Audio::Plugin
