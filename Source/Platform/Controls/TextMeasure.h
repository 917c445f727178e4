#pragma once

namespace Platform::Controls {

/// How wide a line of text is in the font a control draws it in.
/// Thread: the GUI thread. Real-time safe: no.
class ITextMeasure
{
public:
    virtual ~ITextMeasure() = default;

    /// The advance of `text` (UTF-8, not null), in pixels. Past `maxWidth`
    /// only a little more of the text is measured: the answer is then beyond
    /// `maxWidth`, and the work does not grow with the length of the text.
    virtual double GetWidth(const char* text, double maxWidth) const = 0;
};

} // namespace Platform::Controls
