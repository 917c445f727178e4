/*
 * Answers the SDK's draw call with nothing, leaving the area untouched.
 */
#include "OrvexExt/RTASPlugin/RTASPluginView.h"

namespace OrvexExt::RTASPlugin {

void CRTASPluginView::Draw(const SDKRect&)
{
}

} // namespace OrvexExt::RTASPlugin
