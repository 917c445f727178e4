#pragma once

#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/UI/GUISkinWindow.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <memory>
#include <string>

namespace Orvex::SkinEngine::Testing {

/// A skin window in a headless host window 200 × 150, with the skin files in
/// a folder of their own. Parse reports are off unless a test turns them on.
class CSkinWindowBench
{
public:
    CSkinWindowBench() { window->SetShowParsingReport(false); }
    ~CSkinWindowBench() { window.reset(); }

    std::string Write(const std::string& skin, const std::string& name = "skin.xml")
    {
        Tests::WriteFileBytes(folder.Join(name), skin);
        return folder.Join(name);
    }
    /// Writes the skin and creates the window on it; whether it loaded.
    bool Open(const std::string& skin)
    {
        const std::string path = Write(skin);
        window->Create(host.Content(), path.c_str(), true);
        return window->IsLoaded();
    }
    template <class T>
    T* Find(const char* id)
    {
        return FindTypedObject<T>(&window->GetSkinUI().GetModel().GetObjectsDictionary(), id, false);
    }
    float Value(const char* id)
    {
        auto* param = Find<DataModel::ConstParamObject>(id);
        return param != nullptr ? param->GetValue() : -12345.0f;
    }

    Tests::CTemporaryFolder folder{"orvex-skin-window"};
    GUI::Testing::CTestWindow host;
    std::unique_ptr<CGUISkinWindow> window = std::make_unique<CGUISkinWindow>();
};

/// Compares the host window's drawing with "Golden/<name>.png" beside these
/// tests, channel by channel with a small tolerance.
void ExpectLooksAsBefore(GUI::Testing::CTestWindow& host, const std::string& name);

} // namespace Orvex::SkinEngine::Testing
