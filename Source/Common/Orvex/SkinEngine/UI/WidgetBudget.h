#pragma once

#include "Orvex/Core/MessageLog.h"

namespace Orvex::SkinEngine {

/// The widget elements one parse of a skin may build, those of the items of
/// its collections included: a skin comes from anywhere, and each widget
/// costs memory and time to build, bind, lay out and tear down. Past
/// `MaxWidgets` alive at once an element is not built and an error is
/// logged, once per budget. A collection item gives its places back when it
/// is destroyed.
/// Thread: the GUI thread of the skin window. Real-time safe: no.
class CWidgetBudget
{
public:
    /// Over a hundred times the widgets of the factory skin.
    static constexpr int MaxWidgets = 32768;

    /// Takes a place for one more widget element; false, with an error
    /// logged into `log` the first time, when none is left.
    bool Take(Core::IMessageLog* log);
    /// Gives back `count` places taken before.
    void GiveBack(int count) { m_Left += count; }

private:
    int m_Left = MaxWidgets;
    bool m_Reported = false;
};

} // namespace Orvex::SkinEngine
