#pragma once

#include "Orvex/GUI/OpenGL/OpenGLWidget.h"
#include "Support/GUI/WidgetTesting.h"

#include <GL/glu.h>

#include <cmath>

namespace Orvex::GUI::Testing {

/// The projection an OpenGL widget of `width` × `height` pixels sets up:
/// gluPerspective(45°, width / height, 0.1, 100) written out, column-major.
inline void PerspectiveMatrix(int width, int height, double matrix[16])
{
    const double nearPlane = static_cast<double>(0.1f);
    const double farPlane = 100.0;
    const double f = 1.0 / std::tan(45.0 / 2.0 * M_PI / 180.0);
    const double aspect = static_cast<double>(static_cast<float>(width) / static_cast<float>(height));
    for (int i = 0; i < 16; ++i)
        matrix[i] = 0.0;
    matrix[0] = f / aspect;
    matrix[5] = f;
    matrix[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    matrix[11] = -1.0;
    matrix[14] = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
}

/// The camera of an OpenGL widget as a column-major model-view matrix: its
/// translation, then the turns about x, y and z by minus its angles, then its
/// ratios, composed in doubles without OpenGL.
inline void CameraMatrix(const COpenGLWidget& widget, double matrix[16])
{
    auto multiply = [](const double a[16], const double b[16], double out[16]) {
        double result[16];
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
            {
                result[4 * column + row] = 0.0;
                for (int k = 0; k < 4; ++k)
                    result[4 * column + row] += a[4 * k + row] * b[4 * column + k];
            }
        for (int i = 0; i < 16; ++i)
            out[i] = result[i];
    };
    // A turn by `degrees` about a coordinate axis, column-major.
    auto turn = [](int axis, double degrees, double out[16]) {
        const double c = std::cos(degrees * M_PI / 180.0), s = std::sin(degrees * M_PI / 180.0);
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (int i = 0; i < 16; ++i)
            out[i] = i % 5 == 0 ? 1.0 : 0.0;
        out[4 * a + a] = c;
        out[4 * b + b] = c;
        out[4 * a + b] = s;
        out[4 * b + a] = -s;
    };
    double step[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
    matrix[12] = widget.GetTranslationX();
    matrix[13] = widget.GetTranslationY();
    matrix[14] = widget.GetTranslationZ();
    const double angles[3] = {widget.GetRotationX(), widget.GetRotationY(), widget.GetRotationZ()};
    for (int axis = 0; axis < 3; ++axis)
    {
        turn(axis, -angles[axis], step);
        multiply(matrix, step, matrix);
    }
    const double ratios[3] = {widget.GetXRatio(), widget.GetYRatio(), widget.GetZRatio()};
    for (int axis = 0; axis < 3; ++axis)
        for (int row = 0; row < 4; ++row)
            matrix[4 * axis + row] *= ratios[axis];
}

/// Where a point of the scene lands in the widget's view: window
/// coordinates of OpenGL (origin bottom-left, y upwards).
inline void ProjectPoint(const COpenGLWidget& widget, double x, double y, double z, double& wx, double& wy)
{
    const Core::C2DSize size = widget.GetSize();
    double modelview[16], projection[16];
    CameraMatrix(widget, modelview);
    PerspectiveMatrix(size.width, size.height, projection);
    const int viewport[4] = {0, 0, size.width, size.height};
    double wz = 0.0;
    gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
}

/// The window pixel (framework coordinates of the content) that shows a
/// point of the scene of a widget at `position`.
inline Core::C2DPoint ProjectToPixel(const COpenGLWidget& widget, const Core::C2DPoint& position, double x, double y,
                                     double z)
{
    double wx = 0.0, wy = 0.0;
    ProjectPoint(widget, x, y, z, wx, wy);
    const int height = widget.GetSize().height;
    return Core::C2DPoint(position.x + static_cast<int>(std::floor(wx)),
                          position.y + height - 1 - static_cast<int>(std::floor(wy)));
}

inline int Red(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFFu);
}
inline int Green(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFFu);
}
inline int Blue(std::uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFFu);
}

} // namespace Orvex::GUI::Testing
