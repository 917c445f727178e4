#pragma once

namespace Orvex::DataModel {

/// While one lives on a thread, the values written there are values a person
/// saved, set back, not moved: a link that judges moves (a difference, a
/// write on a change only, a trigger bound) takes what it hears as the
/// value the next move starts from and writes nothing, while plain links,
/// connections and formulas follow, so that what shows a restored value
/// shows it. With `nobodyFollows`, no link writes at all: for setting back
/// values whose links would move each other round a cycle.
/// Thread: the one it lives on. Real-time safe: yes.
class CSettingBack
{
public:
    explicit CSettingBack(bool nobodyFollows = false);
    ~CSettingBack();
    CSettingBack(const CSettingBack&) = delete;
    CSettingBack& operator=(const CSettingBack&) = delete;

    /// Whether a link hearing a change on the calling thread writes: one
    /// that judges moves (`judgesMoves`) writes only outside any setting
    /// back, any other one unless nobody follows.
    static bool Writes(bool judgesMoves);

private:
    const bool m_NobodyFollows;
};

} // namespace Orvex::DataModel
