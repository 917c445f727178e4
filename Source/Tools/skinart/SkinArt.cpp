/*
 * Draws the skin's pictures in code and saves each as a PNG file in one folder. `DrawSkinArt`
 * calls one function per kind of control; each creates a canvas, fills shapes from back to front
 * and reports whether saving worked. Knobs, switches, meters, the clip light and the bypass button
 * are vertical strips with one frame per value or state, while action buttons get one file per
 * state. Sizes, accents and button looks are constants shared by these functions, so a change to
 * one alters every picture that uses it.
 */
#include "SkinArt.h"

#include "ArtCanvas.h"
#include "Shapes.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace SkinArt {

using Orvex::Core::C2DRectangle;
using Orvex::Graphics::CColor;
using namespace Shapes;

namespace {

// The knob's travel, clockwise from straight up.
constexpr float KnobStart = -0.75f * Pi;
// 135 degrees to each side, so the travel covers 270 degrees and leaves the gap at the bottom.
constexpr float KnobEnd = 0.75f * Pi;

constexpr int KnobSize = 36;
// An odd count gives the travel a middle frame: frame 32 is position 0.5, angle 0, with the
// pointer straight up.
constexpr int KnobFrames = 65;
constexpr int SwitchWidth = 28;
constexpr int SwitchHeight = 16;
constexpr int MeterWidth = 10;
constexpr int MeterHeight = 120;
// Must suit the height: 120 / 24 makes each segment 5 pixels high.
constexpr int MeterSegments = 24;
constexpr int LedSize = 12;
constexpr int ButtonWidth = 56;
constexpr int ButtonHeight = 20;
// The corner size and the length between corners of a nine-part frame: 8 + 64 + 8 = 80 pixels a
// side.
constexpr int FramePart = 8;
constexpr int FrameSpan = 64;
constexpr int FieldWidth = 64;
constexpr int FieldHeight = 18;

const CColor Track{27, 31, 36};
const CColor Pointer{242, 244, 246};
const CColor BodyTop{92, 100, 110};
const CColor BodyBottom{42, 47, 54};
const CColor Rim{18, 21, 25};
const CColor Unlit{28, 31, 35};
// The ring of the control that the keys and the wheel act on: one colour for
// every accent, so that it never reads as a value.
const CColor FocusRing{236, 240, 245};

struct SAccent
{
    const char* name;
    CColor color;
};

// The names become part of the file names, so renaming an accent renames its pictures.
const SAccent Accents[] = {
    {"mid", CColor{79, 195, 247}},
    {"side", CColor{255, 183, 77}},
    {"global", CColor{165, 214, 167}},
};

// The shape moved by (dx, dy): what a part of a larger drawing sees.
CArtCanvas::CShape Shifted(const CArtCanvas::CShape& shape, float dx, float dy)
{
    // The point moves, not the shape: with an offset of (72, 72), the canvas's own (0, 0) tests
    // the drawing at (72, 72).
    return [=](float x, float y) { return shape(x + dx, y + dy); };
}

CArtCanvas::CPaint Shifted(const CArtCanvas::CPaint& paint, float dx, float dy)
{
    return [=](float x, float y) { return paint(x + dx, y + dy); };
}

// Draws one frame of the strip, whose upper edge is at `top`, for a `position` from 0 to 1. The
// order matters: track, value arc, shadow, body, rim, focus ring, and the pointer last.
void DrawKnobFrame(CArtCanvas& canvas, float top, float position, const CColor& accent, bool bipolar, bool focused)
{
    // Keeps each fill to this frame's 36 by 36 pixels; otherwise every fill would test the whole
    // strip.
    canvas.SetArea(C2DRectangle(0, static_cast<int>(top), KnobSize, KnobSize));
    const float c = 0.5f * KnobSize;
    const float cy = top + c;
    const float angle = KnobStart + position * (KnobEnd - KnobStart);
    canvas.Fill(Arc(c, cy, 14.0f, 17.0f, KnobStart, KnobEnd), Track);
    // `Arc` needs its lower angle first, so a bipolar arc swaps its ends on the left side.
    // Position 0.25 is -0.375 pi and lights from there to 0; position 0.5 lights nothing.
    const float from = bipolar ? (angle < 0.0f ? angle : 0.0f) : KnobStart;
    const float to = bipolar ? (angle < 0.0f ? 0.0f : angle) : angle;
    canvas.Fill(Arc(c, cy, 14.0f, 17.0f, from, to), accent);
    // One pixel lower and slightly larger than the body, so that it shows as a soft shadow below
    // it.
    canvas.Fill(Disc(c, cy + 1.0f, 12.5f), Rim, 0.6f);
    canvas.Fill(Disc(c, cy, 12.0f), VerticalGradient(cy - 12.0f, cy + 12.0f, BodyTop, BodyBottom));
    canvas.Fill(Outline(Disc(c, cy, 12.0f), Disc(c, cy, 11.0f)), Rim, 0.8f);
    // Covers the rim, yet stays clear of the value arc, which begins at radius 14.
    if (focused)
        canvas.Fill(Outline(Disc(c, cy, 13.4f), Disc(c, cy, 11.6f)), FocusRing);
    // The unit vector of the pointer. The minus sign turns angle 0 upwards, as y grows downwards.
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    canvas.Fill(Stroke(c + 3.5f * dx, cy + 3.5f * dy, c + 10.0f * dx, cy + 10.0f * dy, 2.2f), Pointer);
}

// The suffix of a state picture's file: "_focus" for the focused look.
const char* StateSuffix(bool focused)
{
    return focused ? "_focus" : "";
}

bool DrawKnob(const std::string& folder, const SAccent& accent, bool bipolar, bool focused)
{
    CArtCanvas canvas(KnobSize, KnobSize * KnobFrames);
    // Dividing by the count less one makes the first frame exactly 0 and the last exactly 1.
    for (int frame = 0; frame < KnobFrames; ++frame)
        DrawKnobFrame(canvas, static_cast<float>(frame * KnobSize), static_cast<float>(frame) / (KnobFrames - 1),
                      accent.color, bipolar, focused);
    // For example "knob_mid_bipolar_focus.png".
    return canvas.Save(folder + "/knob_" + accent.name + (bipolar ? "_bipolar" : "") + StateSuffix(focused) +
                       ".png");
}

bool DrawSwitch(const std::string& folder, const SAccent& accent, bool focused)
{
    CArtCanvas canvas(SwitchWidth, 2 * SwitchHeight);
    // Frame 0 is off and frame 1 is on.
    for (int frame = 0; frame < 2; ++frame)
    {
        const float top = static_cast<float>(frame * SwitchHeight);
        canvas.SetArea(C2DRectangle(0, frame * SwitchHeight, SwitchWidth, SwitchHeight));
        // The half-pixel inset leaves room for smooth edges. The inner shape below is one pixel
        // further in with a radius one smaller, which keeps the border equally wide round the
        // corners.
        const auto body = RoundedRect(0.5f, top + 0.5f, SwitchWidth - 0.5f, top + SwitchHeight - 0.5f, 4.0f);
        canvas.Fill(body, VerticalGradient(top, top + SwitchHeight, CColor{66, 73, 82}, CColor{38, 43, 49}));
        canvas.Fill(
            Outline(body, RoundedRect(1.5f, top + 1.5f, SwitchWidth - 1.5f, top + SwitchHeight - 1.5f, 3.0f)),
            focused ? FocusRing : Rim);
        const float cx = 0.5f * SwitchWidth;
        const float cy = top + 0.5f * SwitchHeight;
        if (frame == 1)
        {
            // A faint, wider glow first, then the solid bar on top of it.
            canvas.Fill(RoundedRect(cx - 9.0f, cy - 4.5f, cx + 9.0f, cy + 4.5f, 4.5f), accent.color, 0.35f);
            canvas.Fill(RoundedRect(cx - 7.0f, cy - 2.5f, cx + 7.0f, cy + 2.5f, 2.5f), accent.color);
        }
        else
        {
            canvas.Fill(RoundedRect(cx - 7.0f, cy - 2.5f, cx + 7.0f, cy + 2.5f, 2.5f), Unlit);
        }
    }
    return canvas.Save(folder + "/switch_" + accent.name + StateSuffix(focused) + ".png");
}

// Segment `index` counted from the bottom: green, then yellow, red on top.
CColor LevelColor(int index)
{
    // Segments 21 to 23 are red, 16 to 20 yellow and 0 to 15 green. The red test must come first,
    // since those segments would pass the yellow one too.
    if (index >= MeterSegments - 3)
        return CColor{239, 83, 80};
    if (index >= MeterSegments - 8)
        return CColor{255, 213, 79};
    return CColor{102, 187, 106};
}

// Draws a strip of every possible level. `fromTop` picks the end that the lit segments grow from,
// and `color` gives the lit colour of a segment counted from the bottom.
bool DrawMeter(const std::string& folder, const char* name, bool fromTop, const std::function<CColor(int)>& color)
{
    // One more than the segments, because none lit is a level too.
    constexpr int frames = MeterSegments + 1;
    constexpr float segment = static_cast<float>(MeterHeight) / MeterSegments;
    CArtCanvas canvas(MeterWidth, MeterHeight * frames);
    for (int frame = 0; frame < frames; ++frame)
    {
        const float top = static_cast<float>(frame * MeterHeight);
        canvas.SetArea(C2DRectangle(0, frame * MeterHeight, MeterWidth, MeterHeight));
        canvas.Fill(RoundedRect(0.0f, top, MeterWidth, top + MeterHeight, 2.0f), CColor{14, 16, 19});
        // From the bottom, frame 6 lights segments 0 to 5. From the top the count runs backwards:
        // frame 0 lights all 24, frame 6 the upper 18 (6 to 23) and frame 24 none.
        const int lit = fromTop ? MeterSegments - frame : frame;
        for (int index = 0; index < MeterSegments; ++index)
        {
            const bool on = fromTop ? MeterSegments - 1 - index < lit : index < lit;
            const float bottom = top + MeterHeight - static_cast<float>(index) * segment;
            // The insets leave 1.5 pixels of background between neighbouring segments.
            canvas.Fill(RoundedRect(1.5f, bottom - segment + 1.0f, MeterWidth - 1.5f, bottom - 0.5f, 1.0f),
                        on ? color(index) : Unlit);
        }
    }
    return canvas.Save(folder + "/meter_" + name + ".png");
}

bool DrawClipLed(const std::string& folder)
{
    CArtCanvas canvas(LedSize, 2 * LedSize);
    for (int frame = 0; frame < 2; ++frame)
    {
        const float c = 0.5f * LedSize;
        const float cy = static_cast<float>(frame * LedSize) + c;
        canvas.SetArea(C2DRectangle(0, frame * LedSize, LedSize, LedSize));
        canvas.Fill(Disc(c, cy, 5.5f), Rim);
        canvas.Fill(Disc(c, cy, 4.5f), frame == 1 ? CColor{255, 82, 82} : CColor{74, 30, 30});
        // A highlight up and to the left of the centre, strong when lit and only hinted at when
        // dark.
        canvas.Fill(Disc(c - 1.5f, cy - 1.5f, 1.5f), CColor{255, 255, 255}, frame == 1 ? 0.7f : 0.15f);
    }
    return canvas.Save(folder + "/led_clip.png");
}

struct SButtonLook
{
    CColor top;
    CColor bottom;
    CColor text;
    CColor edge;
};

// These looks copy `Rim`, so it has to be defined above them: objects in one file are initialised
// in the order of their definitions.
const SButtonLook ButtonNormal{CColor{70, 77, 87}, CColor{45, 50, 57}, CColor{218, 222, 228}, Rim};
const SButtonLook ButtonHover{CColor{86, 94, 105}, CColor{55, 61, 69}, CColor{255, 255, 255}, Rim};
// The gradient runs from dark to light, the reverse of the normal look, so that the face appears
// pressed in.
const SButtonLook ButtonPushed{CColor{36, 40, 46}, CColor{58, 64, 72}, CColor{165, 214, 167}, Rim};
const SButtonLook ButtonLit{CColor{255, 196, 92}, CColor{230, 150, 40}, CColor{40, 28, 10}, Rim};
// Flat and with a faint label: an action that has nothing to act on (Undo
// with nothing to undo) must not look as if a press would do something.
const SButtonLook ButtonDisabled{CColor{50, 56, 64}, CColor{44, 49, 56}, CColor{104, 112, 122}, Rim};

// The same look ringed: the button has the focus.
SButtonLook Focused(SButtonLook look)
{
    // `look` is a copy, so the shared constants keep their own edge.
    look.edge = FocusRing;
    return look;
}

// Draws one button picture with its upper edge at `top`; the label comes last so that it lies on
// the face.
void DrawButtonFace(CArtCanvas& canvas, int top, const char* label, const SButtonLook& look)
{
    const float y = static_cast<float>(top);
    canvas.SetArea(C2DRectangle(0, top, ButtonWidth, ButtonHeight));
    const auto body = RoundedRect(0.5f, y + 0.5f, ButtonWidth - 0.5f, y + ButtonHeight - 0.5f, 4.0f);
    canvas.Fill(body, VerticalGradient(y, y + ButtonHeight, look.top, look.bottom));
    canvas.Fill(Outline(body, RoundedRect(1.5f, y + 1.5f, ButtonWidth - 1.5f, y + ButtonHeight - 1.5f, 3.0f)),
                look.edge);
    canvas.DrawText(label, C2DRectangle(0, top, ButtonWidth, ButtonHeight), look.text, 11, true);
}

// An action button: its normal, disabled, hover, focus and pushed pictures.
bool DrawButton(const std::string& folder, const char* name, const char* label)
{
    const struct
    {
        const char* suffix;
        SButtonLook look;
    } states[] = {{"", ButtonNormal},
                  {"_disabled", ButtonDisabled},
                  {"_hover", ButtonHover},
                  {"_focus", Focused(ButtonNormal)},
                  {"_pushed", ButtonPushed}};
    bool saved = true;
    for (const auto& state : states)
    {
        // A canvas for each state, since every state is a file of its own and not a frame of a
        // strip.
        CArtCanvas canvas(ButtonWidth, ButtonHeight);
        DrawButtonFace(canvas, 0, label, state.look);
        // `Save` stands first so that `&&` cannot skip it: after a failure the remaining pictures
        // are still written, and the result stays false.
        saved = canvas.Save(folder + "/button_" + name + state.suffix + ".png") && saved;
    }
    return saved;
}

// An on/off button as a strip: off, then lit.
bool DrawLitButton(const std::string& folder, const char* name, const char* label, bool focused)
{
    CArtCanvas canvas(ButtonWidth, 2 * ButtonHeight);
    // Both frames take the focus ring, so the focused strip matches the plain one frame for frame.
    DrawButtonFace(canvas, 0, label, focused ? Focused(ButtonNormal) : ButtonNormal);
    DrawButtonFace(canvas, ButtonHeight, label, focused ? Focused(ButtonLit) : ButtonLit);
    return canvas.Save(folder + "/" + name + StateSuffix(focused) + ".png");
}

// The field of a drop-down list, behind its text, with its arrow at the
// right.
bool DrawField(const std::string& folder, bool focused)
{
    CArtCanvas canvas(FieldWidth, FieldHeight);
    const auto body = RoundedRect(0.5f, 0.5f, FieldWidth - 0.5f, FieldHeight - 0.5f, 3.0f);
    canvas.Fill(body, CColor{28, 32, 37});
    canvas.Fill(Outline(body, RoundedRect(1.5f, 1.5f, FieldWidth - 1.5f, FieldHeight - 1.5f, 2.0f)),
                focused ? FocusRing : CColor{58, 65, 74});
    const float x = FieldWidth - 9.0f;
    const float y = 0.5f * FieldHeight;
    canvas.Fill(
        [x, y](float px, float py) {
            // A triangle pointing down: 4.5 pixels to each side of `x` at its upper edge,
            // narrowing to nothing 4.5 pixels lower.
            return py >= y - 2.0f && py <= y + 2.5f && std::fabs(px - x) <= (y + 2.5f - py);
        },
        CColor{165, 214, 167});
    return canvas.Save(folder + "/field" + StateSuffix(focused) + ".png");
}

// The nine parts of a rounded frame, each cut from one drawing of three parts
// by three. Edges and centre are long, so that a frame is drawn with few
// tiles.
bool DrawNineParts(const std::string& folder, const char* name, const CColor& fillTop, const CColor& fillBottom,
                   const CColor& border)
{
    const int spans[] = {FramePart, FrameSpan, FramePart};
    // The running sums of `spans`: 0, 8 and 72. They must follow any change there, or the parts no
    // longer join.
    const int starts[] = {0, FramePart, FramePart + FrameSpan};
    constexpr float side = 2.0f * FramePart + FrameSpan;
    const auto outer = RoundedRect(0.5f, 0.5f, side - 0.5f, side - 0.5f, 6.0f);
    const auto inner = RoundedRect(1.5f, 1.5f, side - 1.5f, side - 1.5f, 5.0f);
    // The fill shades only across the top corners and edge, so that the
    // tiled centre and edges stay even.
    const auto fill = VerticalGradient(0.0f, FramePart, fillTop, fillBottom);
    struct SPart
    {
        const char* suffix;
        int column;
        int row;
    };
    // Column and row index `spans` and `starts`: "_top" is 64 by 8 pixels, cut at (8, 0).
    const SPart parts[] = {{"_top_left", 0, 0},    {"_top", 1, 0},    {"_top_right", 2, 0},
                           {"_left", 0, 1},        {"_center", 1, 1}, {"_right", 2, 1},
                           {"_bottom_left", 0, 2}, {"_bottom", 1, 2}, {"_bottom_right", 2, 2}};
    bool saved = true;
    for (const SPart& part : parts)
    {
        CArtCanvas canvas(spans[part.column], spans[part.row]);
        const float dx = static_cast<float>(starts[part.column]);
        const float dy = static_cast<float>(starts[part.row]);
        // Every part samples the same 80-pixel drawing at its own offset, so lines and shading run
        // on across the joins.
        canvas.Fill(Shifted(outer, dx, dy), Shifted(fill, dx, dy));
        canvas.Fill(Shifted(Outline(outer, inner), dx, dy), border);
        saved = canvas.Save(folder + "/" + name + part.suffix + ".png") && saved;
    }
    return saved;
}

// A quiet brushed surface: a little fixed noise along rows.
bool DrawBackground(const std::string& folder)
{
    constexpr int side = 96;
    CArtCanvas canvas(side, side);
    // Full coverage at full opacity makes the picture opaque.
    const auto everywhere = [](float, float) { return true; };
    canvas.Fill(everywhere, [](float x, float y) {
        // The seed depends on the position alone, so every run draws the same picture. Unsigned
        // arithmetic wraps by definition, which this mixing relies on.
        std::uint32_t seed = static_cast<std::uint32_t>(y) * 2654435761u;
        // Whole sevenths of x: pixels 0 to 6 share a value, which makes streaks seven pixels long.
        seed ^= static_cast<std::uint32_t>(x / 7.0f) * 40503u;
        seed = seed * 1103515245u + 12345u;
        // A value from -2 to 2, added equally to the three channels, so the grain changes
        // brightness by a little; red runs from 32 to 36.
        const int grain = static_cast<int>((seed >> 16) % 5u) - 2;
        const auto shade = [grain](int base) { return static_cast<unsigned char>(base + grain); };
        return CColor{shade(34), shade(38), shade(44)};
    });
    return canvas.Save(folder + "/background.png");
}

} // namespace

