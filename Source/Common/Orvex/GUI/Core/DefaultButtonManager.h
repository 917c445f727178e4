#pragma once

#include "Orvex/Core/Command.h"

#include <memory>
#include <vector>

namespace Orvex::GUI {

class IButton;

/// Which registered button is its window's default button: hands the native
/// default-button role from one button to the next, and makes a registered
/// button the default one whenever its keyboard focus changes. A registered
/// button that is destroyed leaves the manager (and stops being its default
/// button), so buttons and manager may go in any order.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the manager owns the listeners it adds to its buttons, not the
/// buttons.
class CDefaultButtonManager
{
public:
    CDefaultButtonManager() = default;
    virtual ~CDefaultButtonManager();
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

    /// Null when there is none.
    IButton* GetDefaultButton() const { return m_DefaultButton; }
    /// Registers the button when it is new, takes the role from the previous
    /// default button and gives it to this one. Null forgets the default
    /// button without telling it.
    void SetDefaultButton(IButton* button);
    /// Follows the button's focus and destruction.
    void AddButton(IButton* button);

private:
    /// Makes its button the default button.
    class CButtonFocusCommand : public virtual Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_Manager(&manager), m_Button(&button)
        {
        }
        void Execute() override { m_Manager->SetDefaultButton(m_Button); }

    private:
        CDefaultButtonManager* m_Manager;
        IButton* m_Button;
    };

    /// Forgets its button, which is being destroyed.
    class CButtonGoneCommand : public virtual Core::ICommand
    {
    public:
        CButtonGoneCommand(CDefaultButtonManager& manager, IButton& button) : m_Manager(&manager), m_Button(&button)
        {
        }
        void Execute() override { m_Manager->RemoveButton(m_Button); }

    private:
        CDefaultButtonManager* m_Manager;
        IButton* m_Button;
    };

    struct SEntry
    {
        IButton* button;
        std::unique_ptr<CButtonFocusCommand> focus;
        std::unique_ptr<CButtonGoneCommand> gone;
    };

    void RemoveButton(IButton* button);
    static void Unlisten(SEntry& entry);

    IButton* m_DefaultButton = nullptr;
    std::vector<SEntry> m_Entries;
};

} // namespace Orvex::GUI
