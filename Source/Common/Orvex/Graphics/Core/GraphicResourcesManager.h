#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/Graphics/Core/PictureBudget.h"

#include <memory>
#include <unordered_map>

namespace Orvex::Graphics {

class ISharedBitmap;
class ISharedImage;

/// The process's cache of the pictures that skins name by file path: each
/// file, composite and mask is decoded or computed once, until the cache is
/// cleared, and every user gets its own copy sharing the one picture (the
/// reference counts of ISharedImage and ISharedBitmap count the cache's copy
/// too). Keys are the texts given, compared byte by byte, so two spellings of
/// one file are two entries:
///   image                  the path
///   composite image        path + "<+>" + alpha path
///   mask from brightness   the mask picture's path (mask map)
///   mask from alpha        path + ":alpha" (mask map)
/// A file that cannot be loaded is remembered as such and not tried again
/// until the cache is cleared; masks and composites that fail are not
/// remembered. A null or empty path gives null without touching the cache.
/// Nothing is reported here.
///
/// No picture wider or taller than Platform::Images::MaximumPictureSide is
/// decoded. Given a budget (null: none), every getter charges it with the
/// pictures it hands out or makes masks of, 4 bytes a pixel, once per key,
/// cached or not, and refuses (null) what the budget does not cover; the
/// refusals are noted in the budget, as is each picture that could not be
/// read. A decode may take no more than the budget left at its peak (the
/// picture and the decoder's buffers); afterwards the picture alone stays
/// charged. A file refused for its size is decoded no further than its
/// header.
/// Thread: GUI. Real-time safe: no.
/// Ownership: every getter returns a new copy that the caller deletes; the
/// copies keep the picture alive after the cache drops it.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager();
    CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
    CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;
    /// Clear (true).
    virtual ~CGraphicResourcesManager();

    /// The picture of a file (LoadImageFile). `hasAlpha`, when not null, is set
    /// to false on entry and then to whether the picture has transparency.
    ISharedImage* GetImage(const char* path, bool* hasAlpha, CPictureBudget* budget = nullptr);

    /// The picture of `path` with the brightness of the picture of `alphaPath`
    /// as its opacity (MakeCompositeImage); just GetImage (path) without an
    /// alpha path. When the alpha picture cannot be loaded the plain picture
    /// is returned, nothing is cached under the composite key, and `hasAlpha`
    /// tells the plain picture's transparency; with a composite it is true.
    /// `hasAlpha` is written only when a picture was loaded or found: the
    /// caller sets it first.
    ISharedImage* GetCompositeImage(const char* path, const char* alphaPath, bool* hasAlpha,
                                    CPictureBudget* budget = nullptr);

    /// The combination step of GetCompositeImage, without caching its result
    /// (the two pictures are cached as GetImage caches them). `alphaFailed`,
    /// when not null, tells whether the alpha picture could not be loaded, or
    /// the budget refused the combination (which gives null): the result is
    /// not to be cached then. `hasAlpha`, when not null, is written on every
    /// path.
    ISharedImage* LoadImageWithAlpha(const char* path, const char* alphaPath, bool* alphaFailed, bool* hasAlpha,
                                     CPictureBudget* budget = nullptr);

    /// The hit-test mask made from the alpha of the picture of `path`
    /// (MakeAlphaMask); null when it cannot be loaded or has no transparency.
    ISharedBitmap* GetAlphaMask(const char* path, CPictureBudget* budget = nullptr);

    /// The hit-test mask made from the brightness of the picture of `path`,
    /// drawn over black into an 8-bit grey bitmap; null when it cannot be loaded.
    ISharedBitmap* GetImageMask(const char* path, CPictureBudget* budget = nullptr);

    /// With `all`, drops every entry, failed loads included. Without, drops
    /// only the pictures and masks that nobody but the cache holds (reference
    /// count 1); failed loads stay.
    void Clear(bool all);

private:
    struct SImageEntry
    {
        // Null for a file that failed to load.
        std::unique_ptr<ISharedImage> image;
        bool hasAlpha = false;
        // Why a load failed, told to each skin that names the file.
        CPictureBudget::ERefusal refusal = CPictureBudget::ERefusal::Unreadable;
    };
    template <class Value>
    using TMap = std::unordered_map<Core::CCharString, Value, CoreUtilities::CCharStringHash,
                                    CoreUtilities::CCharStringEquals>;

    // A found entry under `key`: null for a failed load or one the budget
    // refuses, else a copy with its flag.
    // Tells `budget`, when there is one, why `entry` holds no picture of
    // `path`.
    static void NoteFailure(const SImageEntry& entry, const char* path, CPictureBudget* budget);
    static ISharedImage* CopyEntry(const Core::CCharString& key, const SImageEntry& entry, bool* hasAlpha,
                                   const char* path, CPictureBudget* budget);
    static Core::CCharString CompositeKey(const char* path, const char* alphaPath);
    // A copy of a cached mask, charged as the picture of `path` it was made
    // of; null when the budget refuses it.
    static ISharedBitmap* CopyMask(const ISharedBitmap& mask, const char* path, CPictureBudget* budget);
    // The mask of `image` from its alpha or its brightness; null without
    // memory for it.
    static ISharedBitmap* MakeMask(ISharedImage& image, bool fromAlpha);

    TMap<std::unique_ptr<ISharedBitmap>> m_Masks;
    TMap<SImageEntry> m_Images;
};

} // namespace Orvex::Graphics
