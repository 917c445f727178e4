/*
 * Tracks registered buttons and passes the default role between them. Registering a button
 * attaches a focus command, which leads back to SetDefaultButton, and a destroy command, which
 * leads to RemoveButton. Each entry owns its two commands, so they are taken off the button's
 * providers before the entry goes.
 */
#include "Orvex/GUI/Core/DefaultButtonManager.h"

#include "Orvex/GUI/Core/Button.h"

#include <algorithm>

namespace Orvex::GUI {

CDefaultButtonManager::~CDefaultButtonManager()
{
    // Buttons may outlive the manager, and their providers would otherwise keep pointers to
    // commands freed with the entries.
    for (SEntry& entry : m_Entries)
        Unlisten(entry);
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button == nullptr)
    {
        m_DefaultButton = nullptr;
        return;
    }
    AddButton(button);
    if (m_DefaultButton != nullptr)
        m_DefaultButton->SetDefault(false);
    button->SetDefault(true);
    m_DefaultButton = button;
}

void CDefaultButtonManager::AddButton(IButton* button)
{
    // A second registration would add a second pair of listeners, and SetDefaultButton registers
    // its button on every call.
    if (button == nullptr || std::any_of(m_Entries.begin(), m_Entries.end(),
                                         [button](const SEntry& entry) { return entry.button == button; }))
        return;
    SEntry entry{button, std::make_unique<CButtonFocusCommand>(*this, *button),
                 std::make_unique<CButtonGoneCommand>(*this, *button)};
    button->GetFocusEventProvider().AddListener(entry.focus.get());
    button->GetDestroyEventProvider().AddListener(entry.gone.get());
    m_Entries.push_back(std::move(entry));
}

void CDefaultButtonManager::RemoveButton(IButton* button)
{
    // The pointer is cleared without calling SetDefault, since the button is already being
    // destroyed.
    if (m_DefaultButton == button)
        m_DefaultButton = nullptr;
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [button](const SEntry& entry) { return entry.button == button; });
    if (found == m_Entries.end())
        return;
    // The gone command is running: it is freed once the entry goes, after the
    // provider let go of it.
    Unlisten(*found);
    m_Entries.erase(found);
}

void CDefaultButtonManager::Unlisten(SEntry& entry)
{
    entry.button->GetFocusEventProvider().RemoveListener(entry.focus.get());
    entry.button->GetDestroyEventProvider().RemoveListener(entry.gone.get());
}

} // namespace Orvex::GUI
