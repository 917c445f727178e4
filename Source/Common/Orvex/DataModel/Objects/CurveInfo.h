#pragma once

#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/AxesInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/Function.h"

#include <memory>

namespace Orvex::DataModel::Objects {

/// The description of a curve object (a function of one variable): one parameter
/// description per axis, and the curve to show while no value has been set.
/// A change of an axis is announced as a change of the curve description, so a
/// viewer listens to one provider only.
/// Ownership: everything returned stays the description's.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    /// The same axis, for callers that listen to its changes.
    virtual IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual IConstParamInfo& GetYInfo() = 0;
    /// Valid until the description next changes or dies.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;
};

/// The plain curve description. Name and comment are kept as copies, null as
/// null. Without an explicit default curve the default is a flat curve at the
/// y axis's default, rebuilt after each axis change.
/// Thread: one at a time. Real-time safe: getters yes (GetDefaultCurve allocates
/// once after a change); setters no (allocate).
class CCurveInfo : public TAxesInfo<IConstCurveInfo, 2>
{
public:
    /// Continuous axes from 0 to 0 with empty texts, no default curve.
    explicit CCurveInfo(const char* name = nullptr, const char* comment = nullptr);
    /// Axes copied from `x` and `y`; an owned clone of `defaultCurve` when given.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& x, const IConstParamInfo& y,
               const Math::IFunction* defaultCurve);
    /// Takes everything of `other`, its default curve (whatever it is) as an
    /// explicit one; takes none of its listeners.
    explicit CCurveInfo(const IConstCurveInfo& other);
    /// Takes everything of `other`, but only an explicit default curve: a flat
    /// default curve is built again from this description's own y axis.
    CCurveInfo(const CCurveInfo& other);
    /// As `Copy`.
    CCurveInfo& operator=(const CCurveInfo& other);
    CCurveInfo& operator=(const IConstCurveInfo& other);
    ~CCurveInfo() override;

    const IConstParamInfo& GetXInfo() const override { return Axis(0); }
    IConstParamInfo& GetXInfo() override { return Axis(0); }
    const IConstParamInfo& GetYInfo() const override { return Axis(1); }
    IConstParamInfo& GetYInfo() override { return Axis(1); }
    const Math::IFunction& GetDefaultCurve() const override;

    /// Copy `info` into the axis; notify once (through the axis's change).
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    /// Takes axes, texts and the default curve of `other` (which may be this
    /// description) and notifies once. Afterwards the default curve is always
    /// explicit: a flat default of `other` is kept as it is now.
    void Copy(const IConstCurveInfo& other);

private:
    void OnAxisInfoChanged() override;

    std::unique_ptr<const Math::IFunction> m_DefaultCurve;
    /// Built on demand by the const getter.
    mutable std::unique_ptr<const Math::IFunction> m_FlatCurve;
};

} // namespace Orvex::DataModel::Objects
