#pragma once

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include <cstdint>
#include <initializer_list>

namespace Orvex::SkinEngine {

// The sub-objects a model registers for an object whose usage asks for them,
// each an entry of its own under the object's identifier and a suffix.
// Thread: the model's. Real-time safe: no.
// Ownership: the descriptions are borrowed and must outlive their entries;
// the range parameters are handed to the model right after their parameter,
// so that they are destroyed (and stop listening to its description) first.

/// Enters `info`, the live description of the parameter `id`, as `id` +
/// ".info"; false when the identifier is taken.
bool RegisterInfo(CSkinModel& model, const char* id, DataModel::Objects::IConstParamInfo& info);

/// Enters the axis descriptions of the curve or surface `id` as `id` +
/// ".x_info", ".y_info" (and ".z_info"), in that order, up to the first that
/// is refused; false then.
bool RegisterAxisInfos(CSkinModel& model, const char* id,
                       std::initializer_list<DataModel::Objects::IConstParamInfo*> axes);

/// The parameters `id` + ".default", ".min" and ".max" that `usage` asks for
/// (bits 4, 8 and 16), each reading one field of `info` and following its
/// changes; each is tried whatever became of the others. True when all asked
/// for were entered.
bool RegisterRangeParams(CSkinModel& model, const char* id, DataModel::Objects::IConstParamInfo& info,
                         std::uint32_t usage);
/// The same parameters, which also write the field of `info` (open to any
/// finite float).
bool RegisterWritableRangeParams(CSkinModel& model, const char* id, DataModel::Objects::IParamInfo& info,
                                 std::uint32_t usage);

} // namespace Orvex::SkinEngine
