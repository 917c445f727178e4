#pragma once

// The capture object kinds that models name (CaptureObjectKindsDeclarations.h),
// complete.

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectKindsDeclarations.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"