// Writes 74 files and returns true only if all were saved. As in the helpers, each drawing call
// stands before `&& saved`, so that one failure does not stop the rest.
bool DrawSkinArt(const std::string& folder)
{
    bool saved = true;
    for (const bool focused : {false, true})
    {
        for (const SAccent& accent : Accents)
        {
            saved = DrawKnob(folder, accent, false, focused) && saved;
            saved = DrawKnob(folder, accent, true, focused) && saved;
            saved = DrawSwitch(folder, accent, focused) && saved;
        }
        saved = DrawLitButton(folder, "bypass", "Bypass", focused) && saved;
        saved = DrawField(folder, focused) && saved;
    }
    saved = DrawMeter(folder, "peak", false, LevelColor) && saved;
    // One colour for all segments, whatever their index.
    saved = DrawMeter(folder, "reduction", true, [](int) { return CColor{255, 183, 77}; }) && saved;
    saved = DrawClipLed(folder) && saved;
    const struct
    {
        const char* name;
        const char* label;
    } buttons[] = {{"menu", "Menu"}, {"load", "Load"}, {"save", "Save"},
                   {"undo", "Undo"}, {"redo", "Redo"}, {"reset", "Reset"}};
    for (const auto& button : buttons)
        saved = DrawButton(folder, button.name, button.label) && saved;
    saved = DrawNineParts(folder, "panel", CColor{50, 56, 64}, CColor{44, 49, 56}, CColor{22, 25, 29}) && saved;
    // Equal fill colours make this frame flat, without the panel's shading at the top.
    saved = DrawNineParts(folder, "screen", CColor{16, 19, 23}, CColor{16, 19, 23}, CColor{8, 9, 11}) && saved;
    saved = DrawBackground(folder) && saved;
    return saved;
}

} // namespace SkinArt
