// skinart FOLDER: draws the pictures of the factory skin into FOLDER, which
// the build makes inside the plug-in's data folder.
#include "SkinArt.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: skinart FOLDER\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error || !SkinArt::DrawSkinArt(argv[1]))
    {
        std::fprintf(stderr, "skinart: could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
