/*
 * Reads an image file into a platform image, choosing the decoder by the file's extension alone.
 */
#include "Orvex/Graphics/ImageFile.h"

#include "Orvex/Graphics/BitmapContext.h"
#include "Orvex/Graphics/PNGImage.h"
#include "Orvex/System/FilePath.h"
#include "Platform/Images/ImageFile.h"

namespace Orvex::Graphics {

Platform::Drawing::CImage* LoadImageFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    Core::CCharString extension(System::CFilePath(path).GetExtension(), true);
    // Lower case makes ".PNG" and ".png" take the same branch.
    extension.MakeLower();
    if (extension == ".png")
        return ConvertBitmapContextToImage(LoadPNGImage(path, hasAlpha));
    return LoadImageWithImageIO(path, hasAlpha);
}

Platform::Drawing::CImage* LoadImageWithImageIO(const char* path, bool* hasAlpha)
{
    // No alpha is reported for files read this way, so GetAlphaMask returns null for them.
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    return Platform::Images::ReadImageFile(path);
}

} // namespace Orvex::Graphics
