#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/OpenGL/OpenGLWidgetBase.h"

namespace Orvex::GUI {

/// An OpenGL widget with a camera (the viewpoint) over its scene: a
/// translation, a rotation and a scale per axis, defaults to return to, a
/// change event per translation and rotation component, and a capture object
/// captured while the user moves the camera with the mouse: a left drag turns
/// the scene on a virtual trackball, a drag with the control key or with both
/// buttons held pans it, the wheel moves it nearer or farther (finer with
/// shift), and a right click resets the viewpoint.
///
/// The projection is a 45° perspective from 0.1 to 100 units; the camera
/// applies translate · rotation · scale to the scene in that order.
///
/// Setters store a value only when it differs from the stored one by an
/// ordered float comparison (NaN changes nothing); a stored change redraws
/// the whole view and, for translations and rotations, notifies that
/// component's provider.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Units: rotations in degrees at the interface (radians inside), ratios and
/// translations in scene units.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    COpenGLWidget();
    ~COpenGLWidget() override;

    void SetXRatio(float ratio) { SetRatio(m_Ratio[0], ratio); }
    void SetYRatio(float ratio) { SetRatio(m_Ratio[1], ratio); }
    void SetZRatio(float ratio) { SetRatio(m_Ratio[2], ratio); }
    float GetXRatio() const { return m_Ratio[0]; }
    float GetYRatio() const { return m_Ratio[1]; }
    float GetZRatio() const { return m_Ratio[2]; }

    /// Stored for ResetViewpoint; nothing else.
    void SetDefaultTranslationX(float value) { m_DefaultTranslation[0] = value; }
    void SetDefaultTranslationY(float value) { m_DefaultTranslation[1] = value; }
    void SetDefaultTranslationZ(float value) { m_DefaultTranslation[2] = value; }
    void SetDefaultRotationX(float degrees) { m_DefaultRotation[0] = ToRadians(degrees); }
    void SetDefaultRotationY(float degrees) { m_DefaultRotation[1] = ToRadians(degrees); }
    void SetDefaultRotationZ(float degrees) { m_DefaultRotation[2] = ToRadians(degrees); }

    void SetTranslationX(float value) { SetComponent(m_Translation, TranslationX, value); }
    void SetTranslationY(float value) { SetComponent(m_Translation, TranslationY, value); }
    void SetTranslationZ(float value) { SetComponent(m_Translation, TranslationZ, value); }
    float GetTranslationX() const { return m_Translation[0]; }
    float GetTranslationY() const { return m_Translation[1]; }
    float GetTranslationZ() const { return m_Translation[2]; }

    void SetRotationX(float degrees) { SetComponent(m_Rotation, RotationX, ToRadians(degrees)); }
    void SetRotationY(float degrees) { SetComponent(m_Rotation, RotationY, ToRadians(degrees)); }
    void SetRotationZ(float degrees) { SetComponent(m_Rotation, RotationZ, ToRadians(degrees)); }
    float GetRotationX() const { return ToDegrees(m_Rotation[0]); }
    float GetRotationY() const { return ToDegrees(m_Rotation[1]); }
    float GetRotationZ() const { return ToDegrees(m_Rotation[2]); }

    Core::IEventProvider& GetTranslationXEventProvider() { return m_Changed[TranslationX]; }
    Core::IEventProvider& GetTranslationYEventProvider() { return m_Changed[TranslationY]; }
    Core::IEventProvider& GetTranslationZEventProvider() { return m_Changed[TranslationZ]; }
    Core::IEventProvider& GetRotationXEventProvider() { return m_Changed[RotationX]; }
    Core::IEventProvider& GetRotationYEventProvider() { return m_Changed[RotationY]; }
    Core::IEventProvider& GetRotationZEventProvider() { return m_Changed[RotationZ]; }

    /// Captured while a mouse gesture moves the camera.
    Core::CCapture& GetViewpointObject() { return m_Viewpoint; }

    /// Back to the default translation and rotation; redraws and notifies all
    /// six providers (translation x, y, z, rotation x, y, z), changed or not.
    void ResetViewpoint();

protected:
    /// Draws the scene in model coordinates, inside the camera transform; the
    /// context is current. This one draws a test figure: a pyramid with
    /// coloured corners at x = -1.5 and a cube with coloured faces at x = 1.5.
    virtual void DrawScene();

    void InitGL() override;
    void DrawGL() override;
    IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }

private:
    enum EComponent : int
    {
        TranslationX,
        TranslationY,
        TranslationZ,
        RotationX,
        RotationY,
        RotationZ,
        ComponentsCount
    };

    /// The camera's mouse handling; every other event goes on to the widget's
    /// embedded target.
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        explicit CMouseTarget(COpenGLWidget& owner);

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        bool m_Dragging = false;
        Core::C2DPoint m_LastPosition;
        COpenGLWidget& m_Owner;
    };

    static float ToRadians(float degrees);
    static float ToDegrees(float radians);
    void SetRatio(float& stored, float ratio);
    void SetComponent(float* values, EComponent component, float value);
    /// Moves the scene by the drag from `from` to `to` on the plane of its
    /// depth.
    void Pan(const Core::C2DPoint& from, const Core::C2DPoint& to, const int viewport[4],
             const double projection[16]);
    /// Turns the scene by the trackball drag from `from` to `to`.
    void Rotate(const Core::C2DPoint& from, const Core::C2DPoint& to, const int viewport[4],
                const double projection[16]);
    void MoveZ(float delta, float step);

    float m_Translation[3] = {0.0f, 0.0f, 0.0f};
    float m_DefaultTranslation[3] = {0.0f, 0.0f, 0.0f};
    float m_Ratio[3] = {1.0f, 1.0f, 1.0f};
    float m_Rotation[3] = {0.0f, 0.0f, 0.0f};
    float m_DefaultRotation[3] = {0.0f, 0.0f, 0.0f};
    CMouseTarget m_MouseTarget;
    Core::CEventProvider m_Changed[ComponentsCount];
    Core::CCapture m_Viewpoint;
};

} // namespace Orvex::GUI
