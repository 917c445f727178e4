#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::DSP {

/// A copy of a stereo filter's description list under mid/side names: inside
/// a mid/side filter the left channel carries the mid signal and the right
/// channel the side signal, so the first "(L)" of a name becomes the mid tag;
/// only in a name without "(L)" the first "(R)" becomes the side tag. The
/// search is byte-wise and case-sensitive, and only names change: comments,
/// units, default texts, converters and axis descriptions are copied as they
/// are.
///
/// The list is a snapshot made at construction: it keeps no link to its
/// source.
///
/// C is the description class (`CParamInfo`, `CStringInfo`, `CCurveInfo`,
/// `CSurfaceInfo`) and I its read interface.
/// Thread: one at a time. Real-time safe: reading yes; construction no
/// (allocates).
/// Ownership: the descriptions and the tags are the list's.
template <class C, class I, class V = Containers::IVector<I>>
class TStereoToMidSideInfo : public CoreUtilities::TDynamicCollection<C, I, V>
{
public:
    /// The mid/side filter passes "(M)" and "(S)"; a null tag counts as "".
    TStereoToMidSideInfo(const Containers::IConstVector<I>& source, const char* midTag, const char* sideTag)
        : m_MidTag(midTag), m_SideTag(sideTag)
    {
        BuildMidSideInfos(source);
    }
    TStereoToMidSideInfo(const TStereoToMidSideInfo&) = delete;
    TStereoToMidSideInfo& operator=(const TStereoToMidSideInfo&) = delete;
    ~TStereoToMidSideInfo() override = default;

    const char* GetMidTag() const { return m_MidTag.GetString(); }
    const char* GetSideTag() const { return m_SideTag.GetString(); }

private:
    void BuildMidSideInfos(const Containers::IConstVector<I>& source)
    {
        const int count = source.GetCount();
        this->GetVector().SetSize(count, true);
        for (int i = 0; i < count; ++i)
            this->GetVector()[i].Copy(source.Get(i));
        for (int i = 0; i < count; ++i)
        {
            C& element = this->GetVector()[i];
            const Core::CCharString name(element.GetName());
            element.SetName(Retag(name).GetString());
        }
    }

    Core::CCharString Retag(const Core::CCharString& name) const
    {
        int position = name.Find("(L)");
        const Core::CCharString* tag = &m_MidTag;
        if (position < 0)
        {
            position = name.Find("(R)");
            tag = &m_SideTag;
        }
        if (position < 0)
            return name;
        Core::CCharString result;
        result.AssignLeft(name, position);
        result.AppendString(*tag);
        result.Append(name.GetPointerAt(position + 3));
        return result;
    }

    Core::CCharString m_MidTag;
    Core::CCharString m_SideTag;
};

} // namespace Orvex::Audio::DSP
