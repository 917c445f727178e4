/*
 * Listens to a drawer's redraw event from construction to destruction and keeps the requested
 * rectangles in order of arrival, repeats included.
 */
#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"

#include <vector>

namespace Orvex::Graphics::Testing {

/// Records the rectangles a drawer asks to repaint while it listens.
class CRedrawLog : public Core::TIArgCommand<const Core::C2DRectangle&>
{
public:
    // Without a drawer nothing is registered, and the destructor has nothing to remove.
    CRedrawLog() = default;
    explicit CRedrawLog(I2DGraphics& drawer) : m_Drawer(&drawer)
    {
        drawer.GetRedrawEventProvider().AddListener(*this);
    }
    CRedrawLog(const CRedrawLog&) = delete;
    CRedrawLog& operator=(const CRedrawLog&) = delete;
    ~CRedrawLog() override
    {
        // The drawer must outlive the log, since it is used here to unregister.
        if (m_Drawer != nullptr)
            m_Drawer->GetRedrawEventProvider().RemoveListener(this);
    }

    void Execute(const Core::C2DRectangle& rectangle) override { requests.push_back(rectangle); }

    std::vector<Core::C2DRectangle> requests;

private:
    I2DGraphics* m_Drawer = nullptr;
};

} // namespace Orvex::Graphics::Testing
