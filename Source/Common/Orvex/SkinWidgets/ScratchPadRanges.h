#pragma once

namespace Orvex::DataModel::GUIWidgets {

/// What the scratch pad's mouse and keyboard handlers both keep: the travel,
/// in pixels, that covers the whole range of each axis (40 at first; 0: the
/// axis neither follows drags nor takes continuous steps), and whether Z has
/// a fine-edit dialog.
/// Thread: the GUI thread. Real-time safe: yes.
class CScratchPadRanges
{
public:
    void SetXPixelRange(int pixels) { m_XRange = static_cast<float>(pixels); }
    void SetYPixelRange(int pixels) { m_YRange = static_cast<float>(pixels); }
    void SetZPixelRange(int pixels) { m_ZRange = static_cast<float>(pixels); }
    float GetXPixelRange() const { return m_XRange; }
    float GetYPixelRange() const { return m_YRange; }
    float GetZPixelRange() const { return m_ZRange; }
    /// Off when there is no Z parameter: no fine-edit dialog for it (the
    /// wheel, "+" and "-" still move it).
    void SetZEnabled(bool enabled) { m_ZEnabled = enabled; }
    bool IsZEnabled() const { return m_ZEnabled; }

protected:
    ~CScratchPadRanges() = default;

private:
    float m_XRange = 40.0f;
    float m_YRange = 40.0f;
    float m_ZRange = 40.0f;
    bool m_ZEnabled = true;
};

} // namespace Orvex::DataModel::GUIWidgets
