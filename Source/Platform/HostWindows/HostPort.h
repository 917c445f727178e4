#pragma once

namespace Platform::HostWindows {

class CHostWindow;

/// The bounds of a drawing port, in pixels: the port's coordinates at the
/// corners of the window's content. A port whose origin was moved has a
/// negative left or top.
struct SPortBounds
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// The drawing port of a host window (a "port"): the window and the bounds
/// the host gives it. The host hands it to a plug-in as the plug-in window's
/// port.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the host's; the port does not own its window.
class CHostPort
{
public:
    CHostPort(CHostWindow* window, const SPortBounds& bounds) : m_Window(window), m_Bounds(bounds) {}

    /// The port's window while it is a valid host window; null otherwise.
    CHostWindow* GetWindow() const;
    const SPortBounds& GetBounds() const { return m_Bounds; }
    void SetBounds(const SPortBounds& bounds) { m_Bounds = bounds; }

private:
    CHostWindow* m_Window;
    SPortBounds m_Bounds;
};

/// The window of `port`; null for a null port or one whose window is gone.
CHostWindow* GetWindowFromPort(const CHostPort* port);
/// The bounds of `port`; all zeros for a null port.
SPortBounds GetPortBounds(const CHostPort* port);

} // namespace Platform::HostWindows
