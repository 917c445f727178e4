#pragma once

namespace Orvex::GUI {

// The rotation of an OpenGL widget's camera as a matrix and back, and the
// trackball that turns it. Thread: any. Real-time safe: yes. Angles in radians.

/// A vector (an axis, a trackball point) not longer than this has no
/// direction worth following.
constexpr double ShortestTrackballVector = 4.37114e-05;

/// The 16 floats of R = Rz(rz) · Ry(ry) · Rx(rx), each the usual right-handed
/// rotation, row after row (row r, column c at 4r + c). Handed to
/// glMultMatrixf as it stands, OpenGL applies its transpose.
void MakeRotationMatrix(float rx, float ry, float rz, float matrix[16]);

/// The angles of a rotation matrix read row after row, the inverse of
/// MakeRotationMatrix (OpenGL's own column-major matrices read this way give
/// the angles of the transpose they hold): ry in -π/2 … π/2. Where m[8] is
/// ±1 (ry = ∓π/2) the angles about x and z turn about one axis: rz is then 0
/// and rx takes the whole turn.
void GetRotationAngles(const float matrix[16], float& rx, float& ry, float& rz);

/// The angles (rx, ry, rz) turned by `degrees` about the unit `axis` of the
/// viewer's space, as glRotatef(degrees, axis) in front of the matrix of the
/// angles would turn them.
void TurnRotation(float degrees, const float axis[3], float& rx, float& ry, float& rz);

/// The point of a virtual trackball under (px, py) around the centre (cx, cy)
/// of a widget of `width` × `height` pixels: a unit vector, or (0, 0, 0) when
/// too short to point anywhere.
void GetTrackballVector(float px, float py, float cx, float cy, float width, float height, float vector[3]);

} // namespace Orvex::GUI
