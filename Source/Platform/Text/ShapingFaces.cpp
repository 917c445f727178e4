#include "Platform/Text/ShapingFaces.h"

#include "Platform/Text/ShapingFunctions.h"

namespace Platform::Text {

CShapingFaces& CShapingFaces::Instance()
{
    static CShapingFaces faces;
    return faces;
}

hb_font_t* CShapingFaces::Get(const std::string& file, unsigned index, unsigned& unitsPerEm)
{
    Key key{file, index};
    auto found = m_Faces.find(key);
    if (found == m_Faces.end())
    {
        if (m_Faces.size() >= MaxFaces)
            Forget();
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* face = hb_face_create(blob, index);
        hb_blob_destroy(blob);
        found = m_Faces.emplace(std::move(key), SFace{hb_font_create(face), hb_face_get_upem(face)}).first;
        hb_face_destroy(face);
    }
    unitsPerEm = found->second.unitsPerEm;
    return hb_font_reference(found->second.font);
}

void CShapingFaces::Forget()
{
    for (const auto& found : m_Faces)
        hb_font_destroy(found.second.font);
    m_Faces.clear();
}

} // namespace Platform::Text
