#pragma once

#include "Orvex/DataModel/Objects/CaptureString.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// A free-standing string named "Title" with the default text "Untitled" that
/// logs its captures, releases and texts set as "capture", "release" and
/// "set <text>"; the text it starts with is not logged.
class CLoggedString : public Objects::CCaptureString
{
public:
    explicit CLoggedString(const char* text)
    {
        GetInfo().SetName("Title");
        GetInfo().SetDefaultValue("Untitled");
        CCaptureString::SetValue(text);
    }
    void SetValue(const char* text) override
    {
        log.push_back(std::string("set ") + text);
        CCaptureString::SetValue(text);
    }
    void Capture() override
    {
        log.emplace_back("capture");
        CCaptureString::Capture();
    }
    void Release() override
    {
        log.emplace_back("release");
        CCaptureString::Release();
    }
    /// The log so far, emptied.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

} // namespace Orvex::DataModel::GUIWidgets::Testing
