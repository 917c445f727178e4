#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"

namespace Orvex::DataModel::GUIWidgets {

/// The track of linear meters and sliders: a normal picture and a selected
/// picture of the same track, cut at the position, so that the selected one
/// fills the track from the start of the range up to the position. The
/// margin before the range lights as soon as the position leaves 0, the
/// margin after it only at 1; reverse exchanges the two pictures everywhere.
/// One image set per widget state; neither picture is scaled.
///
/// Vertical tracks grow upwards (the margin before is at the bottom),
/// horizontal ones to the right. The part lengths are whole pixels:
/// int(length × position + 0.5) in single precision.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: images are shared copies.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    /// Catalogs of `setsCount` empty entries; vertical, position 0.
    explicit CMultiBitmapLinearDrawer(int setsCount);

    /// The normal and the selected pictures, one per image set.
    Graphics::CDynamicImageCatalog& GetImages() { return m_Images; }
    Graphics::CDynamicImageCatalog& GetSelectedImages() { return m_SelectedImages; }

    // Each setter repaints the whole track when its value changed.
    void SetPosition(float position);
    void SetImageIndex(int index);
    void SetReverse(bool reverse);
    void SetOrientation(bool horizontal);
    /// Pixels before the range (bottom or left) and after it (top or right).
    void SetMarginBefore(int pixels);
    void SetMarginAfter(int pixels);

    float GetPosition() const { return m_Position; }
    bool IsHorizontal() const { return m_Horizontal; }
    int GetMarginBefore() const { return m_MarginBefore; }
    int GetMarginAfter() const { return m_MarginAfter; }

    /// The size of the largest picture of both catalogs.
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    /// The selected picture up to the position, the normal one beyond (from
    /// the normal picture's own length; margins and reverse not considered),
    /// each by its mask above grey level 0.2.
    bool HitTest(const Core::C2DPoint& point) const override;
    /// Either picture of the current set is transparent.
    bool IsTransparent() const override;

private:
    /// Draws `part` of the normal or the selected picture at its own place.
    void DrawPart(Graphics::IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DRectangle& part,
                  bool selected) const;
    template <class T>
    void Change(T& field, T value);

    Graphics::CDynamicImageCatalog m_Images;
    Graphics::CDynamicImageCatalog m_SelectedImages;
    float m_Position = 0.0f;
    int m_ImageIndex = 0;
    bool m_Reverse = false;
    bool m_Horizontal = false;
    int m_MarginBefore = 0;
    int m_MarginAfter = 0;
};

} // namespace Orvex::DataModel::GUIWidgets
