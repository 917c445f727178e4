#pragma once

#include "Platform/HostSDK/Plugin/PlugInView.h"

/// The base of a view that the plug-in supplies from
/// `CEffectProcess::CreateCustomView`: the plug-in decides what `Draw` does.
/// Ownership and threads as `CPlugInView`.
class CCustomView : public CPlugInView
{
public:
    CCustomView() = default;
    ~CCustomView() override;
};
