#pragma once

#include "Orvex/DataModel/BaseCaptureObjectLink.h"

namespace Orvex::DataModel {

/// The link that copies the source's value into the destination as it is (a
/// curve object keeps its own clone of the function, a string object its own
/// copy of the text).
/// Thread, real-time safety and ownership: see `TBaseCaptureObjectLink`; a copy
/// of a function or text allocates.
template <class S, class D>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, D>
{
public:
    using TBaseCaptureObjectLink<S, D>::TBaseCaptureObjectLink;

    void Update() override
    {
        if (this->GetSource() != nullptr && this->GetDestination() != nullptr)
            this->GetDestination()->SetValue(this->GetSource()->GetValue());
    }
};

} // namespace Orvex::DataModel
