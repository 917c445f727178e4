#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// Passes every redraw request of an inner drawer on, rectangle unchanged, to
/// the redraw listeners of the drawer that shows it: a widget listens only to
/// its own drawer.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: both drawers are borrowed and outlive the forwarder (it is a
/// member of the outer drawer, declared after the inner one).
class CRedrawForwarder
{
public:
    CRedrawForwarder(Graphics::I2DGraphics& inner, Graphics::I2DGraphics& outer)
        : m_Inner(inner),
          m_Outer(dynamic_cast<Core::TIArgNotify<const Core::C2DRectangle&>&>(outer.GetRedrawEventProvider()))
    {
        m_Inner.GetRedrawEventProvider().AddListener(m_Command);
    }
    CRedrawForwarder(const CRedrawForwarder&) = delete;
    CRedrawForwarder& operator=(const CRedrawForwarder&) = delete;
    ~CRedrawForwarder() { m_Inner.GetRedrawEventProvider().RemoveListener(&m_Command); }

private:
    using CNotify = Core::TIArgNotify<const Core::C2DRectangle&>;

    Graphics::I2DGraphics& m_Inner;
    const CNotify& m_Outer;
    Core::TConstArgCommand<CNotify, const Core::C2DRectangle&> m_Command{&m_Outer, &CNotify::Notify};
};

} // namespace Orvex::DataModel::GUIWidgets
