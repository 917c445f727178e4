#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Controls/AxesViewer.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Controls {

/// The read-only surface object that surface viewers show.
using DataModel::ConstSurfaceObject;

/// A surface mapped into the unit cube, one value-to-position configuration
/// per axis built on the surface description's axes: the model side of colour
/// maps and 3-D surface plots. The capture state is the surface's,
/// re-notified on the viewer's providers.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe:
/// `GetSurfacePosition` yes (no allocation); the rest no.
/// Units: positions are normalised, 0 to 1.
/// Ownership: the surface is borrowed and must outlive the viewer or be
/// replaced first; configurations and providers are the viewer's own.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    /// The axis configurations: the writable forms for options, the read-only
    /// forms for drawing.
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetConstXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetConstYConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;
    virtual const IParamViewerConfig& GetConstZConfig() const = 0;
    /// The z position of the surface at the positions `xPosition` and
    /// `yPosition`, all through their axis's full mapping; `clamp` limits the
    /// result to 0 to 1.
    virtual float GetSurfacePosition(float xPosition, float yPosition, bool clamp) const = 0;
    /// Back to the steps counts of the axes' types.
    virtual void ResetStepsCount() = 0;
    /// Notified when the surface or anything of its display changed.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    /// Notified when an axis configuration changed.
    virtual Core::IEventProvider& GetConfigChangedEventProvider() = 0;
    /// Notified when the zoom of an axis changed.
    virtual Core::IEventProvider& GetZoomChangedEventProvider() = 0;
    virtual ConstSurfaceObject& GetObject() = 0;
};

/// The surface viewer of the skins' surface widgets.
/// Thread: one at a time. Real-time safe: see `ISurfaceViewer`.
/// Ownership: see `ISurfaceViewer`.
class CSurfaceViewer : public TAxesViewer<ISurfaceViewer, ConstSurfaceObject, 3>
{
public:
    explicit CSurfaceViewer(ConstSurfaceObject& surface) : TAxesViewer(surface) {}
    ~CSurfaceViewer() override;

    IParamViewerConfig& GetZConfig() override { return Axis(2); }
    const IParamViewerConfig& GetConstZConfig() const override { return Axis(2); }
    float GetSurfacePosition(float xPosition, float yPosition, bool clamp) const override;

    /// Moves to `surface` through `ConnectSurface`.
    void Connect(ConstSurfaceObject& surface) override { ConnectSurface(surface); }

    /// Moves to `surface`: each axis takes the new axis description and keeps
    /// its zoom, scroll, reversal, response curve and log scale. The viewer
    /// notifies nothing itself beyond what the axes notify. A derived viewer
    /// that follows more of the surface extends it.
    virtual void ConnectSurface(ConstSurfaceObject& surface) { ConnectObject(surface); }
};

} // namespace Orvex::DataModel::Controls
