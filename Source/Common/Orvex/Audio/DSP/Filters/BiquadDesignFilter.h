#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

namespace Orvex::Audio::DSP::Filters {

/// What every biquad design filter `Derived` on the ramped filter `Base` (its
/// parameters) has alike: a clone that copies the filter as it is, and the
/// product description of version "1.0" with the maker's copyright under the
/// name `Derived::ProductName`. `Derived` adds its design.
/// Thread and real-time rules: those of `IFilter`.
template <class Derived, class Base>
class TBiquadDesignFilter : public Base
{
public:
    /// Ownership: the caller's.
    IFilter* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override
    {
        static const DataModel::Objects::CProductInfo info(Derived::ProductName, "1.0", MakerCopyright, "");
        return info;
    }
};

} // namespace Orvex::Audio::DSP::Filters
