#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Graphics/3D/3DObject.h"

#include <vector>

namespace Orvex::Graphics {

/// What every 3-D object shares: visibility, opacity, position, owned
/// children in insertion order and the change event. A change of a child or
/// of the object's data reaches the change event only while the object is
/// visible; hiding it notifies once.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns its children.
class C3DObjectBase : public I3DObject
{
public:
    /// Visible, opaque, at the origin, without children.
    C3DObjectBase();
    ~C3DObjectBase() override;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_Visible; }
    /// Notifies only while visible.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    /// Notifies whether visible or not.
    void SetPosition(float x, float y, float z) override;
    void Draw() override;
    void AddChild(I3DObject& child) override;
    Core::IEventProvider& GetChangeEventProvider() override { return m_Changed; }

protected:
    /// The object's own drawing, in its own coordinates.
    virtual void DrawObject() = 0;
    /// Notifies the change event while visible.
    void Invalidate();
    /// The listener that forwards a change of a child or a data source.
    Core::ICommand& GetRefreshCommand() { return m_Refresh; }

private:
    Core::TCommand<C3DObjectBase> m_Refresh;
    float m_Opacity = 1.0f;
    bool m_Visible = true;
    float m_Position[3] = {0.0f, 0.0f, 0.0f};
    Core::CEventProvider m_Changed;
    std::vector<I3DObject*> m_Children;
};

/// A plain container of 3-D objects: the root of a viewer's scene.
/// Thread: the GUI thread. Real-time safe: no.
class C3DCompositeObject : public C3DObjectBase
{
protected:
    void DrawObject() override {}
};

} // namespace Orvex::Graphics
