#pragma once

#include "Orvex/Core/Containers/Vector.h"

#include <memory>
#include <vector>

namespace Orvex::CoreUtilities {

/// A fixed-size collection of C objects (C derives from I) shown as the vector V
/// of I: the static description tables of filters and shared empty collections.
/// Thread: one at a time. Real-time safe: Get yes.
/// Ownership: the collection owns heap copies of the items it was built from;
/// the caller keeps its own items.
template <class C, class I, class V = Containers::IVector<I>>
class TCollection : public virtual V
{
public:
    /// `count` copies of items[0 .. count - 1], or `count` default objects when
    /// `items` is null. A negative count gives an empty collection.
    TCollection(int count, const C* items)
    {
        for (int i = 0; i < count; ++i)
            m_Items.push_back(items != nullptr ? std::make_unique<C>(items[i]) : std::make_unique<C>());
    }
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    const I& Get(int index) const override { return *m_Items[static_cast<size_t>(index)]; }
    I& Get(int index) override { return *m_Items[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<C>> m_Items;
};

} // namespace Orvex::CoreUtilities
