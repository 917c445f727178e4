/*
 * Defines the destructor out of line, for views the plug-in supplies.
 */
#include "Platform/HostSDK/Plugin/CustomView.h"

CCustomView::~CCustomView() = default;
