#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/ValueFactory.h"

namespace Orvex::DataModel {

/// A value factory that also tells whether a user is editing the value: the
/// read side through which the editor and the plug-in model reach an output
/// text, curve or surface that the audio thread keeps changing.
/// Thread and real-time safety: as the implementation says.
template <class T>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<T>, public virtual Core::IConstCapture
{
};

/// A capture value factory that can be given values and captured.
template <class T>
class TICaptureValueFactory : public virtual Core::TIValueFactory<T>,
                              public virtual TIConstCaptureValueFactory<T>,
                              public virtual Core::ICapture
{
};

/// A capture value factory with the description of its value: an output string
/// (`char const*`, `IConstStringInfo`), curve (`IFunction const&`,
/// `IConstCurveInfo`) or surface (`IBinaryFunction const&`, `IConstSurfaceInfo`).
/// Ownership: the description is not the reader's; it lives as long as the
/// factory's owner says.
template <class T, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<T>
{
public:
    virtual const Info& GetConstInfo() const = 0;
    /// The same description, for callers that want to listen to its changes.
    virtual Info& GetInfo() = 0;
};

/// A writable capture object factory.
template <class T, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<T, Info>,
                               public virtual TICaptureValueFactory<T>
{
};

} // namespace Orvex::DataModel
