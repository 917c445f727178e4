#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"
#include "Orvex/SkinWidgets/RedrawForwarder.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of a parameter text control: a text drawn in the colour of
/// the widget's pushable state (one colour per state, all black at first).
/// The drawing is as large as its text drawer, which may follow its text.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the text and the state value are borrowed and outlive the
/// drawing (the widget holds all three).
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    /// Sized as the text drawer; the text in the colour of the current state.
    CTextControlGraphics(Core::TIConstValue<const char*>& text,
                         Core::TIConstValue<PushableWidget::EStateValue>& stateValue);
    CTextControlGraphics(const CTextControlGraphics&) = delete;
    CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;
    ~CTextControlGraphics() override;

    /// The colour of one state (0 to 4; any other is ignored); the text takes
    /// the colour of the current state again.
    void SetTextColor(int state, const Graphics::CColor& color);
    /// The text drawer, for font, format, colours and sizing. Ownership: the
    /// drawing's.
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override
    {
        m_TextDrawer.Draw(surface, region);
    }
    /// Everywhere, also where no text is drawn.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return m_TextDrawer.IsTransparent(); }
    /// The text drawer's size, then this drawing's, each notifying when it
    /// changed.
    void SetSize(const Core::C2DSize& size) override;

private:
    static constexpr int StatesCount = 5;

    void UpdateTextColor();
    void UpdateSize();

    Graphics::CTextDrawer m_TextDrawer;
    Graphics::CColor m_Colors[StatesCount] = {};
    CRedrawForwarder m_RedrawForwarder{m_TextDrawer, *this};
    Core::TCommand<CTextControlGraphics> m_StateListener{this, &CTextControlGraphics::UpdateTextColor};
    Core::TCommand<CTextControlGraphics> m_SizeListener{this, &CTextControlGraphics::UpdateSize};
    Core::TIConstValue<PushableWidget::EStateValue>& m_StateValue;
};

} // namespace Orvex::DataModel::GUIWidgets
