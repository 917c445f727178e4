/*
 * Keeps a stack of open 3D containers, whose top is the parent for the next object.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Graphics/3D/3DObjectBase.h"

namespace Orvex::SkinEngine {

Graphics::C3DCompositeObject* CSkinUIElementsHandler::Open3DScene()
{
    // Scenes do not nest: an open container, or one inherited through m_State, makes this log and
    // return null.
    if (!m_Containers3D.empty() || m_State.container3D != nullptr)
    {
        Log(0, "Cannot instantiate a 3D viewer within another");
        return nullptr;
    }
    auto* scene = new Graphics::C3DCompositeObject();
    m_Containers3D.push_back(scene);
    return scene;
}

Graphics::I3DObject* CSkinUIElementsHandler::GetOpen3DContainer()
{
    // The stack's top wins over the inherited container, which counts only while the stack is
    // empty.
    Graphics::I3DObject* container = m_Containers3D.empty() ? m_State.container3D : m_Containers3D.back();
    if (container == nullptr)
        Log(0, "Cannot create 3D Object outside of a 3D Viewer");
    return container;
}

void CSkinUIElementsHandler::Push3DObject(Graphics::I3DObject& container, Graphics::I3DObject& object)
{
    container.AddChild(object);
    m_Containers3D.push_back(&object);
}

} // namespace Orvex::SkinEngine
