/*
 * Runs the image file loader on arbitrary bytes and holds its answer to rules that do not depend
 * on them. The input is written to disk and loaded under each of two file names; the image, alpha
 * flag and result of each load go through one check, and the first broken rule is returned as a
 * message. Null means no fault.
 */
#include "Fuzz/Entries/FuzzEntries.h"
#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/Graphics/Core/ImageFile.h"
#include "Platform/Drawing/Image.h"

#include <cstdint>
#include <string>

namespace Orvex::Fuzz {

namespace {

using Platform::Images::EImageReadResult;

// What a load promises whatever the file held: a failure says so and reports
// no alpha; an image is a 32-bit one within the limits.
const char* CheckLoad(const Platform::Drawing::CImage* image, bool hasAlpha, EImageReadResult result,
                      const Platform::Images::SImageLimits& limits)
{
    if (image == nullptr)
    {
        if (hasAlpha)
            return "a failed load reported alpha";
        return result == EImageReadResult::Decoded ? "a failed load reported a decoded picture" : nullptr;
    }
    if (result != EImageReadResult::Decoded)
        return "a loaded picture came with a refusal";
    // Rows must have no padding: a picture 5 pixels wide takes exactly 20 bytes a row.
    if (image->GetBitsPerPixel() != 32 || image->GetBytesPerRow() != 4 * image->GetWidth())
        return "a loaded picture is not in rows of 32-bit pixels";
    if (Platform::Images::CheckClaimedSize(static_cast<std::uint64_t>(image->GetWidth()),
                                           static_cast<std::uint64_t>(image->GetHeight()),
                                           limits) != EImageReadResult::Decoded)
        return "a picture beyond the limits was decoded";
    return nullptr;
}

} // namespace

const char* FuzzImage(const std::uint8_t* data, std::size_t size)
{
    Platform::Images::SImageLimits limits;
    limits.maximumBytes = std::size_t(16) << 20;
    for (const char* name : {"picture.png", "picture.img"})
    {
        const std::string path = GetFuzzFolder() + "/files/" + name;
        if (!WriteFuzzFile(path, data, size))
            return "the picture file could not be written";
        // Both start at values a failed load must not leave, so a loader that returns null without
        // setting them is caught.
        bool hasAlpha = true;
        EImageReadResult result = EImageReadResult::Decoded;
        Platform::Drawing::CImage* image = Graphics::LoadImageFile(path.c_str(), &hasAlpha, limits, &result);
        const char* fault = CheckLoad(image, hasAlpha, result, limits);
        // Comes after the check, which reads the image, and before the return, so that a fault
        // does not leak it.
        if (image != nullptr)
            image->Release();
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

} // namespace Orvex::Fuzz
