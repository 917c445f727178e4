#pragma once

#include "Orvex/DataModel/CaptureObjectKinds.h"

#include <string>
#include <vector>

namespace Orvex::SkinEngine::WiringReference {

/// What an object of a wiring holds: a parameter's value, a string's text or
/// a curve sampled at `CurveSamplePoints`.
struct SObjectValue
{
    float number = 0.0f;
    bool isText = false;
    std::string text;
    std::vector<float> samples;

    /// Equal, a NaN equal to a NaN: both models make the same float
    /// operations in the same order, so nothing less than equality will do.
    bool SameAs(const SObjectValue& other) const;
    std::string Text() const;
};

/// Where curves are compared: ends, middle and points off any simple
/// fraction.
inline const float CurveSamplePoints[] = {0.0f, 0.3137f, 0.5f, 1.0f};

/// The read-only faces of one object of a wiring; those it lacks are null.
struct SObjectFaces
{
    const DataModel::ConstParamObject* param = nullptr;
    const DataModel::ConstStringObject* string = nullptr;
    const DataModel::ConstCurveObject* curve = nullptr;

    bool Found() const { return param != nullptr || string != nullptr || curve != nullptr; }
    SObjectValue Value() const;
};

/// The faces of one object by which links and formulas reach it; those it
/// lacks are null.
struct SReachableObject
{
    DataModel::ConstParamObject* constParam = nullptr;
    DataModel::ParamObject* param = nullptr;
    DataModel::ConstStringObject* constString = nullptr;
    DataModel::StringObject* string = nullptr;
    DataModel::ConstCurveObject* constCurve = nullptr;
    DataModel::CurveObject* curve = nullptr;

    SObjectFaces Faces() const { return {constParam, constString, constCurve}; }
};

/// The values of a wiring's objects in the order of its `Ids`.
using CValues = std::vector<SObjectValue>;

} // namespace Orvex::SkinEngine::WiringReference
