#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/SkinEngine/Model/SkinCollection.h"

#include <memory>

namespace Orvex::SkinEngine {

/// Destroys a retired collection item when run, or when dropped unrun: what
/// an item factory posts so that code of the item still running finishes
/// first.
/// Thread: the model's. Real-time safe: no. Ownership: the command owns the
/// item.
class CDiscardItemCommand : public Core::ICommand
{
public:
    explicit CDiscardItemCommand(std::unique_ptr<ISkinCollectionItem> item) : m_Item(std::move(item)) {}
    void Execute() override { m_Item.reset(); }

private:
    std::unique_ptr<ISkinCollectionItem> m_Item;
};

} // namespace Orvex::SkinEngine
