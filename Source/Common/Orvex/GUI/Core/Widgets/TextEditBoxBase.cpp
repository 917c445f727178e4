/*
 * Ties a native text field to one text value of the data model in both directions. Edits arrive as
 * the field's editing messages, which SMethods receives in the field's run-time class and passes
 * to the box found through an instance variable; the box then writes the text to the value.
 * Changes of the value come back through m_ValueListener, which calls InvalidateAll to update the
 * field. Colours, edges and text are kept in the box or the value, so they can be set while it is
 * closed, and Open applies them to the new field.
 */
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Platform/Colors/Color.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Windows/Window.h"

#include <cstring>

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

namespace {

constexpr const char* BoxIvar = "m_GUISysTextEditBoxBaseMember";
constexpr int TextCursorKind = 12;
constexpr int TextColorKind = 0;
constexpr int TextBackgroundColorKind = 1;

Platform::Controls::CTextField* FieldOf(void* handle)
{
    return Platform::Controls::AsInstance<Platform::Controls::CTextField>(ToNativeObject(handle));
}

} // namespace

// The field's editing messages: the superclass's handling first, then the
// value is told. A field whose box is gone does nothing.
struct CTextEditBoxBase::SMethods
{
    // Yields null until Open has stored the box in the field, and again once the destructor has
    // cleared it.
    static CTextEditBoxBase* BoxOf(id self)
    {
        void* box = nullptr;
        GetInstanceVariable(self, BoxIvar, &box);
        return static_cast<CTextEditBoxBase*>(box);
    }

    // The superclass to call is recorded in the box, not in the field. That is why the editing
    // methods, finding no box, skip even the superclass's handling.
    static void DefaultProcess(CTextEditBoxBase& box, id self, SEL selector, id notification)
    {
        SendSuper<void(id)>(self, box.GetRecordedSuperclass(), selector, notification);
    }

    static void DidBeginEditing(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self))
        {
            DefaultProcess(*box, self, selector, notification);
            // The capture begun here lasts until DidEndEditing releases it, so the writes made
            // while typing fall inside it.
            box->m_Value->Capture();
        }
    }

    static void DidChange(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self))
        {
            DefaultProcess(*box, self, selector, notification);
            // SetValue can lead straight back into InvalidateAll through the value's listener. If
            // the value took the text as typed, both texts match and the field is left alone; if
            // it holds another text, the field is rewritten to show that one.
            if (box->m_ChangeOnType)
                box->m_Value->SetValue(box->GetFieldText());
        }
    }

    static void DidEndEditing(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self))
        {
            DefaultProcess(*box, self, selector, notification);
            // An edit cancelled with Escape hands nothing over: the field
            // shows the text it began with again, which, read back, could
            // still move a value to the precision it is shown with.
            const Platform::Controls::CTextField* field = FieldOf(self);
            if (field == nullptr || !field->IsCancellingEdit())
                box->m_Value->SetValue(box->GetFieldText());
            // Released after the last write, so that write still belongs to the capture, and
            // released for a cancelled edit too, since DidBeginEditing captured in either case.
            box->m_Value->Release();
        }
    }
};

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>* value)
    : m_Value(value), m_ValueListener(this, &CTextEditBoxBase::InvalidateAll),
      m_TextColor(OSXGUIUtils::GetSystemColor(TextColorKind)),
      m_BackgroundColor(OSXGUIUtils::GetSystemColor(TextBackgroundColorKind)),
      m_EditBackgroundColor(OSXGUIUtils::GetSystemColor(TextBackgroundColorKind))
{
    m_Value->GetValueChangedEventProvider().AddListener(m_ValueListener);
    const std::unique_ptr<ICursor> cursor(CResourcesManager::CreateCursor(TextCursorKind));
    SetCursor(cursor.get());
    SetSize(Core::C2DSize(75, 23));
    SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    // The value outlives the box, while the listener is a member that is about to go. Left
    // registered, it would be called after its destruction.
    m_Value->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
    // The view may outlive the box (its window holds it): its messages must
    // find no box.
    if (id field = ToNativeObject(GetNativeHandle()))
        SetInstanceVariable(field, BoxIvar, nullptr);
}

