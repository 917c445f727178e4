#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"

namespace Orvex::DataModel::Objects {

/// The description of an action: name, comment and an optional image that menus
/// and buttons may show.
/// Ownership: the image returned stays the description's (or its lender's).
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    /// The image, or null.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

/// An action description whose texts and image can be replaced.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    /// Holds `graphics` (null too); with `owned` the description deletes it later.
    virtual void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) = 0;
};

/// The plain action description. `SetName`, `SetComment` and `Copy` are those of
/// `CObjectInfo` and notify; `Copy` takes the texts only, never the image.
/// Thread: one at a time (the GUI thread as a rule). Real-time safe: no.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    /// Copies both texts (null reads as ""); holds `graphics` with the flag `owned`.
    CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics, bool owned);
    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;
    /// Deletes the image when it is owned.
    ~CActionInfo() override;

    const Graphics::I2DGraphics* GetGraphics() const override { return m_Graphics.Get(); }
    /// Deletes the image held when it is owned (and not `graphics` itself), then
    /// holds the new one. Notifies nobody: the image is not part of what
    /// listeners re-read.
    void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_Graphics;
};

} // namespace Orvex::DataModel::Objects
