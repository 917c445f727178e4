#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/BaseCaptureObjectLink.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamDataToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

/// The link that writes the text of a float parameter's value into a string
/// object, formatted by a converter of its own ("%.1f", template
/// "{text_value} {unit}" unless its owner changes them). The converter knows
/// the source's description, so its placeholders show the source's own unit,
/// name and value texts.
///
/// Connecting a source and changing the converter rewrite the string at once,
/// whether or not the link is enabled or paused, unless the link is
/// trigger-on-modify.
/// Thread: one at a time (see `TBaseCaptureObjectLink`). Real-time safe: no
/// (formatting allocates).
/// Ownership: the objects are borrowed; the converter is the link's.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;
    using Destination = TICaptureObject<const char*, IConstStringInfo>;

    /// Disabled; either object may be null. The converter learns the source's
    /// description at the next `SetSource`.
    CCaptureParamToStringLink(Source* source, Destination* destination);
    ~CCaptureParamToStringLink() override;

    /// The converter, configured through its own setters; each effective change
    /// rewrites the string.
    CParamDataToText& GetDataToText() { return m_Converter; }

    void Update() override;

protected:
    /// The converter takes the new source's description, or a blank continuous
    /// one without a source.
    void OnSourceChanged() override;

private:
    void OnConverterChanged();

    CParamDataToText m_Converter{"%.1f", false, "{text_value} {unit}"};
    Core::TCommand<CCaptureParamToStringLink> m_ConverterListener{this,
                                                                  &CCaptureParamToStringLink::OnConverterChanged};
};

} // namespace Orvex::DataModel::Objects
