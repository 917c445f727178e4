/*
 * Defines the destructor of CCustomView, which adds no work of its own.
 */
#include "Platform/HostSDK/CustomView.h"

CCustomView::~CCustomView() = default;
