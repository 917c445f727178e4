#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

namespace Orvex::GUI {
class CResourcesManager;
}

namespace Orvex::SkinEngine {

class CSkinParser;
class ISkinWindow;

/// Reads one skin file into its window in two passes: a pre-parse that only
/// records which model identifiers the skin uses, and the parse that builds
/// the widgets. The SKIN root element describes the skin to the window and
/// sets where the elements go.
/// Thread: the GUI thread of the window. Real-time safe: no.
/// Ownership: log, parser, window and resources manager are borrowed and must
/// outlive the factory; the element handler is the factory's.
class CSkinUIFactory
{
public:
    /// The version of this skin engine, given to the window on every skin.
    static constexpr const char* EngineVersion = "1.8";

    CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                   GUI::CResourcesManager* resources);
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;
    /// ResetState.
    ~CSkinUIFactory();

    /// Records the identifiers the skin at `path` uses; true when it parsed.
    bool PreParse(const char* path);
    /// Builds the skin at `path`, pre-parsing first unless a pre-parse
    /// succeeded since the last parse. False, with "Fatal error: skin parsing
    /// failed" logged, when a pass failed; what was built stays.
    bool Parse(const char* path);
    /// SKIN, then the element callbacks.
    void RegisterSkinHandlers();
    /// The handler starts from the default state again, emptied.
    void ResetState();

    /// The SKIN element.
    bool OpenSkin(const Containers::IConstNamedAttributes& attributes);
    /// Closes the root and builds the widgets: the build's result.
    bool CloseSkin();

    CSkinUIElementsHandler& GetHandler() { return m_Handler; }

private:
    /// "window.opacity" (default `opacity`) and "window.loaded", each when the
    /// skin uses it; false when a registration failed.
    bool PublishWindowParams(float opacity);

    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    bool m_PreParsed = false;
    ISkinWindow* m_Window;
    CSkinUIElementsHandler m_Handler;
};

} // namespace Orvex::SkinEngine
