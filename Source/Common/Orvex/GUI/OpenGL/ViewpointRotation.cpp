/*
 * Converts between three angles and a rotation matrix, and turns mouse points into trackball
 * vectors. TurnRotation builds the matrix of the old angles, multiplies the turn in and reads the
 * new angles back. Working through the matrix is what lets a turn about any axis of the viewer end
 * up as x, y and z angles.
 */
#include "Orvex/GUI/OpenGL/ViewpointRotation.h"

#include <cmath>

namespace Orvex::GUI {

void MakeRotationMatrix(float rx, float ry, float rz, float matrix[16])
{
    const float sa = std::sin(rx), ca = std::cos(rx);
    const float sb = std::sin(ry), cb = std::cos(ry);
    const float sg = std::sin(rz), cg = std::cos(rz);
    // With rz a quarter turn and the others 0, the first two rows are about (0, -1, 0) and (1, 0,
    // 0). GetRotationAngles relies on this layout, above all on element 8 being -sin(ry).
    const float rows[16] = {cg * cb,
                            cg * sb * sa - sg * ca,
                            cg * sb * ca + sg * sa,
                            0.0f,
                            sg * cb,
                            sg * sb * sa + cg * ca,
                            sg * sb * ca - cg * sa,
                            0.0f,
                            -sb,
                            cb * sa,
                            cb * ca,
                            0.0f,
                            0.0f,
                            0.0f,
                            0.0f,
                            1.0f};
    for (int i = 0; i < 16; ++i)
        matrix[i] = rows[i];
}

void GetRotationAngles(const float m[16], float& rx, float& ry, float& rz)
{
    if (m[8] == 1.0f || m[8] == -1.0f)
    {
        // A quarter turn about y: row 0 holds sin(ry) · sin(rx ∓ rz) and row 1
        // cos(rx ∓ rz), so the whole turn goes to x.
        const float sinY = -m[8];
        // With ry at 90°, rx at 50° and rz at 20°, only the difference can be recovered: the
        // result is 90°, 30° and 0.
        ry = std::asin(sinY);
        rx = std::atan2(sinY * m[1], m[5]);
        rz = 0.0f;
        return;
    }
    ry = -std::asin(m[8]);
    // Elements 9 and 10 share the factor cos(ry), as do 4 and 0. Its size cancels in atan2, but a
    // negative sign would not, so s takes it out.
    const float s = std::cos(ry) >= 0.0f ? 1.0f : -1.0f;
    rx = std::atan2(s * m[9], s * m[10]);
    rz = std::atan2(s * m[4], s * m[0]);
}

void TurnRotation(float degrees, const float axis[3], float& rx, float& ry, float& rz)
{
    float rotation[16];
    MakeRotationMatrix(rx, ry, rz, rotation);
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    const float x = axis[0], y = axis[1], z = axis[2];
    // The turn as glRotatef makes it, row after row.
    const float turn[3][3] = {{x * x * t + c, x * y * t - z * s, x * z * t + y * s},
                              {y * x * t + z * s, y * y * t + c, y * z * t - x * s},
                              {x * z * t - y * s, y * z * t + x * s, z * z * t + c}};
    // OpenGL applies the transpose of the rotation matrix, so the product it
    // holds, read row after row, is rotation · turnᵀ.
    float turned[16] = {};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                turned[4 * row + column] += rotation[4 * row + k] * turn[column][k];
    turned[15] = 1.0f;
    GetRotationAngles(turned, rx, ry, rz);
}

void GetTrackballVector(float px, float py, float cx, float cy, float width, float height, float vector[3])
{
    // Half the widget's width is one ball radius: with width 201, 50 pixels right of the centre
    // give x = 0.5 and, at y = 0, z of about 0.866. Width and height must not be 1.
    const float x = 2.0f * (px - cx) / (width - 1.0f);
    const float y = -2.0f * (py - cy) / (height - 1.0f);
    const float radicand = 1.0f - x * x - y * y;
    // Points outside the ball have no height and are pulled to its rim by the normalisation: (2,
    // 0) becomes (1, 0, 0).
    const float z = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
    const float length = std::sqrt(x * x + y * y + z * z);
    if (static_cast<double>(length) > ShortestTrackballVector)
    {
        vector[0] = x / length;
        vector[1] = y / length;
        vector[2] = z / length;
        return;
    }
    // A NaN length lands here too. The zero vector makes Rotate's cross product zero, so that drag
    // step is dropped.
    vector[0] = vector[1] = vector[2] = 0.0f;
}

} // namespace Orvex::GUI
