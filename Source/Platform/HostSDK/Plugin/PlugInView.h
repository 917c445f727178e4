#pragma once

#include "Platform/HostSDK/Interface/SDKTypes.h"

/// The SDK's view of a plug-in window: the rectangle the plug-in occupies in
/// the host's window, and its drawing. Without a plug-in of its own the SDK
/// draws the view's background itself (counted, so tests can tell).
/// Ownership: the effect process owns its view. Thread: GUI. Real-time safe: no.
class CPlugInView
{
public:
    CPlugInView() = default;
    virtual ~CPlugInView();
    CPlugInView(const CPlugInView&) = delete;
    CPlugInView& operator=(const CPlugInView&) = delete;

    /// Pixels, in the host window.
    const SDKRect& GetRect() const { return m_Rect; }
    void SetRect(const SDKRect& rect) { m_Rect = rect; }

    /// Draws `area` of the view: the SDK's own drawing paints the background.
    virtual void Draw(const SDKRect& area);
    /// How many times the SDK's own drawing ran.
    int GetSDKDrawCount() const { return m_SDKDrawCount; }

private:
    SDKRect m_Rect{};
    int m_SDKDrawCount = 0;
};