// Extends the class made by CWidget with the three editing messages and the variable that leads
// back to the box. The Objective-C runtime adds instance variables only to a class that is not
// registered yet, so registration has to come after this method.
Class CTextEditBoxBase::BuildViewClass(Class superclass, const char* className)
{
    Class cls = CWidget::BuildViewClass(superclass, className);
    if (cls == nullptr)
        return nullptr;
    AddObjectArgMethod(cls, RegisterSelector("textDidBeginEditing:"), &SMethods::DidBeginEditing);
    AddObjectArgMethod(cls, RegisterSelector("textDidChange:"), &SMethods::DidChange);
    AddObjectArgMethod(cls, RegisterSelector("textDidEndEditing:"), &SMethods::DidEndEditing);
    AddPointerIvar(cls, BoxIvar, "^{CTextEditBoxBase=}");
    return cls;
}

void CTextEditBoxBase::SetTextColor(const Graphics::CColor& color)
{
    if (Core::AssignIfChanged(m_TextColor, color))
        ApplyColors();
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CColor& color)
{
    if (Core::AssignIfChanged(m_BackgroundColor, color))
        ApplyColors();
}

// Without a field this does nothing: the colours stay in the members until Open calls it again.
// The two native colours are made for this call and released once the field has been given them.
void CTextEditBoxBase::ApplyColors()
{
    Platform::Controls::CTextField* field = FieldOf(GetNativeHandle());
    if (field == nullptr)
        return;
    Platform::Colors::CColor* text = CreateNSColor(m_TextColor);
    Platform::Colors::CColor* background = CreateNSColor(m_BackgroundColor);
    field->SetTextColor(text);
    field->SetBackgroundColor(background);
    Release(text);
    Release(background);
}

void CTextEditBoxBase::SetShowEdges(bool show)
{
    m_ShowEdges = show;
    if (Platform::Controls::CTextField* field = FieldOf(GetNativeHandle()))
        field->SetBordered(show);
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    // The clone is made before the old font is destroyed, so the argument may even be the font
    // held now.
    m_Font.reset(font.Clone());
}

void CTextEditBoxBase::SelectText()
{
    Send<void(id)>(ToNativeObject(GetNativeHandle()), RegisterSelector("selectText:"), nullptr);
}

const char* CTextEditBoxBase::GetFieldText() const
{
    const Platform::Controls::CTextField* field = FieldOf(GetNativeHandle());
    return field != nullptr ? field->GetStringValue() : nullptr;
}

// Writes to the field only when its text differs from the value's. Setting an equal text again
// while the user types could disturb the editing in progress.
void CTextEditBoxBase::InvalidateAll()
{
    CWidget::InvalidateAll();
    // Changing the field may cause another call of this method before the first has ended; the
    // flag stops the nested one from comparing and writing again.
    if (m_Updating)
        return;
    m_Updating = true;
    const char* shown = GetFieldText();
    const char* text = m_Value->GetValue();
    // strcmp must not get a null pointer. If either text is null, the pointers are compared
    // instead: two nulls count as equal, while null and an empty text differ.
    const bool differ = (shown == nullptr || text == nullptr) ? shown != text : std::strcmp(shown, text) != 0;
    if (differ)
        if (Platform::Controls::CTextField* field = FieldOf(GetNativeHandle()))
            field->SetStringValue(text);
    m_Updating = false;
}

void CTextEditBoxBase::OnNSEvent(Private::COSXNativeNSEvent& event)
{
    CWidget::OnNSEvent(event);
    Platform::Events::CEvent* nsEvent = AsNSEvent(event.GetNSEvent());
    // The type is tested first because AppKit raises an exception when a non-key event is asked
    // for its characters. The match is exact: Return gives "\r", whereas the keypad's Enter gives
    // another character and is not announced.
    if (nsEvent != nullptr && nsEvent->GetType() == Platform::Events::KeyUp && nsEvent->GetCharacters() != nullptr &&
        std::strcmp(nsEvent->GetCharacters()->GetUTF8String(), "\r") == 0)
        m_ReturnProvider.Notify();
}

bool CTextEditBoxBase::Open(IWidget& parent)
{
    const bool opened = CreateNativeView(ToNativeObject(parent.GetNativeHandle()),
                                         Platform::Controls::CTextField::GetClass(), "CTextEditBoxBase");
    if (Platform::Controls::CTextField* field = FieldOf(GetNativeHandle()))
    {
        // From here on the editing messages find their box. The stored edges and colours and the
        // value's current text follow, covering whatever was set while the box was closed.
        SetInstanceVariable(field, BoxIvar, this);
        field->SetBordered(m_ShowEdges);
        ApplyColors();
        field->SetStringValue(m_Value->GetValue());
    }
    return opened;
}

} // namespace Orvex::GUI::Widgets
