#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/DropDownListEventsHandler.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Platform/Objects/Runtime.h"

#include <memory>

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI::Widgets {

/// The base of drop-down lists: a pop-up button view ("NSPopUpButton") with a
/// list of texts, 80 × 25 pixels at first. Each item the user chooses is shown
/// as the button's title and reported to the derived class's events handler
/// (selection start, the item's index, selection end). Items are added once
/// the list is open; `SelectItem` changes only what the view shows.
/// Thread: the GUI thread; handlers run inside the desktop's event handling.
/// Real-time safe: no.
/// Ownership: the list owns its action target and its copy of the font.
class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase();
    ~CDropDownListWidgetBase() override;
    CDropDownListWidgetBase(const CDropDownListWidgetBase&) = delete;
    CDropDownListWidgetBase& operator=(const CDropDownListWidgetBase&) = delete;

    /// Keeps a copy of the font; the caller keeps its own.
    void SetFont(const Graphics::IFont& font);
    /// Null while none was set.
    const Graphics::IFont* GetFont() const { return m_Font.get(); }
    /// The new item's index; 0 while closed (the item is not kept then).
    int AddItem(const char* text);
    /// 0 while closed.
    int GetItemCount() const;
    /// Shows the item without telling the handler; an index outside the list
    /// leaves no item selected.
    void SelectItem(int index);
    /// -1 while closed or when no item is selected.
    int GetSelectedItem() const;
    /// No effect on this platform; answers `first`.
    int SetListHint(int first, int second);

    bool Open(IWidget& parent) override;

protected:
    virtual IDropDownListEventsHandler* GetListEventsHandler() = 0;

private:
    void OnAction();
    void OnItemChosen(int index);

    Core::TCommand<CDropDownListWidgetBase> m_ActionCommand;
    Platform::Objects::id m_ActionTarget;
    std::unique_ptr<Graphics::IFont> m_Font;
};

} // namespace Orvex::GUI::Widgets
