/*
 * Lists the faces of fontconfig's current configuration and passes each to a callback, counting
 * the listing in FontWork.
 */
#include "Platform/Text/FaceList.h"

#include "Platform/Text/FontWork.h"
#include "Platform/Text/FontconfigFunctions.h"

#include <fontconfig/fontconfig.h>

namespace Platform::Text {

void VisitFaces(const char* property, const std::function<void(const FcPattern& face)>& visit)
{
    ++FontWork().faceListings;
    ReadFontconfigConfiguration();
    // A pattern without properties matches every face.
    FcPattern* everyFace = FcPatternCreate();
    FcObjectSet* properties = FcObjectSetCreate();
    FcObjectSetAdd(properties, property);
    if (FcFontSet* faces = FcFontList(nullptr, everyFace, properties))
    {
        for (int i = 0; i < faces->nfont; ++i)
            visit(*faces->fonts[i]);
        // Destroying the set frees its patterns, so a visitor that keeps one needs its own
        // reference.
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(everyFace);
}

} // namespace Platform::Text
