#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/CreatableWidget.h"

namespace Orvex::Graphics {
class C2DGraphicsBase;
}

namespace Orvex::SkinEngine {

class ISkinUI;

/// What a skin's root element and the window's published parameters see of
/// the window a skin lives in.
/// Thread: the GUI thread of the window. Real-time safe: no.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    virtual void SetAuthor(const char* text) = 0;
    virtual void SetComment(const char* text) = 0;
    virtual void SetName(const char* text) = 0;
    virtual void SetLanguageVersion(const char* text) = 0;
    virtual void SetEngineVersion(const char* text) = 0;
    /// Whether parse reports show information and warnings.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    /// 0 default, 1 normal, 2 high: 1 and 2 run the model's timers from the
    /// window's model thread.
    virtual void SetRefreshPriority(int priority) = 0;
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedChangedEventProvider() = 0;
    /// Ownership: the window takes `graphics`.
    virtual void SetBackgroundGraphics(Graphics::C2DGraphicsBase* graphics) = 0;
    /// 0 (most transparent) to 1 (opaque); other values are clamped.
    virtual void SetWindowOpacity(float opacity) = 0;
    virtual float GetWindowOpacity() const = 0;
};

} // namespace Orvex::SkinEngine
