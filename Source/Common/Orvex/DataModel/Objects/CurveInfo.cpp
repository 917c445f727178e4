/*
 * Holds a curve's two axes, texts and default curve. An explicit default is an owned clone and
 * takes precedence; otherwise a flat curve is built when asked for and kept until an axis changes
 * or `Copy` replaces it.
 */
#include "Orvex/DataModel/Objects/CurveInfo.h"

#include "Orvex/Math/ConstantFunction.h"

namespace Orvex::DataModel::Objects {

namespace {

const Math::IFunction* CloneOf(const Math::IFunction* function)
{
    return function != nullptr ? function->Clone() : nullptr;
}

} // namespace

CCurveInfo::CCurveInfo(const char* name, const char* comment) : TAxesInfo(name, comment)
{
}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& x, const IConstParamInfo& y,
                       const Math::IFunction* defaultCurve)
    : TAxesInfo(name, comment, {&x, &y}), m_DefaultCurve(CloneOf(defaultCurve))
{
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : TAxesInfo(other.GetName(), other.GetComment(), {&other.GetXInfo(), &other.GetYInfo()}),
      m_DefaultCurve(other.GetDefaultCurve().Clone())
{
}

// The flat curve is not cloned, so a copy made without an explicit default goes on following its
// own y axis.
CCurveInfo::CCurveInfo(const CCurveInfo& other)
    : IConstObjectInfo(), IConstCurveInfo(), TAxesInfo(other), m_DefaultCurve(CloneOf(other.m_DefaultCurve.get()))
{
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    Copy(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
    Copy(other);
    return *this;
}

CCurveInfo::~CCurveInfo() = default;

const Math::IFunction& CCurveInfo::GetDefaultCurve() const
{
    if (m_DefaultCurve != nullptr)
        return *m_DefaultCurve;
    // With a y default of 0.5 this builds a constant 0.5 once; later calls return the same object
    // until it is reset.
    if (m_FlatCurve == nullptr)
        m_FlatCurve.reset(new Math::CConstantFunction(Axis(1).GetDefault()));
    return *m_FlatCurve;
}

void CCurveInfo::SetXInfo(const IConstParamInfo& info)
{
    // Sends no notification itself: the axis reports its change, which ends in
    // `OnAxisInfoChanged`.
    Axis(0).Copy(info);
}

void CCurveInfo::SetYInfo(const IConstParamInfo& info)
{
    Axis(1).Copy(info);
}

void CCurveInfo::Copy(const IConstCurveInfo& other)
{
    CopyAxesAndTexts({&other.GetXInfo(), &other.GetYInfo()}, other.GetName(), other.GetComment());
    // The clone is made before the curves held go: `other` may be this
    // description, whose default curve is one of them.
    std::unique_ptr<const Math::IFunction> defaultCurve(other.GetDefaultCurve().Clone());
    m_FlatCurve.reset();
    m_DefaultCurve = std::move(defaultCurve);
    NotifyInfoChanged();
}

void CCurveInfo::OnAxisInfoChanged()
{
    // Dropped before the notification, so that a listener asking for a flat default curve gets one
    // at the new y default.
    m_FlatCurve.reset();
    NotifyInfoChanged();
}

} // namespace Orvex::DataModel::Objects
