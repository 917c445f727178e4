#pragma once

#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/RGBColor.h"
#include "Support/TemporaryFolder.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::Testing {

/// The element handler, whose callbacks the element benches open.
using Handler = CSkinUIElementsHandler;

/// Writes a `width` × `height` PNG of one colour to `path`.
void WritePicture(const std::string& path, int width, int height, const Core::CRGBColor& color);

/// A handler over fresh skin data whose element callbacks read pictures
/// from a folder of their own; each widget built goes into an adapter of its
/// own, which the skin data owns.
class CElementBench
{
public:
    using CPairs = std::vector<std::pair<const char*, std::string>>;

    /// A `width` × `height` picture of one colour named `name` in the folder;
    /// its full path.
    std::string Picture(const char* name, int width, int height);

    /// Runs `open` on the pairs; the widget it built (null when none).
    template <class TWidget>
    TWidget* Open(bool (CSkinUIElementsHandler::*open)(const CSkinUIElementsHandler::CAttributes&),
                  const CPairs& pairs)
    {
        Containers::CNamedAttributes attributes;
        for (const auto& pair : pairs)
            attributes.SetValue(pair.first, pair.second.c_str());
        bench.handler.BeginElement();
        result = (bench.handler.*open)(attributes);
        auto* widget = dynamic_cast<TWidget*>(bench.handler.GetCurrentParents().light);
        cell = bench.handler.GetCurrentCell();
        bench.handler.EndElement();
        return widget;
    }

    Tests::CTemporaryFolder folder{"orvex-skin-elements"};
    CHandlerBench bench;
    bool result = false;
    /// The cell of the widget built last.
    Layout::IGroupLayoutCell* cell = nullptr;
};

} // namespace Orvex::SkinEngine::Testing
