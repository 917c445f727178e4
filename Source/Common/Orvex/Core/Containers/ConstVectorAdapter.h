#pragma once

#include "Orvex/Core/Containers/Vector.h"

namespace Orvex::Containers {

/// A read-only view of a vector of `From` elements as a vector of `To`, a base
/// of `From`: the plug-in's writable input parameters shown where a list of
/// read-only parameters is taken.
///
/// `Get` makes no check of its own: the source's rule applies.
/// Thread: the source's. Real-time safe: yes.
/// Ownership: the source is borrowed and must outlive the adapter.
template <class From, class To>
class TConstVectorAdapter : public virtual IConstVector<To>
{
public:
    explicit TConstVectorAdapter(const IConstVector<From>& source) : m_Source(source) {}

    int GetCount() const override { return m_Source.GetCount(); }
    const To& Get(int index) const override { return m_Source.Get(index); }

private:
    const IConstVector<From>& m_Source;
};

} // namespace Orvex::Containers
