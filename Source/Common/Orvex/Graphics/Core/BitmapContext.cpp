/*
 * Creates drawing contexts over separately allocated pixel memory and turns them into images.
 * GetBitmapFormat supplies the layout for both directions, so a context and an image reading its
 * memory agree on pitch and format. Memory and context have separate lifetimes: an image either
 * adopts both, or shares them through a counted holder whose reference is dropped by the image's
 * release callback.
 */
#include "Orvex/Graphics/Core/BitmapContext.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Drawing/PixelMemory.h"

namespace Orvex::Graphics {

using Platform::Drawing::CContext;
using Platform::Drawing::CDataProvider;
using Platform::Drawing::CPixelMemory;
using Platform::Drawing::EPixelFormat;

namespace {

// Stands in when an adopting caller gives no callback; the data pointer alone is enough to free
// the block, so the info argument is ignored.
void DeleteAdoptedPixels(void*, const void* data, std::size_t)
{
    CPixelMemory::Free(const_cast<void*>(data));
}

} // namespace

// Pitches include row padding. At width 5, code 8 gives (40 + 31) / 32 = 2 words, or 8 bytes; code
// 16 rounds up to 6 pixels, or 12 bytes; code 32 needs no padding and gives 20.
void GetBitmapFormat(int depthCode, const Core::C2DSize& size, EPixelFormat& format, int& rowPitch,
                     int& bitsPerComponent)
{
    const int width = size.width;
    bitsPerComponent = 8;
    switch (depthCode)
    {
    case 1:
    case 8:
        format = EPixelFormat::Grey8;
        rowPitch = ((8 * width + 31) / 32) * 4;
        return;
    case 16:
        format = EPixelFormat::X555;
        rowPitch = (width + (width & 1)) * 2;
        bitsPerComponent = 5;
        return;
    case 24:
    case 32:
        format = EPixelFormat::BGRA32;
        rowPitch = 4 * width;
        return;
    default:
        format = EPixelFormat::BGRA32;
        rowPitch = 0;
        bitsPerComponent = 0;
        return;
    }
}

CContext* CreateBitmapContext(const Core::C2DSize& size, int depthCode)
{
    // The side limits are tested before GetBitmapFormat multiplies the width in int arithmetic.
    if (size.width <= 0 || size.height <= 0 || size.width > CContext::MaximumSide ||
        size.height > CContext::MaximumSide)
        return nullptr;
    EPixelFormat format = EPixelFormat::BGRA32;
    int rowPitch = 0;
    int bitsPerComponent = 0;
    GetBitmapFormat(depthCode, size, format, rowPitch, bitsPerComponent);
    // The width is positive here, so a pitch of 0 means that the depth code has no format.
    if (rowPitch <= 0)
        return nullptr;
    // Both factors are widened first, so the product is not formed in int.
    const std::size_t bytes = static_cast<std::size_t>(rowPitch) * static_cast<std::size_t>(size.height);
    // Sizes come from files too: memory that cannot be had gives no context.
    void* memory = CPixelMemory::Allocate(bytes);
    if (memory == nullptr)
        return nullptr;
    CContext* context = CContext::CreateBitmapContext(memory, size.width, size.height, rowPitch, format);
    // No context took the memory into use, so nobody else would free it.
    if (context == nullptr)
        CPixelMemory::Free(memory);
    return context;
}

CContext* CreateTopDownBitmapContext(const Core::C2DSize& size, int depthCode)
{
    CContext* context = CreateBitmapContext(size, depthCode);
    if (context == nullptr)
        return nullptr;
    context->SetTextMatrix(Platform::Drawing::SAffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    // The later scale applies to user points first: y is negated, then moved up by the height.
    // With height 10, user y 0 lands on device y 10, the top edge, and y 3 on 7. In the opposite
    // order y 3 would land on -13, outside the bitmap.
    context->TranslateCTM(0.0, size.height);
    context->ScaleCTM(1.0, -1.0);
    return context;
}

CContext* AsBitmapContext(CContext* context)
{
    return context != nullptr && context->GetData() != nullptr ? context : nullptr;
}

void* GetBitmapContextData(CContext* context)
{
    return context != nullptr ? context->GetData() : nullptr;
}

int GetBitmapContextBitsPerPixel(CContext* context)
{
    return context != nullptr ? context->GetBitsPerPixel() : 0;
}

Core::C2DSize GetBitmapContextSize(CContext* context)
{
    return context != nullptr ? Core::C2DSize(context->GetWidth(), context->GetHeight()) : Core::C2DSize(0, 0);
}

Platform::Drawing::CImage* CreateImageFromBitmapContext(CContext* context, bool adopt,
                                                        ReleaseImageDataCallback release, void* info)
{
    if (context == nullptr || context->GetData() == nullptr)
        return nullptr;
    const Core::C2DSize size = GetBitmapContextSize(context);
    EPixelFormat format = EPixelFormat::BGRA32;
    int rowPitch = 0;
    int bitsPerComponent = 0;
    GetBitmapFormat(context->GetBitsPerPixel(), size, format, rowPitch, bitsPerComponent);
    void* memory = context->GetData();
    Platform::Drawing::CImage* image = nullptr;
    if (bitsPerComponent != 0)
    {
        if (adopt && release == nullptr)
            release = &DeleteAdoptedPixels;
        // The context's own geometry always makes an image: the callback runs
        // only when the image is done, never for an image that was not made.
        CDataProvider* provider = CDataProvider::CreateWithData(
            info, memory, static_cast<std::size_t>(size.height) * static_cast<std::size_t>(rowPitch), release);
        image = Platform::Drawing::CImage::Create(size.width, size.height, rowPitch, format, provider);
        // Gives up the creator's reference, which leaves the provider's lifetime, and with it the
        // release callback, to the image.
        provider->Release();
    }
    else
    {
        // A format the images cannot read in place: the platform copies it.
        image = Platform::Drawing::CImage::CreateFromContext(*context);
        // The copy has its own pixels, so adopted memory can go now, but not before
        // CreateFromContext has read it.
        if (adopt)
            CPixelMemory::Free(memory);
    }
    // The context goes last, since the steps above still read its geometry, memory or contents.
    if (adopt)
        context->Release();
    return image;
}

Platform::Drawing::CImage* ConvertBitmapContextToImage(CContext* context)
{
    return CreateImageFromBitmapContext(context, true, nullptr, nullptr);
}

Platform::Drawing::CImage* CreateSharedImageFromHolder(CBitmapHolder* holder)
{
    if (holder == nullptr)
        return nullptr;
    // The holder travels as the callback's info, which is how ReleaseImageData later finds the
    // count to lower. Adopt is false because the holder keeps the context's reference.
    Platform::Drawing::CImage* image =
        CreateImageFromBitmapContext(holder->GetNative(), false, &ReleaseImageData, holder);
    if (image != nullptr)
        holder->AddReference();
    return image;
}

void ReleaseImageData(void* info, const void* data, std::size_t)
{
    if (info == nullptr)
        return;
    CBitmapHolder* holder = static_cast<CBitmapHolder*>(info);
    // The count must be read before the release, which deletes the holder when it was 1. The
    // memory is freed after that from the data argument, as the holder can no longer be asked for
    // it.
    const bool last = holder->GetReferenceCount() == 1;
    ReleaseBitmapHolder(holder);
    if (last)
        CPixelMemory::Free(const_cast<void*>(data));
}

void ReleaseBitmapHolder(CBitmapHolder* holder)
{
    if (holder != nullptr)
        holder->ReleaseReference();
}

} // namespace Orvex::Graphics
