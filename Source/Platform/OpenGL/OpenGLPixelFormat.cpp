/*
 * Turns a zero-ended attribute list into a pixel format, or into null when the renderer cannot
 * meet it. Only the depth size is kept, for COpenGLContext::Create to read; the other known
 * attributes are checked or passed over.
 */
#include "Platform/OpenGL/OpenGLPixelFormat.h"

#include "Platform/Objects/DesktopClassFactory.h"

namespace Platform::OpenGL {

using namespace Objects;

Class COpenGLPixelFormat::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<COpenGLPixelFormat>(CObject::GetRootClass(), "NSOpenGLPixelFormat");
    return cls;
}

COpenGLPixelFormat* COpenGLPixelFormat::Create(const std::uint32_t* attributes)
{
    if (attributes == nullptr)
        return nullptr;
    std::uint32_t depthSize = 0;
    std::uint32_t sampleBuffers = 0;
    // An attribute with a value steps over it inside the switch, so a value of 0 does not end the
    // list: in {55, 0, 12, 24, 0} the first 0 belongs to 55, and only the last one stops the loop.
    for (const std::uint32_t* attribute = attributes; *attribute != 0; ++attribute)
    {
        switch (*attribute)
        {
        case OpenGLPFADoubleBuffer:
        case OpenGLPFANoRecovery:
        case OpenGLPFAAccelerated:
            break;
        case OpenGLPFADepthSize:
            depthSize = *++attribute;
            break;
        case OpenGLPFASampleBuffers:
            sampleBuffers = *++attribute;
            break;
        case OpenGLPFASamples:
            ++attribute;
            break;
        default:
            return nullptr;
        }
    }
    // Compared while unsigned: a huge value is refused here instead of turning negative in the
    // cast below.
    if (depthSize > static_cast<std::uint32_t>(MaximumDepthSize) || sampleBuffers > 0)
        return nullptr;
    COpenGLPixelFormat* format = static_cast<COpenGLPixelFormat*>(CreateInstance(GetClass()));
    format->m_DepthSize = static_cast<int>(depthSize);
    return format;
}

} // namespace Platform::OpenGL
