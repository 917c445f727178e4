#pragma once

#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::Graphics {

/// The lines of three axis planes through the default point of three axes:
/// one line per step of each axis (11 for a continuous one) across the two
/// planes that hold the axis, from its start to its end. More lines than the
/// view can show (4 a pixel, at most 16384) are thinned out over the same
/// span; an axis whose default, ends or step are not finite (a log axis with
/// a default of 0 or less) draws no lines, nor do the lines through its
/// default.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter descriptions are borrowed and must outlive the
/// grid.
class C3DGrid : public C3DObjectBase
{
public:
    C3DGrid(DataModel::Objects::IConstParamInfo* x, DataModel::Objects::IConstParamInfo* y,
            DataModel::Objects::IConstParamInfo* z);
    ~C3DGrid() override;

    /// The axis configurations, for the owner to set up.
    DataModel::Controls::CParamViewerConfig& GetXConfig() { return m_Axes[0]; }
    DataModel::Controls::CParamViewerConfig& GetYConfig() { return m_Axes[1]; }
    DataModel::Controls::CParamViewerConfig& GetZConfig() { return m_Axes[2]; }

protected:
    void DrawObject() override;

private:
    DataModel::Controls::CParamViewerConfig m_Axes[3];
    const CColor m_Color{225, 225, 225};
};

} // namespace Orvex::Graphics
