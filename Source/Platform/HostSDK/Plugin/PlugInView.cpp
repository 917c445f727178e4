/*
 * Counts the base drawing and ignores the area passed in.
 */
#include "Platform/HostSDK/Plugin/PlugInView.h"

CPlugInView::~CPlugInView() = default;

void CPlugInView::Draw(const SDKRect&)
{
    ++m_SDKDrawCount;
}
