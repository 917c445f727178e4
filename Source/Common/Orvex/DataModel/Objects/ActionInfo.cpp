/*
 * Adds an image to the text description, with the image pointer kept in a holder that knows
 * whether to delete it.
 */
#include "Orvex/DataModel/Objects/ActionInfo.h"

namespace Orvex::DataModel::Objects {

namespace {

using GraphicsOwnership = Core::TOwnership<const Graphics::I2DGraphics>;

int OwnershipFlag(bool owned)
{
    return owned ? GraphicsOwnership::Owned : GraphicsOwnership::Borrowed;
}

} // namespace

// The texts are copied but the image is only held, so a borrowed image must stay alive while it is
// set here.
CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics, bool owned)
    : CObjectInfo(name, comment), m_Graphics(graphics, OwnershipFlag(owned))
{
}

CActionInfo::~CActionInfo() = default;

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, bool owned)
{
    m_Graphics.Reset(graphics, OwnershipFlag(owned));
}

} // namespace Orvex::DataModel::Objects
