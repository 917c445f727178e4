#pragma once

#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/AxesInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel::Objects {

/// The description of a surface object (a function of two variables): one
/// parameter description per axis. A change of an axis is announced as a change
/// of the surface description.
/// Ownership: everything returned stays the description's.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    /// The same axis, for callers that listen to its changes.
    virtual IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual IConstParamInfo& GetYInfo() = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual IConstParamInfo& GetZInfo() = 0;
};

/// The plain surface description. Name and comment are kept as copies, null as
/// null. A surface description has no default surface.
/// Thread: one at a time. Real-time safe: getters yes; setters no (allocate).
class CSurfaceInfo : public TAxesInfo<IConstSurfaceInfo, 3>
{
public:
    /// Continuous axes from 0 to 0 with empty texts.
    explicit CSurfaceInfo(const char* name = nullptr, const char* comment = nullptr);
    /// Takes axes and texts of `other`, none of its listeners.
    explicit CSurfaceInfo(const IConstSurfaceInfo& other);
    CSurfaceInfo(const CSurfaceInfo& other);
    /// As `Copy`.
    CSurfaceInfo& operator=(const CSurfaceInfo& other);
    ~CSurfaceInfo() override;

    const IConstParamInfo& GetXInfo() const override { return Axis(0); }
    IConstParamInfo& GetXInfo() override { return Axis(0); }
    const IConstParamInfo& GetYInfo() const override { return Axis(1); }
    IConstParamInfo& GetYInfo() override { return Axis(1); }
    const IConstParamInfo& GetZInfo() const override { return Axis(2); }
    IConstParamInfo& GetZInfo() override { return Axis(2); }

    /// Copy `info` into the axis; notify once (through the axis's change).
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    void SetZInfo(const IConstParamInfo& info);
    /// Takes axes and texts of `other` (which may be this description) and
    /// notifies once.
    void Copy(const IConstSurfaceInfo& other);
};

} // namespace Orvex::DataModel::Objects
