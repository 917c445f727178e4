/*
 * Listens to the scene's change event for as long as the viewer lives, and draws the scene only
 * while it is visible.
 */
#include "Orvex/GUI/OpenGL/GUI3DObjectViewer.h"

namespace Orvex::GUI {

CGUI3DObjectViewer::CGUI3DObjectViewer(Graphics::C3DCompositeObject* scene)
    : m_Scene(scene), m_Refresh(this, &CGUI3DObjectViewer::Refresh)
{
    m_Scene->GetChangeEventProvider().AddListener(&m_Refresh);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    // The listener goes first, while the scene that holds its provider still exists.
    m_Scene->GetChangeEventProvider().RemoveListener(&m_Refresh);
    delete m_Scene;
}

void CGUI3DObjectViewer::DrawScene()
{
    if (m_Scene->IsVisible())
        m_Scene->Draw();
}

} // namespace Orvex::GUI
