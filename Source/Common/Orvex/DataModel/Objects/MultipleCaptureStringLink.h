#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

/// The multiple link of strings: the sources' texts, joined in their order with
/// the separator between two of them (none unless set), are written into every
/// target. Without sources the text is empty.
/// Thread: one at a time (see `TMultipleCaptureObjectLink`). Real-time safe:
/// no (builds the text).
/// Ownership: sources and targets are borrowed.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                        TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using Source = TIConstCaptureObject<const char*, IConstStringInfo>;
    using Target = TICaptureObject<const char*, IConstStringInfo>;

    /// Disabled, no separator.
    CMultipleCaptureStringLink();
    ~CMultipleCaptureStringLink() override;

    /// Copies `separator` (null as ""); a new one writes the targets when the
    /// link is enabled and not trigger-on-modify.
    void SetSeparator(const char* separator);

protected:
    /// Writes every target, the one whose change is answered included.
    void Update(Source* changed) override;

private:
    Core::CCharString m_Separator;
};

} // namespace Orvex::DataModel::Objects
