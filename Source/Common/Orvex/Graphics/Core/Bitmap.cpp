/*
 * Manages a bitmap's pixels through a counted holder that images may share. Size, depth and data
 * are not stored here but read from the holder's context on each request, so they follow a change
 * of context at once. Resizing swaps the holder for a new one, while images made earlier keep the
 * old holder and its pixels alive. Surfaces and pixel accessors take no reference to the holder.
 */
#include "Orvex/Graphics/Core/Bitmap.h"

#include "Orvex/Graphics/Core/BitmapSurface.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/PixelMemory.h"

#include <cstring>

namespace Orvex::Graphics {

using Platform::Drawing::CContext;

CBitmap::CBitmap(CContext* context) : m_Holder(new CBitmapHolder(context))
{
}

CBitmap::CBitmap(CBitmapHolder* holder) : m_Holder(holder)
{
    m_Holder->AddReference();
}

CBitmap::~CBitmap()
{
    ReleaseHolder();
}

void CBitmap::ReleaseHolder()
{
    // The memory is no context's: the last user of the store frees it.
    if (m_Holder->GetReferenceCount() == 1)
        Platform::Drawing::CPixelMemory::Free(GetBitmapContextData(m_Holder->GetNative()));
    // The pixel address comes from the context, so it had to be fetched before this call: dropping
    // the last reference releases the context and deletes the holder.
    ReleaseBitmapHolder(m_Holder);
    m_Holder = nullptr;
}

void CBitmap::SetNativeContext(CContext* context)
{
    ReleaseHolder();
    m_Holder = new CBitmapHolder(context);
}

void CBitmap::SetSize(const Core::C2DSize& size)
{
    if (size == GetSize())
        return;
    // The new context is built before SetNativeContext gives up the old one, so GetBitsPerPixel
    // still reports the old depth. If creation fails, the null context leaves the bitmap empty.
    if (size.width > 0 && size.height > 0)
        SetNativeContext(CreateTopDownBitmapContext(size, GetBitsPerPixel()));
    else
        SetNativeContext(nullptr);
}

CContext* CBitmap::GetNativeContext() const
{
    return m_Holder->GetNative();
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(GetNativeContext());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(GetNativeContext());
}

const void* CBitmap::GetData() const
{
    return GetBitmapContextData(GetNativeContext());
}

void* CBitmap::GetData()
{
    return GetBitmapContextData(GetNativeContext());
}

IDrawSurface* CBitmap::CreateSurface(int)
{
    CContext* context = AsBitmapContext(GetNativeContext());
    if (context == nullptr)
        return nullptr;
    // The surface releases one context reference when it is destroyed; this extra one keeps the
    // holder's own reference intact.
    context->Retain();
    return CreateBitmapContextSurface(context);
}

void CBitmap::Clear()
{
    void* data = GetData();
    const int bitsPerPixel = GetBitsPerPixel();
    if (data == nullptr || (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return;
    const Core::C2DSize size = GetSize();
    Platform::Drawing::EPixelFormat format = Platform::Drawing::EPixelFormat::BGRA32;
    int rowPitch = 0;
    int bitsPerComponent = 0;
    GetBitmapFormat(bitsPerPixel, size, format, rowPitch, bitsPerComponent);
    // Row padding is cleared too: 8-bit pixels at width 5 have a pitch of 8, so 3 rows clear 24
    // bytes.
    std::memset(data, 0, static_cast<std::size_t>(rowPitch) * static_cast<std::size_t>(size.height));
}

ISharedImage* CBitmap::CreateImage()
{
    return new CSharedImage(CreateSharedImageFromHolder(m_Holder));
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    void* data = GetData();
    if (data == nullptr)
        return nullptr;
    // The accessor receives just the address and width, so one made before SetSize or
    // SetNativeContext must not be used after the pixels are freed.
    const int width = GetSize().width;
    switch (GetBitsPerPixel())
    {
    case 8:
        return new TDIBPixelAccess<CDIB8MonoIterator>(data, width);
    case 16:
        return new TDIBPixelAccess<CDIB16BGRIterator>(data, width);
    case 24:
        return new TDIBPixelAccess<CDIB24BGRIterator>(data, width);
    case 32:
        return new TDIBPixelAccess<CDIB32BGRIterator>(data, width);
    default:
        return nullptr;
    }
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    return const_cast<CBitmap*>(this)->CreatePixelAccess();
}

} // namespace Orvex::Graphics
