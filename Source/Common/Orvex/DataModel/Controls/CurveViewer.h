#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Controls/AxesViewer.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Controls {

/// The read-only curve object that curve viewers show.
using DataModel::ConstCurveObject;

/// A curve mapped into the unit square, one value-to-position configuration
/// per axis built on the curve description's axes: the model side of curve
/// graphs, curve grids, rulers and 3-D curve plots. The capture state is the
/// curve's, re-notified on the viewer's providers.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe:
/// `GetCurvePosition` yes (no allocation); the rest no.
/// Units: positions are normalised, 0 to 1.
/// Ownership: the curve is borrowed and must outlive the viewer or be
/// replaced first; configurations and providers are the viewer's own.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    /// Vertical graphs run x upwards.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    /// The axis configurations: the writable forms for options, the read-only
    /// forms for drawing.
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetConstXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetConstYConfig() const = 0;
    virtual ConstCurveObject& GetObject() = 0;
    /// The y position of the curve at the x position `xPosition`, both through
    /// their axis's full mapping; `clamp` limits the result to 0 to 1.
    virtual float GetCurvePosition(float xPosition, bool clamp) const = 0;
    /// Back to the steps counts of the axes' types.
    virtual void ResetStepsCount() = 0;
    /// Notified when the curve or anything of its display changed.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    /// Notified when an axis configuration or the orientation changed.
    virtual Core::IEventProvider& GetConfigChangedEventProvider() = 0;
    /// Notified when the zoom of an axis changed.
    virtual Core::IEventProvider& GetZoomChangedEventProvider() = 0;
};

/// The curve viewer of the skins' curve widgets.
/// Thread: one at a time. Real-time safe: see `ICurveViewer`.
/// Ownership: see `ICurveViewer`.
class CCurveViewer : public TAxesViewer<ICurveViewer, ConstCurveObject, 2>
{
public:
    explicit CCurveViewer(ConstCurveObject& curve) : TAxesViewer(curve) {}
    ~CCurveViewer() override;

    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_Vertical; }
    float GetCurvePosition(float xPosition, bool clamp) const override;

    /// Moves to `curve`: each axis takes the new axis description and keeps
    /// its zoom, scroll, reversal, response curve and log scale; changed
    /// notifies once more at the end.
    void Connect(ConstCurveObject& curve) override;

private:
    bool m_Vertical = false;
};

} // namespace Orvex::DataModel::Controls
