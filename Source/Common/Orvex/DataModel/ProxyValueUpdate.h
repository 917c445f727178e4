#pragma once

namespace Orvex::DataModel {

/// The delivery side of a proxy: publishes the latest value change that the
/// proxy's source reported, and notifies the proxy's value listeners when the
/// published value changes.
/// Thread: one at a time (the proxy's own, on which its listeners run).
/// Real-time safe: no.
class IProxyValueUpdate
{
public:
    virtual void UpdateValue() = 0;
    virtual ~IProxyValueUpdate() = default;
};

} // namespace Orvex::DataModel
