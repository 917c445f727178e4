#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureValue.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Orvex/Graphics/Core/Color.h"

#include <memory>

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI::Widgets {

/// A native text field ("NSTextField") that shows and edits one text value of
/// the data model, 75 × 23 pixels at first. It follows the value's changes,
/// captures the value when the user starts editing and releases it when the
/// editing ends, writes the typed text back on every change (change on type,
/// the default) or only when the editing ends (an edit that Escape cancelled
/// writes nothing then), and announces the Return key once it is released.
/// The clipboard commands (Command with X, C, V, A) work through the field's
/// editor.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the value is the caller's and must outlive the box; the box owns
/// its listener on it and its copy of the font.
class CTextEditBoxBase : public CWidget
{
public:
    explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>* value);
    ~CTextEditBoxBase() override;
    CTextEditBoxBase(const CTextEditBoxBase&) = delete;
    CTextEditBoxBase& operator=(const CTextEditBoxBase&) = delete;

    DataModel::TICaptureValue<const char*>* GetTextValue() const { return m_Value; }
    void SetChangeOnType(bool on) { m_ChangeOnType = on; }
    void SetTextColor(const Graphics::CColor& color);
    void SetBackgroundColor(const Graphics::CColor& color);
    const Graphics::CColor& GetBackgroundColor() const { return m_BackgroundColor; }
    /// Kept only: the field never shows it.
    void SetEditBackgroundColor(const Graphics::CColor& color) { m_EditBackgroundColor = color; }
    const Graphics::CColor& GetEditBackgroundColor() const { return m_EditBackgroundColor; }
    void SetShowEdges(bool show);
    /// Keeps a copy of the font; the caller keeps its own. The field draws in
    /// the platform's user-interface font.
    void SetFont(const Graphics::IFont& font);
    /// Selects the whole text and takes the keyboard focus.
    void SelectText();
    /// Notified after the Return key was released in the field.
    Core::IEventProvider& GetReturnEventProvider() { return m_ReturnProvider; }

    /// Also shows the value's text when the field shows another.
    void InvalidateAll() override;
    bool Open(IWidget& parent) override;

protected:
    Platform::Objects::Class BuildViewClass(Platform::Objects::Class superclass, const char* className) override;
    void OnNSEvent(Private::COSXNativeNSEvent& event) override;

private:
    struct SMethods;
    /// The field's text, null for a field without one.
    const char* GetFieldText() const;
    void ApplyColors();

    DataModel::TICaptureValue<const char*>* m_Value;
    Core::TCommand<CTextEditBoxBase> m_ValueListener;
    bool m_Updating = false;
    bool m_ChangeOnType = true;
    Core::CEventProvider m_ReturnProvider;
    Graphics::CColor m_TextColor;
    Graphics::CColor m_BackgroundColor;
    Graphics::CColor m_EditBackgroundColor;
    std::unique_ptr<Graphics::IFont> m_Font;
    bool m_ShowEdges = true;
};

} // namespace Orvex::GUI::Widgets
