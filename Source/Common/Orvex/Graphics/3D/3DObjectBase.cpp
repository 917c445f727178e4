/*
 * Keeps the state and child tree that scene objects share and passes changes upward. A child's
 * event runs m_Refresh, whose Invalidate notifies this object's listeners in turn, unless the
 * object is hidden.
 */
#include "Orvex/Graphics/3D/3DObjectBase.h"

#include <GL/gl.h>

namespace Orvex::Graphics {

C3DObjectBase::C3DObjectBase() : m_Refresh(this, &C3DObjectBase::Invalidate)
{
}

C3DObjectBase::~C3DObjectBase()
{
    for (I3DObject* child : m_Children)
    {
        child->GetChangeEventProvider().RemoveListener(&m_Refresh);
        delete child;
    }
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    // Notifies directly, because Invalidate would swallow the change that hides the object.
    m_Changed.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    // NaN compares false both ways, so it counts as unchanged.
    if (!(opacity < m_Opacity || opacity > m_Opacity))
        return;
    m_Opacity = opacity;
    Invalidate();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    m_Changed.Notify();
}

void C3DObjectBase::Draw()
{
    glPushMatrix();
    glTranslatef(m_Position[0], m_Position[1], m_Position[2]);
    DrawObject();
    for (I3DObject* child : m_Children)
        if (child->IsVisible())
            child->Draw();
    // Undoes the translation, so siblings drawn next are not moved by it.
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject& child)
{
    child.GetChangeEventProvider().AddListener(&m_Refresh);
    m_Children.push_back(&child);
    m_Changed.Notify();
}

void C3DObjectBase::Invalidate()
{
    if (m_Visible)
        m_Changed.Notify();
}

} // namespace Orvex::Graphics
