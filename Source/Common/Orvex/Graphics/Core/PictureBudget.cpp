/*
 * Subtracts a picture's bytes from a falling remainder the first time its key is charged, and
 * queues refusals until TakeRefusals hands them over and leaves the queue empty.
 */
#include "Orvex/Graphics/Core/PictureBudget.h"

#include <utility>

namespace Orvex::Graphics {

CPictureBudget::CPictureBudget(std::size_t bytes) : m_Remaining(bytes)
{
}

bool CPictureBudget::Charge(const Core::CCharString& key, std::size_t bytes, const char* path)
{
    if (IsCharged(key))
        return true;
    // Comparing before subtracting keeps the unsigned remainder from wrapping; a picture of
    // exactly the bytes left is accepted and leaves 0.
    if (bytes > m_Remaining)
    {
        NoteRefusal(path, ERefusal::OverBudget);
        return false;
    }
    m_Remaining -= bytes;
    m_Charged.insert(key);
    return true;
}

void CPictureBudget::NoteRefusal(const char* path, ERefusal cause)
{
    const Core::CCharString name(path != nullptr ? path : "");
    if (cause == ERefusal::OverBudget)
    {
        if (m_OverBudgetNoted)
            return;
        m_OverBudgetNoted = true;
    }
    else if (!m_RefusedPaths.insert(name).second)
    {
        return;
    }
    m_Refusals.push_back({name, cause});
}

std::vector<CPictureBudget::SRefusal> CPictureBudget::TakeRefusals()
{
    return std::exchange(m_Refusals, {});
}

} // namespace Orvex::Graphics
