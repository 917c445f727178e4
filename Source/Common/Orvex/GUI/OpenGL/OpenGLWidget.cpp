/*
 * Turns mouse input and setter calls into one stored viewpoint and applies it as the model-view
 * transform of a frame. The base class calls InitGL for the projection and DrawGL for the frame,
 * both with the context current. Drags reach Pan or Rotate through the mouse target, which hands
 * over the viewport and projection that InitGL set, so that a window point can be traced back into
 * the scene. Both paths meet in the translation and rotation arrays: a change is stored, a redraw
 * requested and listeners notified, and DrawGL reads the arrays later.
 */
#include "Orvex/GUI/OpenGL/OpenGLWidget.h"

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/OpenGL/ViewpointRotation.h"
#include "Platform/OpenGL/OpenGLContext.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace Orvex::GUI {

namespace {

const double IdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// MoveZ keeps the z translation between these two; SetTranslationZ and the defaults are not bound
// by them.
constexpr float NearestZ = 0.0f;
constexpr float FarthestZ = -10.0f;
constexpr float WheelStep = 0.3f;
constexpr float FineWheelStep = 0.03f;

// False for equal values and when either side is NaN, where a plain != would be true.
bool Differs(float stored, float value)
{
    return value < stored || value > stored;
}

} // namespace

COpenGLWidget::COpenGLWidget() : m_MouseTarget(*this)
{
}

COpenGLWidget::~COpenGLWidget() = default;

float COpenGLWidget::ToRadians(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * 0.017453292519943295);
}

float COpenGLWidget::ToDegrees(float radians)
{
    return static_cast<float>(static_cast<double>(radians * 180.0f) * 0.3183098861837907);
}

void COpenGLWidget::SetRatio(float& stored, float ratio)
{
    if (!Differs(stored, ratio))
        return;
    stored = ratio;
    InvalidateAll();
}

void COpenGLWidget::SetComponent(float* values, EComponent component, float value)
{
    // The component number picks both the slot and the provider: RotationY is 4, so it stores in
    // values[1] and notifies m_Changed[4]. The caller must pass the array that belongs to the
    // component.
    float& stored = values[component % 3];
    if (!Differs(stored, value))
        return;
    stored = value;
    InvalidateAll();
    m_Changed[component].Notify();
}

void COpenGLWidget::ResetViewpoint()
{
    // The default rotation is already in radians, so it is copied as it stands. Both arrays are
    // complete before the first notification, so a listener that reads the viewpoint never sees a
    // half-reset one.
    std::copy(m_DefaultRotation, m_DefaultRotation + 3, m_Rotation);
    std::copy(m_DefaultTranslation, m_DefaultTranslation + 3, m_Translation);
    InvalidateAll();
    for (const Core::CEventProvider& provider : m_Changed)
        provider.Notify();
}

