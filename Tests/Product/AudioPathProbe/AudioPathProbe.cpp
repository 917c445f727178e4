// A host that only renders, in a program that links nothing of the desktop
// but its services: loads the module, makes an instance, sets a control,
// renders and saves the state, then (with --open-view) opens the instance's
// view, and prints the system libraries of the desktop then mapped in the
// process, one a line, as the dynamic loader lists its objects.
// Usage: audio_path_probe MODULE [--open-view]
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Host/PluginModule.h"

#include <link.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::HostSDK;

/// Prints the mapped objects whose file names begin as a library of the
/// desktop does: drawing, regions, fonts, images, the display, OpenGL and
/// the compiler under it.
int PrintDesktopLibrary(dl_phdr_info* info, std::size_t, void*)
{
    static const char* const Desktop[] = {"libcairo.",    "libpixman-",    "libfontconfig.", "libfreetype.",
                                          "libharfbuzz.", "libfribidi.",   "libjpeg.",       "libX11.",
                                          "libxcb.",      "libOSMesa.",    "libGLU.",        "libOpenGL.",
                                          "libLLVM",      "libgdk_pixbuf-"};
    const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    const std::string name = path.substr(path.rfind('/') + 1);
    for (const char* prefix : Desktop)
        if (name.rfind(prefix, 0) == 0)
            std::printf("%s\n", name.c_str());
    return 0;
}

bool Render(CHostInstance& instance)
{
    constexpr int Frames = 256;
    std::vector<float> left(Frames, 0.25f);
    std::vector<float> right(Frames, -0.25f);
    std::vector<float> outLeft(Frames);
    std::vector<float> outRight(Frames);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    std::int32_t sixDecibels = 0;
    if (instance.GetInstance().ControlTextToValue(8, "6", &sixDecibels) != kSDKNoError ||
        instance.EditControl(8, sixDecibels) != kSDKNoError)
        return false;
    for (int block = 0; block < 50; ++block)
        instance.Render(inputs, outputs, Frames);
    std::vector<std::vector<unsigned char>> chunks;
    return instance.SaveChunks(chunks) == kSDKNoError;
}

} // namespace

int main(int argc, char** argv)
{
    const bool openView = argc == 3 && std::strcmp(argv[2], "--open-view") == 0;
    if (argc != 2 && !openView)
    {
        std::fprintf(stderr, "usage: audio_path_probe MODULE [--open-view]\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<CPluginModule> module = CPluginModule::Load(argv[1], error);
    std::unique_ptr<CHostInstance> instance = module != nullptr ? module->CreateInstance(0, {}) : nullptr;
    if (instance == nullptr || !Render(*instance))
    {
        std::fprintf(stderr, "audio_path_probe: the plug-in does not render: %s\n", error.c_str());
        return 1;
    }
    if (openView && instance->OpenView() != kSDKNoError)
    {
        std::fprintf(stderr, "audio_path_probe: the plug-in opens no view\n");
        return 1;
    }
    dl_iterate_phdr(PrintDesktopLibrary, nullptr);
    if (openView)
        instance->CloseView();
    return 0;
}
