// The OpenGL 1.x and GLU entry points that the OpenGL widgets and their 3-D
// objects call, defined here as the C functions they are: each passes the
// call on to the same function of OSMesa or GLU, opened on the first call
// (Platform/Loading/LazyFunction.h). The code above the layer calls OpenGL
// as it always did, and only a process that draws with it maps the
// libraries. Neither is linked: an entry point the code starts to call fails
// the build until it is added here. A call made without the library (it is
// missing, or no context was ever made) does nothing and answers 0.

#include "Platform/Loading/DesktopLibraries.h"
#include "Platform/Loading/LazyFunction.h"

#include <GL/gl.h>
#include <GL/glu.h>

#define PLATFORM_GL_ENTRY(library, result, name, parameters, arguments)                                             \
    namespace {                                                                                                     \
    const Platform::Loading::TLazyFunction<decltype(::name)> Lazy_##name(library, #name);                           \
    }                                                                                                               \
    extern "C" result name parameters                                                                               \
    {                                                                                                               \
        return Lazy_##name arguments;                                                                               \
    }
#define PLATFORM_GL(result, name, parameters, arguments)                                                            \
    PLATFORM_GL_ENTRY(Platform::Loading::OSMesaLibrary, result, name, parameters, arguments)
#define PLATFORM_GLU(result, name, parameters, arguments)                                                           \
    PLATFORM_GL_ENTRY(Platform::Loading::GLULibrary, result, name, parameters, arguments)

PLATFORM_GL(void, glBegin, (GLenum mode), (mode))
PLATFORM_GL(void, glEnd, (), ())
PLATFORM_GL(void, glEnable, (GLenum capability), (capability))
PLATFORM_GL(void, glDisable, (GLenum capability), (capability))
PLATFORM_GL(void, glHint, (GLenum target, GLenum mode), (target, mode))
PLATFORM_GL(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
PLATFORM_GL(void, glVertex3fv, (const GLfloat* vertex), (vertex))
PLATFORM_GL(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
PLATFORM_GL(void, glColor3fv, (const GLfloat* colour), (colour))
PLATFORM_GL(void, glMatrixMode, (GLenum mode), (mode))
PLATFORM_GL(void, glLoadIdentity, (), ())
PLATFORM_GL(void, glPushMatrix, (), ())
PLATFORM_GL(void, glPopMatrix, (), ())
PLATFORM_GL(void, glMultMatrixf, (const GLfloat* matrix), (matrix))
PLATFORM_GL(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
PLATFORM_GL(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
PLATFORM_GL(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
PLATFORM_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
PLATFORM_GL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
PLATFORM_GL(void, glShadeModel, (GLenum mode), (mode))
PLATFORM_GL(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))
PLATFORM_GL(void, glBlendFunc, (GLenum source, GLenum destination), (source, destination))
PLATFORM_GL(void, glDepthFunc, (GLenum function), (function))
PLATFORM_GL(void, glClearDepth, (GLclampd depth), (depth))
PLATFORM_GL(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
            (red, green, blue, alpha))
PLATFORM_GL(void, glClear, (GLbitfield mask), (mask))
PLATFORM_GL(void, glFinish, (), ())
PLATFORM_GL(void, glGetIntegerv, (GLenum name, GLint* values), (name, values))
PLATFORM_GL(void, glGetDoublev, (GLenum name, GLdouble* values), (name, values))
PLATFORM_GL(const GLubyte*, glGetString, (GLenum name), (name))

PLATFORM_GLU(void, gluPerspective, (GLdouble fieldOfView, GLdouble aspect, GLdouble near, GLdouble far),
             (fieldOfView, aspect, near, far))
PLATFORM_GLU(GLint, gluProject,
             (GLdouble objectX, GLdouble objectY, GLdouble objectZ, const GLdouble* model,
              const GLdouble* projection, const GLint* viewport, GLdouble* windowX, GLdouble* windowY,
              GLdouble* windowZ),
             (objectX, objectY, objectZ, model, projection, viewport, windowX, windowY, windowZ))
PLATFORM_GLU(GLint, gluUnProject,
             (GLdouble windowX, GLdouble windowY, GLdouble windowZ, const GLdouble* model,
              const GLdouble* projection, const GLint* viewport, GLdouble* objectX, GLdouble* objectY,
              GLdouble* objectZ),
             (windowX, windowY, windowZ, model, projection, viewport, objectX, objectY, objectZ))
