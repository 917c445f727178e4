#include "Orvex/DataModel/Objects/ConstantToCaptureParamAdapter.h"

#include "Orvex/Math/Constant.h"

namespace Orvex::DataModel::Objects {

namespace {

using Ownership = Core::TOwnership<const Math::IConstant>;

} // namespace

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant* constant, bool owned)
    : m_Constant(constant != nullptr ? constant : new Math::CConstant(0.0f),
                 constant == nullptr || owned ? Ownership::Owned : Ownership::Borrowed)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

} // namespace Orvex::DataModel::Objects
