#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/OpenGL/OpenGLWidget.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"

namespace Orvex::GUI {

/// An OpenGL widget whose scene is a tree of 3-D objects: it draws the scene
/// while the scene is visible and redraws whenever the scene's change event
/// fires. Camera, mouse handling and OpenGL set-up are the OpenGL widget's.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the viewer owns the scene, and with it every object under it.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    /// Takes `scene` over.
    explicit CGUI3DObjectViewer(Graphics::C3DCompositeObject* scene);
    ~CGUI3DObjectViewer() override;

    Graphics::C3DCompositeObject& GetScene() { return *m_Scene; }

protected:
    void DrawScene() override;

private:
    void Refresh() { InvalidateAll(); }

    Graphics::C3DCompositeObject* m_Scene;
    Core::TCommand<CGUI3DObjectViewer> m_Refresh;
};

} // namespace Orvex::GUI
