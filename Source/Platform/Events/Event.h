#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"

namespace Platform::Events {

/// The kinds of input event, numbered as the desktop numbers them.
enum EEventType : int
{
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    MouseEntered = 8,
    MouseExited = 9,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    ScrollWheel = 22,
    OtherMouseDown = 25,
    OtherMouseUp = 26,
    OtherMouseDragged = 27,
};

/// The bits of the modifier flags.
enum EModifierFlag : unsigned int
{
    ShiftKeyMask = 1u << 17,
    ControlKeyMask = 1u << 18,
    AlternateKeyMask = 1u << 19, // Option
    CommandKeyMask = 1u << 20,
};

/// The characters of keys that type no character of their own: code points of
/// the Unicode private-use area, as the desktop reports them.
enum EFunctionKeyCharacter : char16_t
{
    UpArrowCharacter = 0xF700,
    DownArrowCharacter = 0xF701,
    LeftArrowCharacter = 0xF702,
    RightArrowCharacter = 0xF703,
    F1Character = 0xF704, // F2 to F35 follow
    InsertCharacter = 0xF727,
    DeleteFunctionCharacter = 0xF728, // Delete forwards; BackSpace types 0x7F
    HomeCharacter = 0xF729,
    EndCharacter = 0xF72B,
    PageUpCharacter = 0xF72C,
    PageDownCharacter = 0xF72D,
    MenuCharacter = 0xF735,
    PrintCharacter = 0xF738,
};

/// The character Shift-Tab types: a tab backwards ("NSBackTabCharacter").
constexpr char16_t BackTabCharacter = 0x19;

/// One input event ("NSEvent"): what happened, where in its window, with which
/// modifier keys, and what the kind carries (click count, characters, wheel
/// delta). Immutable.
/// Thread: any, once made. Real-time safe: no.
/// Ownership: reference counted; Create... hands the caller one reference. An
/// event holds its strings; it does not hold its window.
class CEvent : public Objects::CObject
{
public:
    /// The class "NSEvent".
    static Objects::Class GetClass();

    /// A mouse event (buttons, moves, drags, entering and leaving).
    /// `clickCount` is the place of a press in a run of clicks (ClickCounter.h).
    static CEvent* CreateMouseEvent(EEventType type, Objects::SPoint locationInWindow, unsigned int modifierFlags,
                                    double timestamp, Objects::id window, int clickCount);
    /// A key event (down, up or flags changed): `characters` with the modifiers
    /// applied and without them (both UTF-8; null gives none).
    static CEvent* CreateKeyEvent(EEventType type, Objects::SPoint locationInWindow, unsigned int modifierFlags,
                                  double timestamp, Objects::id window, const char* characters,
                                  const char* charactersIgnoringModifiers);
    /// A scroll-wheel event turned by `deltaY` lines (up positive).
    static CEvent* CreateScrollWheelEvent(Objects::SPoint locationInWindow, unsigned int modifierFlags,
                                          double timestamp, Objects::id window, float deltaY);

    EEventType GetType() const { return m_Type; }
    /// Where it happened in its window's base coordinates.
    Objects::SPoint GetLocationInWindow() const { return m_Location; }
    unsigned int GetModifierFlags() const { return m_ModifierFlags; }
    /// Seconds on the run loops' clock.
    double GetTimestamp() const { return m_Timestamp; }
    Objects::id GetWindow() const { return m_Window; }
    /// 0 for events that are no button press or release.
    int GetClickCount() const { return m_ClickCount; }
    /// The typed text (never null for a key event); null for other events.
    Objects::CString* GetCharacters() const { return m_Characters; }
    Objects::CString* GetCharactersIgnoringModifiers() const { return m_CharactersIgnoringModifiers; }
    float GetDeltaY() const { return m_DeltaY; }

    /// The mouse position now, in screen coordinates (bottom-left origin).
    static Objects::SPoint GetMouseLocation();
    /// Moves the mouse position that GetMouseLocation reports; the desktop's
    /// input source (and tests) call it.
    static void SetMouseLocation(Objects::SPoint location);

private:
    CEvent() = default;
    ~CEvent() override;
    friend class Objects::CDesktopClassFactory;
    static CEvent* Create(EEventType type, Objects::SPoint location, unsigned int modifierFlags, double timestamp,
                          Objects::id window);

    EEventType m_Type = MouseMoved;
    Objects::SPoint m_Location{0.0f, 0.0f};
    unsigned int m_ModifierFlags = 0;
    double m_Timestamp = 0.0;
    Objects::id m_Window = nullptr;
    int m_ClickCount = 0;
    Objects::CString* m_Characters = nullptr;
    Objects::CString* m_CharactersIgnoringModifiers = nullptr;
    float m_DeltaY = 0.0f;
};

} // namespace Platform::Events
