#pragma once

#include "Platform/Objects/Object.h"

#include <cstdint>

namespace Platform::OpenGL {

/// The attributes of a pixel-format list, with the desktop's numbers. A list
/// is a run of attributes, those marked "+ value" followed by their value,
/// ended by 0.
enum EPixelFormatAttribute : std::uint32_t
{
    OpenGLPFADoubleBuffer = 5,
    /// + the bits of the depth buffer.
    OpenGLPFADepthSize = 12,
    /// + the number of multisample buffers.
    OpenGLPFASampleBuffers = 55,
    /// + the samples per pixel of a multisample buffer.
    OpenGLPFASamples = 56,
    OpenGLPFANoRecovery = 72,
    OpenGLPFAAccelerated = 73,
};

/// What an OpenGL context is made with ("NSOpenGLPixelFormat"). The layer has
/// one renderer: OpenGL 1.x with GLU in software (OSMesa), drawing off screen
/// into 32-bit pixels with a depth buffer of up to 32 bits and no multisample
/// buffers. It counts as the accelerated renderer, and as one that never falls
/// back to another (no recovery); double buffering is what a flush does
/// anyway (OpenGLContext.h).
/// Thread: any. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference.
class COpenGLPixelFormat : public Objects::CObject
{
public:
    /// The largest depth buffer, in bits.
    static constexpr int MaximumDepthSize = 32;

    /// The class "NSOpenGLPixelFormat".
    static Objects::Class GetClass();
    /// The format of the attribute list ended by 0; null, as the desktop
    /// answers nil, when the list is null, holds an attribute this list does
    /// not know or asks for what the renderer has not: a depth buffer above
    /// `MaximumDepthSize` bits or multisample buffers.
    static COpenGLPixelFormat* Create(const std::uint32_t* attributes);

    /// Bits, 0 for none.
    int GetDepthSize() const { return m_DepthSize; }

protected:
    ~COpenGLPixelFormat() override = default;

private:
    COpenGLPixelFormat() = default;
    friend class Objects::CDesktopClassFactory;

    int m_DepthSize = 0;
};

} // namespace Platform::OpenGL
