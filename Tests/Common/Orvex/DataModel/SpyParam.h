#pragma once

#include "Orvex/DataModel/Objects/CaptureParam.h"

#include <functional>
#include <utility>

namespace Orvex::Tests {

/// A parameter from 0 to 10 that counts the writes and captures it receives
/// and can run an action once, right after the next write: a change that
/// another thread makes while a proxy is writing. Thread: one at a time.
class CSpyParam : public DataModel::Objects::CCaptureParam
{
public:
    CSpyParam() { GetInfo().SetMax(10.0f); }

    void SetValue(float value) override
    {
        ++sets;
        CCaptureParam::SetValue(value);
        const std::function<void()> action = std::exchange(afterNextSet, nullptr);
        if (action)
            action();
    }

    void Capture() override
    {
        ++captures;
        CCaptureParam::Capture();
    }

    void Release() override
    {
        ++releases;
        CCaptureParam::Release();
    }

    int sets = 0;
    int captures = 0;
    int releases = 0;
    std::function<void()> afterNextSet;
};

} // namespace Orvex::Tests
