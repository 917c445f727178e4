/*
 * Hands out images and masks by path, loading or building each on first request and answering
 * later ones from two maps. The maps keep their own clone or shared copy, and the caller owns the
 * object it receives. Composite images and masks get their sources through GetImage, so those
 * sources are cached as well. Clear can drop everything or just the entries whose reference count
 * shows that no one else holds them.
 */
#include "Orvex/Graphics/GraphicResourcesManager.h"

#include "Orvex/Graphics/DIBBitmap.h"
#include "Orvex/Graphics/ImageFile.h"
#include "Orvex/Graphics/ImageMask.h"
#include "Orvex/Graphics/SharedImage.h"

#include <iterator>

namespace Orvex::Graphics {

namespace {

// Joins two paths into one key of the image map: "a.png" and "b.png" give "a.png<+>b.png", apart
// from the entries of the single files.
constexpr const char* CompositeKeySeparator = "<+>";
// Keeps the mask made from a picture's alpha apart from the one GetImageMask stores in the same
// map under the bare path.
constexpr const char* AlphaMaskKeySuffix = ":alpha";

bool IsEmpty(const char* path)
{
    return path == nullptr || path[0] == '\0';
}

void Write(bool* output, bool value)
{
    if (output != nullptr)
        *output = value;
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager() = default;

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Clear(true);
}

ISharedImage* CGraphicResourcesManager::CopyEntry(const SImageEntry& entry, bool* hasAlpha)
{
    // An entry without an image records a load that failed earlier.
    if (!entry.image)
        return nullptr;
    Write(hasAlpha, entry.hasAlpha);
    return entry.image->Clone();
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, bool* hasAlpha)
{
    // Set first, so that an empty path and a remembered failure both report no alpha.
    Write(hasAlpha, false);
    if (IsEmpty(path))
        return nullptr;
    const auto found = m_Images.find(Core::CCharString(path));
    if (found != m_Images.end())
        return CopyEntry(found->second, hasAlpha);
    bool translucent = false;
    Platform::Drawing::CImage* native = LoadImageFile(path, &translucent);
    ISharedImage* image = native != nullptr ? new CSharedImage(native) : nullptr;
    // The entry is made even when loading failed, so the file is not read again on each request.
    // It stays until Clear(true).
    SImageEntry& entry = m_Images[Core::CCharString(path)];
    entry.image.reset(image != nullptr ? image->Clone() : nullptr);
    entry.hasAlpha = translucent;
    Write(hasAlpha, translucent);
    return image;
}

ISharedImage* CGraphicResourcesManager::LoadImageWithAlpha(const char* path, const char* alphaPath,
                                                           bool* alphaFailed, bool* hasAlpha)
{
    Write(alphaFailed, false);
    bool translucent = false;
    std::unique_ptr<ISharedImage> image(GetImage(path, &translucent));
    if (!image)
    {
        Write(hasAlpha, false);
        return nullptr;
    }
    // A missing alpha picture is no total failure: the caller gets the plain colour picture with
    // its own alpha flag, and alphaFailed tells the two results apart.
    const std::unique_ptr<ISharedImage> alphaImage(GetImage(alphaPath, nullptr));
    if (!alphaImage)
    {
        Write(alphaFailed, true);
        Write(hasAlpha, translucent);
        return image.release();
    }
    Write(hasAlpha, true);
    return MakeCompositeImage(*image, *alphaImage, 0);
}

ISharedImage* CGraphicResourcesManager::GetCompositeImage(const char* path, const char* alphaPath, bool* hasAlpha)
{
    if (IsEmpty(alphaPath))
        return GetImage(path, hasAlpha);
    if (IsEmpty(path))
        return nullptr;
    Core::CCharString key(path);
    key.Append(CompositeKeySeparator);
    key.Append(alphaPath);
    const auto found = m_Images.find(key);
    if (found != m_Images.end())
        return CopyEntry(found->second, hasAlpha);
    bool alphaFailed = false;
    bool translucent = false;
    ISharedImage* image = LoadImageWithAlpha(path, alphaPath, &alphaFailed, &translucent);
    // The plain picture returned after an alpha failure must not be stored under the composite
    // key, or later requests would take it for the finished composite. A failed colour picture
    // leaves alphaFailed false and is remembered as an empty entry.
    if (!alphaFailed)
    {
        SImageEntry& entry = m_Images[key];
        entry.image.reset(image != nullptr ? image->Clone() : nullptr);
        entry.hasAlpha = translucent;
    }
    Write(hasAlpha, translucent);
    return image;
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMask(const char* path)
{
    if (IsEmpty(path))
        return nullptr;
    Core::CCharString key(path);
    key.Append(AlphaMaskKeySuffix);
    const auto found = m_Masks.find(key);
    if (found != m_Masks.end())
        return found->second->CreateSharedCopy();
    bool translucent = false;
    const std::unique_ptr<ISharedImage> image(GetImage(path, &translucent));
    // Nothing is stored in m_Masks for a picture without alpha; a repeated request finds the
    // picture in m_Images and ends here again.
    if (!image || !translucent)
        return nullptr;
    ISharedBitmap* mask = MakeAlphaMask(*image);
    m_Masks[key].reset(mask->CreateSharedCopy());
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::GetImageMask(const char* path)
{
    if (IsEmpty(path))
        return nullptr;
    const Core::CCharString key(path);
    const auto found = m_Masks.find(key);
    if (found != m_Masks.end())
        return found->second->CreateSharedCopy();
    const std::unique_ptr<ISharedImage> image(GetImage(path, nullptr));
    if (!image)
        return nullptr;
    // Unlike GetAlphaMask, this draws the picture itself into the mask bitmap, so its colours and
    // not its alpha decide the mask.
    ISharedBitmap* mask = new CDIBBitmap(image->GetSize(), MaskDepthCode);
    DrawImageToBitmap(*image, *mask, 0, Core::C2DPoint(0, 0));
    m_Masks[key].reset(mask->CreateSharedCopy());
    return mask;
}

void CGraphicResourcesManager::Clear(bool all)
{
    if (all)
    {
        m_Masks.clear();
        m_Images.clear();
        return;
    }
    // A count of 1 means that only the map's own copy is left. Erasing yields the next valid
    // iterator, which is why the loop header does not advance.
    for (auto mask = m_Masks.begin(); mask != m_Masks.end();)
        mask = mask->second->GetReferenceCount() == 1 ? m_Masks.erase(mask) : std::next(mask);
    for (auto image = m_Images.begin(); image != m_Images.end();)
    {
        const ISharedImage* picture = image->second.image.get();
        // Empty entries are kept, so failed loads stay remembered through a partial clear.
        image = picture != nullptr && picture->GetReferenceCount() == 1 ? m_Images.erase(image) : std::next(image);
    }
}

} // namespace Orvex::Graphics
