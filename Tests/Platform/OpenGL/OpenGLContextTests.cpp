/*
 * Checks which pixel formats can be made, then follows one context through its life: without a
 * view, attached to one, resized, detached and released while current. Drawing uses plain GL
 * calls, so it goes to whichever context was made current before. Pixels are read back through the
 * context after a flush.
 */
#include "Platform/OpenGL/OpenGLContext.h"
#include "Platform/OpenGL/OpenGLPixelFormat.h"
#include "Platform/Views/View.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Platform::OpenGL {
namespace {

using Objects::Release;

// The attribute list is a run of names, some followed by a value, and ends with 0. The format may
// be released once the context exists; the caller owns the context.
COpenGLContext* CreatePlainContext()
{
    const std::uint32_t attributes[] = {OpenGLPFADoubleBuffer, OpenGLPFADepthSize, 24, 0};
    COpenGLPixelFormat* format = COpenGLPixelFormat::Create(attributes);
    COpenGLContext* context = COpenGLContext::Create(format, nullptr);
    Release(format);
    return context;
}

TEST(OpenGLPixelFormat, GivesOnlyWhatTheRendererHas)
{
    struct SCase
    {
        const char* name;
        std::vector<std::uint32_t> attributes;
        bool made;
        int depth;
    };
    // Asking for zero sample buffers makes the sample count harmless, while one buffer with 4
    // samples is refused. An unknown attribute fails the whole list.
    const SCase cases[] = {
        {"plain", {OpenGLPFAAccelerated, OpenGLPFADoubleBuffer, OpenGLPFADepthSize, 32, 0}, true, 32},
        {"no recovery", {OpenGLPFANoRecovery, OpenGLPFADepthSize, 16, 0}, true, 16},
        {"empty", {0}, true, 0},
        {"multisampled",
         {OpenGLPFAAccelerated, OpenGLPFADepthSize, 32, OpenGLPFASampleBuffers, 1, OpenGLPFASamples, 4, 0},
         false,
         0},
        {"no sample buffers", {OpenGLPFASampleBuffers, 0, OpenGLPFASamples, 4, 0}, true, 0},
        {"deep", {OpenGLPFADepthSize, 48, 0}, false, 0},
        {"unknown attribute", {OpenGLPFADoubleBuffer, 99, 0}, false, 0},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        COpenGLPixelFormat* format = COpenGLPixelFormat::Create(test.attributes.data());
        EXPECT_EQ(test.made, format != nullptr);
        if (format != nullptr)
        {
            EXPECT_EQ(test.depth, format->GetDepthSize());
        }
        Release(format);
    }
    EXPECT_EQ(nullptr, COpenGLPixelFormat::Create(nullptr));
    EXPECT_EQ(nullptr, COpenGLContext::Create(nullptr, nullptr));
}

TEST(OpenGLContext, RendersIntoADrawableThatFollowsItsView)
{
    COpenGLContext* context = CreatePlainContext();
    ASSERT_NE(nullptr, context);
    // Without a view the drawable is 1 pixel wide, so there is still something to be current on.
    EXPECT_EQ(1, context->GetDrawableWidth());
    context->MakeCurrentContext();
    EXPECT_EQ(context, COpenGLContext::GetCurrentContext());
    ASSERT_NE(nullptr, glGetString(GL_RENDERER)) << "current without a view";

    Views::CView* view = Views::CView::Create(Objects::SRect{{0, 0}, {6, 4}});
    context->SetView(view);
    Release(view);
    EXPECT_EQ(view, context->GetView()) << "the context holds its view";
    EXPECT_EQ(6, context->GetDrawableWidth());
    EXPECT_EQ(4, context->GetDrawableHeight());

    // Rows are top first: the scissored top-left pixel is the first one.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so in a drawable 4 high, y 3 is the top row, which GetPixel
    // calls row 0.
    glScissor(0, 3, 1, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    context->FlushBuffer();
    // Pixels read as alpha, red, green, blue from the high byte down: opaque red here, opaque blue
    // below.
    EXPECT_EQ(0xFFFF0000u, context->GetPixel(0, 0));
    EXPECT_EQ(0xFF0000FFu, context->GetPixel(1, 0));
    EXPECT_EQ(0xFF0000FFu, context->GetPixel(0, 3));
    EXPECT_EQ(0u, context->GetPixel(6, 0)) << "outside";
    EXPECT_EQ(context, COpenGLContext::GetCurrentContext()) << "a flush keeps the current context";

    view->SetFrameSize(Objects::SSize{9, 5});
    // Brings the drawable to the view's new size.
    context->Update();
    EXPECT_EQ(9, context->GetDrawableWidth());
    EXPECT_EQ(5, context->GetDrawableHeight());
    // The clear colour is still the red set before the scissored clear, and the scissor is off, so
    // the whole drawable turns red. Pixel 8, 4 lies outside the former 6 × 4.
    glClear(GL_COLOR_BUFFER_BIT);
    context->FlushBuffer();
    EXPECT_EQ(0xFFFF0000u, context->GetPixel(8, 4)) << "the renderer draws into the resized drawable";

    context->ClearDrawable();
    EXPECT_EQ(nullptr, context->GetView());
    EXPECT_EQ(1, context->GetDrawableWidth());
    COpenGLContext::ClearCurrentContext();
    EXPECT_EQ(nullptr, COpenGLContext::GetCurrentContext());

    context->MakeCurrentContext();
    // This was the creator's reference; the view was let go by ClearDrawable.
    Release(context);
    EXPECT_EQ(nullptr, COpenGLContext::GetCurrentContext()) << "a context that goes stops being current";
}

} // namespace
} // namespace Platform::OpenGL
