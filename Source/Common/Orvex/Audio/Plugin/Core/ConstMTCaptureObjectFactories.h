#pragma once

#include "Orvex/Audio/Plugin/Core/MTCaptureObjectFactory.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Lock.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/CaptureObjectFactory.h"

namespace Orvex::Audio::Plugin {

/// One thread-crossing factory per output of one kind of a filter (its output
/// strings, curves or surfaces), built once with the filter's descriptions and
/// current values and all sharing one lock. Readers see the collection as a
/// vector of read-only factories; the owner reaches the factories themselves
/// through `GetVector()`.
/// The count never changes after construction, so `GetCount` and `Get` need no
/// lock; `Get` does not check its index.
/// Thread: built on the owner's thread before any reader can reach it; then any.
/// Real-time safe: GetCount and Get yes; construction no.
/// Ownership: the factories are the collection's; the descriptions (the
/// filter's) and the lock (the owner's) are borrowed and must outlive it.
template <class T, class Info>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTCaptureObjectFactory<T, Info>, DataModel::TIConstCaptureObjectFactory<T, Info>,
          Containers::IVector<DataModel::TIConstCaptureObjectFactory<T, Info>>,
          Core::TDynamicVector<TMTCaptureObjectFactory<T, Info>, Core::CStepGrowthStrategy,
                               Core::TEqualOperatorCopier<TMTCaptureObjectFactory<T, Info>>>>
{
public:
    /// Factory i gets description i of `infos`, its own copy of value i of
    /// `values`, that value as its source and `lock` as shared lock. A value
    /// missing from `values` leaves its factory empty, without source.
    /// Ownership: `values` is borrowed and must outlive the collection.
    TConstMTCaptureObjectFactories(Containers::IVector<Info>& infos, const Containers::IConstValueVector<T>& values,
                                   Core::ILock* lock)
    {
        const int count = infos.GetCount();
        auto& factories = this->GetVector();
        factories.SetSize(count, true);
        for (int i = 0; i < count; ++i)
        {
            TMTCaptureObjectFactory<T, Info>& factory = factories[i];
            factory.SetInfo(&infos.Get(i));
            if (i < values.GetCount())
            {
                factory.SetValue(values.GetValue(i));
                factory.SetSource(&values, i);
            }
            factory.SetSharedLock(lock);
        }
    }
    TConstMTCaptureObjectFactories(const TConstMTCaptureObjectFactories&) = delete;
    TConstMTCaptureObjectFactories& operator=(const TConstMTCaptureObjectFactories&) = delete;
};

} // namespace Orvex::Audio::Plugin
