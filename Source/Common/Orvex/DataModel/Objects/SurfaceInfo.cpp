/*
 * Implements a surface description over three axis slots held by the base, where 0 is X, 1 is Y
 * and 2 is Z; the converting constructor and Copy must hand the axes over in that order.
 */
#include "Orvex/DataModel/Objects/SurfaceInfo.h"

namespace Orvex::DataModel::Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment) : TAxesInfo(name, comment)
{
}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& other)
    : TAxesInfo(other.GetName(), other.GetComment(), {&other.GetXInfo(), &other.GetYInfo(), &other.GetZInfo()})
{
}

CSurfaceInfo::CSurfaceInfo(const CSurfaceInfo& other) : IConstObjectInfo(), IConstSurfaceInfo(), TAxesInfo(other)
{
}

CSurfaceInfo& CSurfaceInfo::operator=(const CSurfaceInfo& other)
{
    Copy(other);
    return *this;
}

CSurfaceInfo::~CSurfaceInfo() = default;

void CSurfaceInfo::SetXInfo(const IConstParamInfo& info)
{
    Axis(0).Copy(info);
}

void CSurfaceInfo::SetYInfo(const IConstParamInfo& info)
{
    Axis(1).Copy(info);
}

void CSurfaceInfo::SetZInfo(const IConstParamInfo& info)
{
    Axis(2).Copy(info);
}

void CSurfaceInfo::Copy(const IConstSurfaceInfo& other)
{
    // Axes and texts go in with one call and the notice follows, so listeners see the finished
    // copy.
    CopyAxesAndTexts({&other.GetXInfo(), &other.GetYInfo(), &other.GetZInfo()}, other.GetName(), other.GetComment());
    NotifyInfoChanged();
}

} // namespace Orvex::DataModel::Objects
