/*
 * Builds the parameter around a constant that is either given or made here.
 */
#include "Orvex/DataModel/Objects/ConstantToCaptureParamAdapter.h"

#include "Orvex/Math/Constant.h"

namespace Orvex::DataModel::Objects {

namespace {

using ConstantOwnership = Core::TOwnership<const Math::IConstant>;

} // namespace

// With null the replacement is owned whatever `owned` says, because nobody else holds a pointer to
// delete it by.
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant* constant, bool owned)
    : m_Constant(constant != nullptr ? constant : new Math::CConstant(0.0f),
                 constant == nullptr || owned ? ConstantOwnership::Owned : ConstantOwnership::Borrowed)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

} // namespace Orvex::DataModel::Objects
