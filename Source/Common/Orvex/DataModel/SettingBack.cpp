/*
 * Keeps, for each thread, counts of the living setting-back objects, which constructors raise and
 * destructors lower, and answers from them whether a link may write.
 */
#include "Orvex/DataModel/SettingBack.h"

namespace Orvex::DataModel {

namespace {

struct SSettingBackState
{
    // Counts rather than flags, so that when scopes nest, the end of an inner one leaves the outer
    // one in force.
    int settingBack = 0;
    int nobodyFollows = 0;
};

SSettingBackState& SettingBackState()
{
    thread_local SSettingBackState state;
    return state;
}

} // namespace

CSettingBack::CSettingBack(bool nobodyFollows) : m_NobodyFollows(nobodyFollows)
{
    SSettingBackState& state = SettingBackState();
    ++state.settingBack;
    state.nobodyFollows += nobodyFollows ? 1 : 0;
}

CSettingBack::~CSettingBack()
{
    SSettingBackState& state = SettingBackState();
    --state.settingBack;
    state.nobodyFollows -= m_NobodyFollows ? 1 : 0;
}

bool CSettingBack::Writes(bool judgesMoves)
{
    const SSettingBackState& state = SettingBackState();
    if (state.settingBack == 0)
        return true;
    return !judgesMoves && state.nobodyFollows == 0;
}

} // namespace Orvex::DataModel
