#pragma once

namespace Orvex::Core {
class IEventProvider;
}

namespace Orvex::Graphics {

/// One object of a 3-D scene drawn with fixed-function OpenGL: visible or
/// not, with an opacity, a position (a translation of itself and of its
/// children) and children it owns. Coordinates are viewer positions: the
/// scene lives in the unit cube that the viewer scales and turns.
/// Thread: the GUI thread; drawing only while the viewer's OpenGL context is
/// current. Real-time safe: no.
/// Ownership: an object owns its children and deletes them.
class I3DObject
{
public:
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    /// 0 (transparent) to 1 (opaque).
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    /// Draws the object and its visible children, moved by its position.
    /// Whoever draws an object tests its own visibility.
    virtual void Draw() = 0;
    /// Takes `child` over, to be drawn after the children added before it.
    virtual void AddChild(I3DObject& child) = 0;
    /// Notified when the object changed in a way that shows (or was hidden),
    /// or a visible child did.
    virtual Core::IEventProvider& GetChangeEventProvider() = 0;
    virtual ~I3DObject() = default;
};

} // namespace Orvex::Graphics
