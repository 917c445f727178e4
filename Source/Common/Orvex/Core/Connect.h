#pragma once

namespace Orvex::Core {

/// Binds a viewer, control or link to a source object of type T.
/// Thread: the thread of the object and its source. Real-time safe: as the
/// implementation says.
/// Ownership: the source is borrowed; it must outlive the binding or be
/// disconnected first.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T& source) = 0;
    virtual ~TIConnect() = default;
};

} // namespace Orvex::Core