void COpenGLWidget::InitGL()
{
    const Core::C2DSize size = GetSize();
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without this reset each resize would stack
    // another projection on the last.
    glLoadIdentity();
    // A view without height would have an aspect without end.
    const float aspect = static_cast<float>(size.width) / static_cast<float>(std::max(size.height, 1));
    gluPerspective(45.0, aspect, static_cast<double>(0.1f), 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Later matrix calls work on the model-view matrix; left in projection mode, they would spoil
    // the perspective.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);

    // Smoothing puts edge coverage into alpha, so it shows only through the blending enabled
    // above. With a multisampled pixel format, multisampling takes its place.
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::DrawGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // OpenGL applies the last transform to a vertex first: the scene is scaled, then rotated about
    // its own origin, then moved. Another order would make the scene circle the eye or stretch
    // along the wrong axes.
    glTranslatef(m_Translation[0], m_Translation[1], m_Translation[2]);
    float rotation[16];
    MakeRotationMatrix(m_Rotation[0], m_Rotation[1], m_Rotation[2], rotation);
    glMultMatrixf(rotation);
    glScalef(m_Ratio[0], m_Ratio[1], m_Ratio[2]);
    DrawScene();
    glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    // The pyramid: a red apex over a square base of green and blue corners.
    glBegin(GL_TRIANGLES);
    const float pyramid[5][3] = {{-1.5f, 1.0f, 0.0f},
                                 {-2.5f, -1.0f, 1.0f},
                                 {-0.5f, -1.0f, 1.0f},
                                 {-0.5f, -1.0f, -1.0f},
                                 {-2.5f, -1.0f, -1.0f}};
    const float corners[5][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}};
    // Each side joins the apex, corner 0, to two neighbouring base corners; the base itself has no
    // triangle.
    const int sides[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}};
    for (const auto& side : sides)
        for (const int corner : side)
        {
            glColor3fv(corners[corner]);
            glVertex3fv(pyramid[corner]);
        }
    glEnd();

    // The cube: a face of its own colour on each side.
    glBegin(GL_QUADS);
    const float faceColors[6][3] = {{0, 1, 0}, {1, 0.5f, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    // The bits of a corner number choose its coordinates: bit 0 is x, bit 1 is y and bit 2 is z.
    // Corner 5 (binary 101) is therefore (2.5, -1, 1).
    const int faces[6][4] = {{2, 3, 7, 6}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int face = 0; face < 6; ++face)
    {
        glColor3fv(faceColors[face]);
        for (const int corner : faces[face])
            glVertex3f(corner & 1 ? 2.5f : 0.5f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    }
    glEnd();
}

void COpenGLWidget::Pan(const Core::C2DPoint& from, const Core::C2DPoint& to, const int viewport[4],
                        const double projection[16])
{
    // The window points on the plane of the scene's depth; the window y is
    // not flipped, hence the reversed sign of the y move.
    const float depth = m_Translation[2];
    // Window depths 0 and 1 give the ends of the line of sight on the near and far planes, and t
    // is where that line crosses the scene's depth. With ends at z = -0.1 and -100 and a depth of
    // -5, t is 4.9 / 99.9, about 0.049. Under perspective the lines meet at the eye, so the same
    // drag moves a near scene less than a far one.
    auto onDepthPlane = [&](const Core::C2DPoint& point, float& x, float& y) {
        double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
        gluUnProject(point.x, point.y, 0.0, IdentityMatrix, projection, viewport, &x0, &y0, &z0);
        gluUnProject(point.x, point.y, 1.0, IdentityMatrix, projection, viewport, &x1, &y1, &z1);
        // Ends of equal depth would make t a division by zero; the point becomes the origin
        // instead.
        if (z0 == z1)
        {
            x = y = 0.0f;
            return;
        }
        const double t = static_cast<float>((z0 - static_cast<double>(depth)) / (z0 - z1));
        x = static_cast<float>(x0 + (x1 - x0) * t);
        y = static_cast<float>(y0 + (y1 - y0) * t);
    };
    float ax = 0, ay = 0, bx = 0, by = 0;
    onDepthPlane(from, ax, ay);
    onDepthPlane(to, bx, by);
    // Only the difference of the two points counts, so the scene follows the mouse wherever it was
    // grabbed. Each axis notifies on its own, and an axis that did not move stays silent.
    SetComponent(m_Translation, TranslationX, m_Translation[0] + (bx - ax));
    SetComponent(m_Translation, TranslationY, m_Translation[1] + (ay - by));
}

void COpenGLWidget::Rotate(const Core::C2DPoint& from, const Core::C2DPoint& to, const int viewport[4],
                           const double projection[16])
{
    const Core::C2DSize size = GetSize();
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    double wx = 0, wy = 0, wz = 0;
    // The trackball is centred where the scene's origin appears on the screen, not in the middle
    // of the widget, so a panned scene still turns about itself.
    gluProject(m_Translation[0], m_Translation[1], m_Translation[2], IdentityMatrix, projection, viewport, &wx, &wy,
               &wz);
    const auto cx = static_cast<float>(wx);
    // gluProject counts y from the bottom and mouse positions count from the top: with a height of
    // 600, a wy of 200 becomes 400.
    const float cy = height - static_cast<float>(wy);
    float u[3], v[3];
    GetTrackballVector(static_cast<float>(from.x), static_cast<float>(from.y), cx, cy, width, height, u);
    GetTrackballVector(static_cast<float>(to.x), static_cast<float>(to.y), cx, cy, width, height, v);
    // Rounding can push the product of two unit vectors just past 1, where acos would return NaN.
    const float dot = std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], -1.0f, 1.0f);
    const float degrees = std::acos(dot) * 180.0f * (1.0f / 3.14159265f);
    float axis[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Without a real move the cross product is near zero and gives no axis; dividing by its length
    // would put NaN into the rotation. The negated test also stops a NaN length.
    if (!(static_cast<double>(length) > ShortestTrackballVector))
        return;
    for (float& component : axis)
        component /= length;
    // All three angles are replaced together and notified only afterwards, because one turn
    // generally changes each of them and a listener should read a matching set.
    TurnRotation(degrees, axis, m_Rotation[0], m_Rotation[1], m_Rotation[2]);
    InvalidateAll();
    m_Changed[RotationX].Notify();
    m_Changed[RotationY].Notify();
    m_Changed[RotationZ].Notify();
}

void COpenGLWidget::MoveZ(float delta, float step)
{
    // A positive delta moves the scene away: from z = -2, a delta of 1 with a step of 0.3 gives
    // -2.3, and from -9.9 it stops at -10. At a limit the value no longer changes, so nothing is
    // redrawn or notified.
    const float z = std::min(std::max(m_Translation[2] - delta * step, FarthestZ), NearestZ);
    SetComponent(m_Translation, TranslationZ, z);
}

// The qualified call fetches the base class's target. The virtual one would return this very
// object and chain it to itself. The owner is still under construction here, so its later members
// must not be touched.
COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& owner)
    : GUI::CMouseTarget(&owner.COpenGLWidgetBase::GetMouseTarget()), m_Owner(owner)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // The capture lasts until the button is released, so it spans the whole drag; the stored
    // position is where the first drag step starts.
    m_Owner.m_Viewpoint.Capture();
    m_LastPosition = event.GetPosition();
    m_Dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    m_Dragging = false;
    m_Owner.m_Viewpoint.Release();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    // Capturing around the reset lets listeners of the six notifications see it as a user's
    // gesture, as they do for a drag.
    m_Owner.m_Viewpoint.Capture();
    m_Owner.ResetViewpoint();
    m_Owner.m_Viewpoint.Release();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_Owner.m_Viewpoint.Capture();
    const bool fine = event.IsModifierKeyDown(ShiftModifierKey);
    m_Owner.MoveZ(static_cast<float>(event.GetDelta()), fine ? FineWheelStep : WheelStep);
    m_Owner.m_Viewpoint.Release();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (!m_Dragging)
        return;
    const Core::C2DPoint position = event.GetPosition();
    const Core::C2DSize size = m_Owner.GetSize();
    // The trackball divides by width - 1 and height - 1, so a side of one pixel must not reach it.
    if (size.width > 1 && size.height > 1)
    {
        // Without a context the camera still moves, over the whole widget with
        // the projection left as it stands.
        int viewport[4] = {0, 0, size.width, size.height};
        double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (Platform::OpenGL::COpenGLContext* context = m_Owner.GetContext())
        {
            // The context is current only for these two reads and is cleared before Pan or Rotate
            // notifies listeners, which may use another context.
            context->MakeCurrentContext();
            glGetIntegerv(GL_VIEWPORT, viewport);
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            Platform::OpenGL::COpenGLContext::ClearCurrentContext();
        }
        const bool pan = event.IsModifierKeyDown(ControlModifierKey) ||
                         (event.IsButtonDown(LeftMouseButton) && event.IsButtonDown(RightMouseButton));
        if (pan)
            m_Owner.Pan(m_LastPosition, position, viewport, projection);
        else
            m_Owner.Rotate(m_LastPosition, position, viewport, projection);
    }
    // Steps are measured from the previous event, not from the press. The position is kept even
    // when the widget was too small to move the camera, which avoids a jump later.
    m_LastPosition = position;
}

} // namespace Orvex::GUI
