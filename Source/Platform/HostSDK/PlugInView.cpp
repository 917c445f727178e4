/*
 * Counts draw requests and paints nothing; the area passed is ignored.
 */
#include "Platform/HostSDK/PlugInView.h"

CPlugInView::~CPlugInView() = default;

void CPlugInView::Draw(const SDKRect&)
{
    ++m_SDKDrawCount;
}
