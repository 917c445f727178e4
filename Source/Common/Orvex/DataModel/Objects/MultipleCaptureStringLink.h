#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

/// The multiple link of strings: the sources' texts, joined in their order with
/// the separator between two of them (none unless set), are written into every
/// target. Without sources the text is empty. A joined text longer than
/// `MaxTextLength` is written nowhere: the targets keep their texts and the
/// refusal is counted (`CPropagationStep::RefuseOversizedValue`).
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

    /// The longest text the link writes, in characters (16 Mi). Far beyond any
    /// text a skin shows and far below what memory and a `Core::CCharString`
    /// hold, so that wiring which feeds a link's text back into its sources,
    /// doubling it on every turn, is refused after a few turns instead of
    /// exhausting memory.
    static constexpr int MaxTextLength = 16 << 20;

    /// Disabled, no separator.
    CMultipleCaptureStringLink();
    ~CMultipleCaptureStringLink() override;

    /// Copies `separator` (null as ""); a new one writes the targets when the
    /// link is enabled and not trigger-on-modify.
    void SetSeparator(const char* separator);

protected:
    /// Writes every target, the one whose change is answered included; none
    /// when the text would be longer than `MaxTextLength`.
    void Update(Source* changed) override;

private:
    /// The length of the joined text, or some length past `MaxTextLength`
    /// once it is certain to pass it (the rest of the texts is not read).
    long long MeasureJoinedText() const;

    Core::CCharString m_Separator;
};

} // namespace Orvex::DataModel::Objects
