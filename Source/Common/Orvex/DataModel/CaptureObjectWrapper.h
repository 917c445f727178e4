#pragma once

#include "Orvex/Core/Disconnect.h"
#include "Orvex/DataModel/CaptureObject.h"

namespace Orvex::DataModel {

/// A read-only capture object that presents other objects (computes its value
/// from them or forwards to them). `Disconnect` drops every object it presents;
/// the owner calls it before those objects go away.
/// Thread and real-time safety: as the implementer states.
/// Ownership: the presented objects are borrowed.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, Info>
{
};

/// The writable form of `TIConstCaptureObjectWrapper`.
template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
};

} // namespace Orvex::DataModel
