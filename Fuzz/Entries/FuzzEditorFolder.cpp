#include "Fuzz/Entries/FuzzEditorFolder.h"

#include "Fuzz/Entries/FuzzPluginCore.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/PNGImage.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex::Fuzz {

namespace {

/// A picture of the set: `frames` frames of width × height, one above the
/// other, as the skin's strips are.
struct SFuzzPicture
{
    std::string name;
    int width;
    int height;
    int frames;
};

/// Small enough to decode in no time, with the frame counts of the factory
/// skin's strips, so that its seed builds as it does in the product.
std::vector<SFuzzPicture> GetPictureSet()
{
    std::vector<SFuzzPicture> pictures = {
        {"background.png", 16, 16, 1},
        {"bypass.png", 14, 5, 2},
        {"field.png", 16, 5, 1},
        {"led_clip.png", 6, 6, 2},
        {"meter_peak.png", 4, 4, 25},
        {"meter_reduction.png", 4, 4, 25},
        {"a.png", 8, 8, 1},
        {"strip.png", 8, 8, 4},
    };
    for (const char* button : {"load", "menu", "redo", "reset", "save", "undo"})
        for (const char* state : {"", "_hover", "_pushed"})
            pictures.push_back({std::string("button_") + button + state + ".png", 14, 5, 1});
    for (const char* accent : {"global", "mid", "side"})
    {
        pictures.push_back({std::string("knob_") + accent + ".png", 9, 9, 65});
        pictures.push_back({std::string("knob_") + accent + "_bipolar.png", 9, 9, 65});
        pictures.push_back({std::string("switch_") + accent + ".png", 7, 8, 2});
    }
    for (const char* frame : {"panel", "screen"})
        for (const char* part :
             {"top", "bottom", "left", "right", "center", "top_left", "top_right", "bottom_left", "bottom_right"})
            pictures.push_back({std::string(frame) + "_" + part + ".png", 8, 8, 1});
    return pictures;
}

/// Each frame in a colour of its own, with a transparent corner pixel, so
/// that a wrong frame or lost transparency would draw differently.
bool WritePicture(const SFuzzPicture& picture, const std::string& folder)
{
    const int height = picture.height * picture.frames;
    Graphics::CDIBBitmap bitmap(Core::C2DSize(picture.width, height), 32);
    auto* words = static_cast<std::uint32_t*>(bitmap.GetData());
    if (words == nullptr)
        return false;
    for (int y = 0; y < height; ++y)
    {
        const auto frame = static_cast<std::uint32_t>(y / picture.height);
        for (int x = 0; x < picture.width; ++x)
        {
            const bool corner = x == 0 && y % picture.height == 0;
            words[y * picture.width + x] =
                corner ? 0u : 0xFF000000u | ((frame * 37u) & 0xFFu) << 16 | 0x8000u | ((255u - frame * 3u) & 0xFFu);
        }
    }
    return Graphics::SavePNGImage(bitmap, (folder + "/" + picture.name).c_str());
}

std::string MakeEditorDataFolder()
{
    namespace fs = std::filesystem;
    const std::string folder = GetFuzzFolder() + "/editor";
    std::error_code error;
    fs::create_directories(folder + "/Model", error);
    fs::create_directories(folder + "/Skins", error);
    fs::create_directories(GetFuzzFolder() + "/editor-user", error);
    for (const char* model : {"model.model", "shared.model"})
        fs::copy_file(fs::path(ORVEX_FUZZ_PRODUCT_DATA_FOLDER) / "Model" / model, fs::path(folder) / "Model" / model,
                      fs::copy_options::overwrite_existing, error);
    for (const SFuzzPicture& picture : GetPictureSet())
        WritePicture(picture, folder + "/Skins");
    return folder;
}

} // namespace

const std::string& GetFuzzEditorDataFolder()
{
    static const std::string folder = MakeEditorDataFolder();
    return folder;
}

CFuzzEditorPaths::CFuzzEditorPaths()
{
    SetFolders(GetFuzzEditorDataFolder().c_str(), (GetFuzzFolder() + "/editor-user").c_str());
}

} // namespace Orvex::Fuzz
