/*
 * Turns file paths into pictures and hit-test masks and keeps a copy of what it made for later
 * requests. GetImage is the base: it looks in m_Images, else decodes the file within the bytes the
 * budget has left and stores the outcome, while composites and masks are built from pictures
 * obtained through it. A cached result is charged to the caller's budget before a copy is given
 * out, so a skin pays for a picture whether or not another skin loaded it first. Clear reads the
 * reference counts of the stored copies to tell which are still in use.
 */
#include "Orvex/Graphics/Core/GraphicResourcesManager.h"

#include "Orvex/Graphics/Core/ImageFile.h"
#include "Orvex/Graphics/Core/ImageMask.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include <cstdint>
#include <iterator>
#include <new>

namespace Orvex::Graphics {

namespace {

constexpr const char* CompositeKeySeparator = "<+>";
// Keeps the two masks of one picture apart in m_Masks: "knob.png" holds the brightness mask,
// "knob.png:alpha" the alpha mask.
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

// What a picture of `size` takes decoded, 4 bytes a pixel.
std::size_t DecodedBytes(const Core::C2DSize& size)
{
    // The sides are widened before multiplying, so the product is not formed in int: 100 by 50
    // pixels gives 20,000 bytes, but 30,000 by 30,000 gives 3,600,000,000, which a 32-bit int
    // cannot hold.
    return 4 * static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

// Charges the picture of `size` under `key` to `budget`, when there is one.
bool Charge(CPictureBudget* budget, const Core::CCharString& key, const Core::C2DSize& size, const char* path)
{
    return budget == nullptr || budget->Charge(key, DecodedBytes(size), path);
}

// Why a load that ended with `result` (not for the budget) gave no picture.
CPictureBudget::ERefusal RefusalOf(Platform::Images::EImageReadResult result)
{
    using Platform::Images::EImageReadResult;
    if (result == EImageReadResult::LargerThanSide)
        return CPictureBudget::ERefusal::LargerThanSide;
    if (result == EImageReadResult::TooManyBlocks)
        return CPictureBudget::ERefusal::TooManyBlocks;
    // Every other result ends here, a successful one too; that does no harm, because NoteFailure
    // ignores the refusal of an entry that holds a picture.
    return CPictureBudget::ERefusal::Unreadable;
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager() = default;

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Clear(true);
}

void CGraphicResourcesManager::NoteFailure(const SImageEntry& entry, const char* path, CPictureBudget* budget)
{
    // Runs after a first load and for entries found later, so a skin naming a file that already
    // failed learns the reason without a second decode.
    if (budget == nullptr || entry.image)
        return;
    budget->NoteRefusal(path, entry.refusal);
}

ISharedImage* CGraphicResourcesManager::CopyEntry(const Core::CCharString& key, const SImageEntry& entry,
                                                  bool* hasAlpha, const char* path, CPictureBudget* budget)
{
    NoteFailure(entry, path, budget);
    // The order matters: a failed load has no picture to take a size from and is not charged, and
    // the flag is written only once the budget has accepted the picture.
    if (!entry.image || !Charge(budget, key, entry.image->GetSize(), path))
        return nullptr;
    Write(hasAlpha, entry.hasAlpha);
    return entry.image->Clone();
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, bool* hasAlpha, CPictureBudget* budget)
{
    using Platform::Images::EImageReadResult;
    // Written before the first return, so that an empty path, a failed load or a refusal leaves
    // the caller with false.
    Write(hasAlpha, false);
    if (IsEmpty(path))
        return nullptr;
    const Core::CCharString key(path);
    const auto found = m_Images.find(key);
    if (found != m_Images.end())
        return CopyEntry(key, found->second, hasAlpha, path, budget);
    Platform::Images::SImageLimits limits;
    // Capping the decode by what is left now is why the result of the charge after loading need
    // not be checked.
    if (budget != nullptr)
        limits.maximumBytes = budget->GetRemainingBytes();
    bool translucent = false;
    EImageReadResult result = EImageReadResult::Unreadable;
    Platform::Drawing::CImage* native = LoadImageFile(path, &translucent, limits, &result);
    if (result == EImageReadResult::LargerThanBytes)
    {
        // Only this skin's budget refused it: another may have room for it.
        if (budget != nullptr)
            budget->NoteRefusal(path, CPictureBudget::ERefusal::OverBudget);
        return nullptr;
    }
    ISharedImage* image = native != nullptr ? new CSharedImage(native) : nullptr;
    SImageEntry& entry = m_Images[key];
    // The cache stores a clone and the caller gets the first object, so the two can be deleted
    // independently. A null picture is stored as well, which is what stops the next request from
    // reading the file again.
    entry.image.reset(image != nullptr ? image->Clone() : nullptr);
    entry.hasAlpha = translucent;
    entry.refusal = RefusalOf(result);
    NoteFailure(entry, path, budget);
    // The budget covers what was decoded, as the limits asked.
    if (image != nullptr)
        Charge(budget, key, image->GetSize(), path);
    Write(hasAlpha, translucent);
    return image;
}

ISharedImage* CGraphicResourcesManager::LoadImageWithAlpha(const char* path, const char* alphaPath,
                                                           bool* alphaFailed, bool* hasAlpha, CPictureBudget* budget)
{
    Write(alphaFailed, false);
    bool translucent = false;
    std::unique_ptr<ISharedImage> image(GetImage(path, &translucent, budget));
    if (!image)
    {
        Write(hasAlpha, false);
        return nullptr;
    }
    // An empty alpha path also gives null here and so takes the same way out as an unreadable one:
    // the plain picture, with its own transparency flag.
    const std::unique_ptr<ISharedImage> alphaImage(GetImage(alphaPath, nullptr, budget));
    if (!alphaImage)
    {
        Write(alphaFailed, true);
        Write(hasAlpha, translucent);
        return image.release();
    }
    // The combination is a picture of the main one's size of its own.
    if (!Charge(budget, CompositeKey(path, alphaPath), image->GetSize(), path))
    {
        // Raised although the alpha picture did load: the refusal concerns this budget only, and
        // the flag keeps GetCompositeImage from storing the null for other skins.
        Write(alphaFailed, true);
        Write(hasAlpha, false);
        return nullptr;
    }
    Write(hasAlpha, true);
    return MakeCompositeImage(*image, *alphaImage, 0);
}

Core::CCharString CGraphicResourcesManager::CompositeKey(const char* path, const char* alphaPath)
{
    Core::CCharString key(path);
    key.Append(CompositeKeySeparator);
    key.Append(alphaPath);
    return key;
}

ISharedImage* CGraphicResourcesManager::GetCompositeImage(const char* path, const char* alphaPath, bool* hasAlpha,
                                                          CPictureBudget* budget)
{
    if (IsEmpty(alphaPath))
        return GetImage(path, hasAlpha, budget);
    if (IsEmpty(path))
        return nullptr;
    const Core::CCharString key = CompositeKey(path, alphaPath);
    if (m_Images.count(key) != 0)
    {
        // A skin pays for the pictures a combination is made of whether or
        // not it finds the combination made.
        if (budget != nullptr)
        {
            // Fetched only for their charges and dropped at the end of the block. With a main and
            // an alpha picture of 100 by 100, each costs 40,000 bytes and the combination another
            // 40,000, so the skin pays 120,000 just as if it had made the combination itself.
            // Clear may have dropped either picture meanwhile, in which case its file is read
            // again.
            const std::unique_ptr<ISharedImage> image(GetImage(path, nullptr, budget));
            const std::unique_ptr<ISharedImage> alphaImage(GetImage(alphaPath, nullptr, budget));
            if (!image || !alphaImage)
                return nullptr;
        }
        // Looked up anew rather than through an iterator from before: the GetImage calls above may
        // insert into m_Images, and a rehash invalidates iterators.
        return CopyEntry(key, m_Images[key], hasAlpha, path, budget);
    }
    bool alphaFailed = false;
    bool translucent = false;
    ISharedImage* image = LoadImageWithAlpha(path, alphaPath, &alphaFailed, &translucent, budget);
    if (!alphaFailed)
    {
        SImageEntry& entry = m_Images[key];
        entry.image.reset(image != nullptr ? image->Clone() : nullptr);
        entry.hasAlpha = translucent;
    }
    Write(hasAlpha, translucent);
    return image;
}

ISharedBitmap* CGraphicResourcesManager::CopyMask(const ISharedBitmap& mask, const char* path,
                                                  CPictureBudget* budget)
{
    // A mask found is charged as the picture it was made of, which the skin
    // would have had to load.
    if (!Charge(budget, Core::CCharString(path), mask.GetSize(), path))
        return nullptr;
    // The charge above uses the plain path, the same key as GetImage, so a skin that uses both the
    // picture and its mask pays once.
    return mask.CreateSharedCopy();
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMask(const char* path, CPictureBudget* budget)
{
    if (IsEmpty(path))
        return nullptr;
    Core::CCharString key(path);
    key.Append(AlphaMaskKeySuffix);
    const auto found = m_Masks.find(key);
    if (found != m_Masks.end())
        return CopyMask(*found->second, path, budget);
    bool translucent = false;
    const std::unique_ptr<ISharedImage> image(GetImage(path, &translucent, budget));
    // An opaque picture has no alpha mask, and that answer is not stored: the next call comes here
    // again but finds the picture itself in the cache.
    if (!image || !translucent)
        return nullptr;
    ISharedBitmap* mask = MakeMask(*image, true);
    // Only real masks are stored. A later call may then succeed where this one failed, and the
    // cache hits above and Clear can dereference what they find.
    if (mask == nullptr)
        return nullptr;
    m_Masks[key].reset(mask->CreateSharedCopy());
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::GetImageMask(const char* path, CPictureBudget* budget)
{
    if (IsEmpty(path))
        return nullptr;
    const Core::CCharString key(path);
    const auto found = m_Masks.find(key);
    if (found != m_Masks.end())
        return CopyMask(*found->second, path, budget);
    const std::unique_ptr<ISharedImage> image(GetImage(path, nullptr, budget));
    if (!image)
        return nullptr;
    ISharedBitmap* mask = MakeMask(*image, false);
    if (mask == nullptr)
        return nullptr;
    m_Masks[key].reset(mask->CreateSharedCopy());
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::MakeMask(ISharedImage& image, bool fromAlpha)
{
    // A mask takes a byte a pixel of a picture that may be large: memory
    // that cannot be had leaves the picture without one.
    try
    {
        return fromAlpha ? MakeAlphaMask(image) : MakeBrightnessMask(image);
    }
    catch (const std::bad_alloc&)
    {
        // Only a lack of memory is turned into null; other exceptions pass through to the caller.
        return nullptr;
    }
}

void CGraphicResourcesManager::Clear(bool all)
{
    if (all)
    {
        m_Masks.clear();
        m_Images.clear();
        return;
    }
    // Count 1 is the cache's own copy; one user more makes it 2 and the mask stays. Erasing
    // returns the next iterator, so the loop must not advance again after it.
    for (auto mask = m_Masks.begin(); mask != m_Masks.end();)
        mask = mask->second->GetReferenceCount() == 1 ? m_Masks.erase(mask) : std::next(mask);
    for (auto image = m_Images.begin(); image != m_Images.end();)
    {
        const ISharedImage* picture = image->second.image.get();
        // The null check comes first because failed loads hold no picture; they fall to the second
        // branch and are kept.
        image = picture != nullptr && picture->GetReferenceCount() == 1 ? m_Images.erase(image) : std::next(image);
    }
}

} // namespace Orvex::Graphics
