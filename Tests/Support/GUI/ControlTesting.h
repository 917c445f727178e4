#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Platform/Controls/AsInstance.h"
#include "Platform/Objects/Object.h"
#include "Support/GUI/WidgetTesting.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::GUI::Testing {

// Counts the notifications of a provider it listens to.
struct SCounter
{
    int count = 0;
    Core::TCommand<SCounter> command{this, &SCounter::Count};
    void Count() { ++count; }
};

// The native view of a widget as the platform class T.
template <class T>
T* ViewAs(const IWidget& widget)
{
    return Platform::Controls::AsInstance<T>(static_cast<Platform::Objects::id>(widget.GetNativeHandle()));
}

// A press and release of the left button at a framework point of the window.
inline void ClickAt(CTestWindow& window, int x, int y)
{
    window.Input().MouseDown(Platform::Windows::CInputSource::LeftButton, CTestWindow::At(x, y));
    window.Input().MouseUp(Platform::Windows::CInputSource::LeftButton, CTestWindow::At(x, y));
}

// Keys typed one by one (each a key down and up) into the key window.
inline void TypeKeys(CTestWindow& window, const std::vector<std::string>& keys, unsigned int modifiers = 0)
{
    for (const std::string& key : keys)
    {
        window.Input().KeyDown(key.c_str(), key.c_str(), modifiers);
        window.Input().KeyUp(key.c_str(), key.c_str(), modifiers);
    }
}

} // namespace Orvex::GUI::Testing
