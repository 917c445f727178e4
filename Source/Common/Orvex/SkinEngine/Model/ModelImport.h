#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

namespace Orvex::SkinEngine {

// Model files loaded into skin models, and the named objects of one model
// shown in another. An imported identifier is the source model's name, a dot
// and the object's name, or the object's name alone when the source has no
// name.

/// Builds `model` from the MODEL section of the file at `path`: the file's own
/// pre-parse decides which identifiers are used. Problems go to `log`; true
/// when the parse succeeded.
/// Thread: the model's. Real-time safe: no. Ownership: what is built is the
/// model's; the log is borrowed.
bool LoadModel(const char* path, CSkinModel& model, Core::IMessageLog* log);

/// Enters every exposed object of `source` into the objects of `target` under
/// its imported identifier, sharing the object itself: only those whose
/// identifier (or its ".x_info" / ".y_info") `usage` records, all without a
/// record. False when any insertion was refused (the target's dictionary logs
/// it); the others are entered all the same.
/// Thread: the thread both models belong to. Real-time safe: no.
/// Ownership: the objects stay the source's, which must outlive the target.
bool ImportModelObjects(CSkinModel& target, CSkinModel& source, const ISkinModelExposure* usage);

/// Registers in `target`, for each exposed parameter, curve, surface and string
/// of `source` that `usage` records as used (all without a record), a
/// thread-crossing proxy under its imported identifier: sets through it run on
/// the source's thread while the caller waits, and the source's changes are
/// posted to the target's thread. Objects of other kinds are left out. The
/// source's objects are listed on the source's thread, while the caller waits,
/// so the source may live on another thread. False when a registration was
/// refused; the others are registered all the same.
/// Thread: the target's. Real-time safe: no.
/// Ownership: the proxies are the target's; the source must outlive them.
bool ImportModelObjectsThroughProxies(CSkinModel& target, CSkinModel& source, const ISkinModelExposure* usage);

/// Removes from `model` every identifier that `other` holds.
/// Thread: the models'. Real-time safe: no.
void RemoveModelObjects(CSkinModel& model, const CSkinModel& other);

/// Removes from `model` each object of `item` (a collection item's model)
/// that joined it: an entry that another object took under the same
/// identifier since, an item built again in its place, stays.
/// Thread: the models'. Real-time safe: no.
void RemoveJoinedObjects(CSkinModel& model, const CSkinModel& item);

} // namespace Orvex::SkinEngine
