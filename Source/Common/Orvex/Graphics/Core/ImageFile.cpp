/*
 * Turns a picture file into a native image, choosing the decoder by extension and folding failures
 * into a null return. The public entry presets the result, delegates the choice of loader and
 * catches allocation failures, so running out of memory reaches the caller as an ordinary failed
 * load.
 */
#include "Orvex/Graphics/Core/ImageFile.h"

#include "Orvex/Core/System/FilePath.h"
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/PNGImage.h"
#include "Platform/Images/ImageFile.h"

#include <new>

namespace Orvex::Graphics {

using Platform::Images::EImageReadResult;

namespace {

void Write(EImageReadResult* result, EImageReadResult value)
{
    if (result != nullptr)
        *result = value;
}

Platform::Drawing::CImage* LoadByExtension(const char* path, bool* hasAlpha,
                                           const Platform::Images::SImageLimits& limits, EImageReadResult* result)
{
    Core::CCharString extension(System::CFilePath(path).GetExtension(), true);
    extension.MakeLower();
    // Lower-casing sends "Knob.PNG" here as ".png"; a file with no extension takes the reader
    // below.
    if (extension == ".png")
    {
        Platform::Drawing::CImage* image = ConvertBitmapContextToImage(LoadPNGImage(path, hasAlpha, limits, result));
        // Decoding and conversion are separate steps: the decoder may already have recorded
        // Decoded when the conversion yields null. Only that value is replaced, so a more precise
        // failure from the decoder survives.
        if (image == nullptr && result != nullptr && *result == EImageReadResult::Decoded)
            *result = EImageReadResult::Unreadable;
        return image;
    }
    return LoadImageWithImageIO(path, hasAlpha, limits, result);
}

} // namespace

Platform::Drawing::CImage* LoadImageFile(const char* path, bool* hasAlpha,
                                         const Platform::Images::SImageLimits& limits, EImageReadResult* result)
{
    // Written before the path check, so the early return also reports a failure.
    Write(result, EImageReadResult::Unreadable);
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    // Pictures are large: memory that cannot be had fails the load, as the
    // loaders below do where they allocate the pixels themselves.
    try
    {
        return LoadByExtension(path, hasAlpha, limits, result);
    }
    catch (const std::bad_alloc&)
    {
        // A loader may have set the flag or the result before the exception, so both are written
        // again to match the null return.
        if (hasAlpha != nullptr)
            *hasAlpha = false;
        Write(result, EImageReadResult::Unreadable);
        return nullptr;
    }
}

Platform::Drawing::CImage* LoadImageWithImageIO(const char* path, bool* hasAlpha,
                                                const Platform::Images::SImageLimits& limits,
                                                EImageReadResult* result)
{
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    return Platform::Images::ReadImageFile(path, hasAlpha, limits, result);
}

} // namespace Orvex::Graphics
