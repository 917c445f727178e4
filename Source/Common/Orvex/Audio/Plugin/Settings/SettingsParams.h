#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::Audio::Plugin {

/// The plug-in parameters whose names and descriptions the settings pages
/// show, one per row.
using ISettingsParams =
    Containers::IConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

} // namespace Orvex::Audio::Plugin
