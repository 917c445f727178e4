#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::DSP {

/// Where the per-channel entries of a mono list lie when a stereo filter is
/// made of two mono filters: mono entries `first` to `last` exist once per
/// channel, those before and after are shared by both channels. A stereo list
/// then holds GetStereoCount() entries: the shared prefix, the left range, the
/// right range, the shared suffix.
/// Thread: any. Real-time safe: yes.
struct SChannelRange
{
    /// Mono index of the first per-channel entry.
    int first = 0;
    /// Mono index of the last per-channel entry (never -1 for a non-empty
    /// list: the effective index).
    int last = -1;
    int monoCount = 0;

    /// `last` -1 stands for the last mono entry. Indexes outside the list are
    /// pulled into it (last to at most monoCount - 1, first to 0 ..
    /// last + 1), so that a wrong range never reaches past a list.
    static SChannelRange Of(int monoCount, int first, int last)
    {
        SChannelRange range;
        range.monoCount = monoCount > 0 ? monoCount : 0;
        const int effectiveLast = last == -1 || last >= range.monoCount ? range.monoCount - 1 : last;
        range.last = effectiveLast < -1 ? -1 : effectiveLast;
        range.first = first < 0 ? 0 : (first > range.last + 1 ? range.last + 1 : first);
        return range;
    }

    /// The number of per-channel entries.
    int GetChannelCount() const { return last - first + 1; }
    int GetStereoCount() const { return monoCount + GetChannelCount(); }
};

/// The stereo form of a mono filter's description list: entries both channels
/// share appear once under their mono names; the per-channel entries appear
/// twice, first for the left channel with " (L)" appended to the name, then for
/// the right channel with " (R)" appended. Stereo entry j shows mono entry j
/// (shared prefix, then left range), then mono entry j - r (right range, then
/// shared suffix), r being the size of the per-channel range. Every entry
/// equals its mono source in every field but the name.
///
/// The list is a snapshot made at construction: later changes of the mono
/// descriptions do not reach it.
///
/// C is the description class (`CParamInfo`, `CStringInfo`, `CCurveInfo`,
/// `CSurfaceInfo`) and I its read interface.
/// Thread: one at a time. Real-time safe: reading yes; construction and copying
/// no (allocate).
/// Ownership: the descriptions are the list's.
template <class C, class I, class V = Containers::IVector<I>>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<C, I, V>
{
public:
    /// `first` and `last` are mono indexes of the per-channel range, `last` -1
    /// for the last mono entry (see `SChannelRange`).
    TMonoToStereoInfo(const Containers::IConstVector<I>& mono, int first, int last) : m_First(first), m_Last(last)
    {
        BuildStereoInfos(mono);
    }
    /// Copies every entry together with first and last.
    TMonoToStereoInfo(const TMonoToStereoInfo& other) = default;
    TMonoToStereoInfo& operator=(const TMonoToStereoInfo&) = delete;
    ~TMonoToStereoInfo() override = default;

    /// As given to the constructor.
    int GetFirst() const { return m_First; }
    int GetLast() const { return m_Last; }

private:
    void BuildStereoInfos(const Containers::IConstVector<I>& mono)
    {
        const SChannelRange range = SChannelRange::Of(mono.GetCount(), m_First, m_Last);
        this->GetVector().SetSize(range.GetStereoCount(), false);
        int entry = 0;
        for (int i = 0; i < range.first; ++i)
            this->GetVector()[entry++].Copy(mono.Get(i));
        for (int i = range.first; i <= range.last; ++i)
            AddSuffixedInfo(entry++, mono.Get(i), " (L)");
        for (int i = range.first; i <= range.last; ++i)
            AddSuffixedInfo(entry++, mono.Get(i), " (R)");
        for (int i = range.last + 1; i < range.monoCount; ++i)
            this->GetVector()[entry++].Copy(mono.Get(i));
    }

    void AddSuffixedInfo(int index, const I& source, const char* suffix)
    {
        Core::CCharString name(source.GetName());
        name.Append(suffix);
        C& entry = this->GetVector()[index];
        entry.Copy(source);
        entry.SetName(name.GetString());
    }

    int m_First;
    int m_Last;
};

} // namespace Orvex::Audio::DSP
