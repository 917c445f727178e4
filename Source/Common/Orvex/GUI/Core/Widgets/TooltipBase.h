#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/Core/ChildCreate.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI {
class CWidgetRoot;
class ILightWidget;
class IWidget;
class IWindow;
} // namespace Orvex::GUI

namespace Orvex::GUI::Widgets {

/// A text shown as a tooltip over a native widget, a light widget or a
/// window's content. The text is read when the desktop is about to show the
/// tip, through an owner object of this module's run-time class, so a
/// changing text needs no update. Colours, delay, show time and show-on-click
/// are taken for the skin format's sake and change nothing on this desktop.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the text value is borrowed and must outlive the tooltip; the
/// font is the tooltip's own clone; the widget or light widget attached to is
/// borrowed. The tooltip holds the view its rectangle is on while attached.
class CTooltipBase : public virtual IChildCreate
{
public:
    explicit CTooltipBase(Core::TIConstValue<const char*>& text);
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;
    ~CTooltipBase() override;

    /// Attaches to the light widget's area in its host, clipped by its
    /// ancestors; false (nothing shown) while it has no host.
    bool Create(ILightWidget& parent) override;
    /// Attaches to the whole widget.
    bool Create(IWidget& parent) override;
    /// Attaches to the window's content widget; false without one.
    bool Create(IWindow& parent) override;
    /// Removes the rectangle and forgets the widget or light widget.
    void Detach();
    /// Places the rectangle again after a size change.
    void Refresh();

    void SetFont(const Graphics::IFont& font);
    void SetBackgroundColor(const Graphics::CColor& color);
    void SetTextColor(const Graphics::CColor& color);
    /// Milliseconds.
    void SetDelay(int delay);
    /// Milliseconds.
    void SetShowTime(int showTime);
    void SetShowOnClick(bool showOnClick);
    /// Black.
    Graphics::CColor GetBackgroundColor() const;
    /// Black.
    Graphics::CColor GetTextColor() const;

    /// The tag of the current rectangle; -1 when there is none.
    int GetTag() const { return m_Tag; }

private:
    static Platform::Objects::Class GetOwnerClass();
    static Platform::Objects::id StringForToolTip(Platform::Objects::id, Platform::Objects::SEL,
                                                  Platform::Objects::id view, int tag,
                                                  Platform::Objects::SPoint point, void* userData);

    void TextChanged();
    /// The widget (or the light widget's host) was destroyed before the
    /// tooltip: its rectangle goes and nothing of it is touched again.
    void TargetDestroyed();
    void Watch(IWidget* widget);
    void Unwatch();
    /// Adds the rectangle of the widget or light widget; nothing without one.
    void AddRect();
    void RemoveRect();
    Platform::Objects::id TextAt(Platform::Objects::id view, Platform::Objects::SPoint point) const;

    Core::TIConstValue<const char*>& m_Text;
    Graphics::IFont* m_Font;
    IWidget* m_Widget = nullptr;
    ILightWidget* m_LightWidget = nullptr;
    Core::TCommand<CTooltipBase> m_TextListener;
    Core::TCommand<CTooltipBase> m_SizeListener;
    Core::TCommand<CTooltipBase> m_DestroyListener;
    int m_Tag = -1;
    Platform::Objects::id m_Owner = nullptr;
    /// The view the rectangle is on, held while the rectangle is there.
    Platform::Objects::id m_View = nullptr;
    /// The widget whose destruction the tooltip listens to.
    CWidgetRoot* m_Watched = nullptr;
};

} // namespace Orvex::GUI::Widgets
