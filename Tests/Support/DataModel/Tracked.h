#pragma once

#include <utility>

namespace Orvex::Tests {

/// A `Base` object that sets a flag when it is destroyed, to show who deletes
/// an object handed over with or without ownership.
template <class Base>
class TTracked : public Base
{
public:
    template <class... Arguments>
    explicit TTracked(bool& destroyed, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), m_Destroyed(destroyed)
    {
    }
    ~TTracked() override { m_Destroyed = true; }

private:
    bool& m_Destroyed;
};

} // namespace Orvex::Tests
