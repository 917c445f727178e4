#pragma once

#include "Orvex/Core/Command.h"

namespace Orvex::Tests {

/// A listener that counts its calls.
class CCountingListener : public Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace Orvex::Tests
