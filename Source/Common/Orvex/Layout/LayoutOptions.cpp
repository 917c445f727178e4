/*
 * Stores a child's layout options and fires the changed event when a setter brings a different
 * value. The alignment setters compare for themselves, while fractions, weight and explicit
 * positions go through two shared helpers. The value is stored before the event fires, so a
 * listener reads the new one.
 */
#include "Orvex/Layout/LayoutOptions.h"

namespace Orvex::Layout {

// The changed event is left out of this list and starts fresh, so listeners of `other` hear
// nothing from the copy. The position flags are copied, so an explicit 0 stays explicit.
CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
    : m_HAlign(other.m_HAlign), m_VAlign(other.m_VAlign), m_HPosition(other.m_HPosition),
      m_VPosition(other.m_VPosition), m_HasHPosition(other.m_HasHPosition), m_HasVPosition(other.m_HasVPosition),
      m_RelativeWidth(other.m_RelativeWidth), m_RelativeHeight(other.m_RelativeHeight), m_Flex(other.m_Flex)
{
}

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    if (align == m_VAlign)
        return;
    m_VAlign = align;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    if (align == m_HAlign)
        return;
    m_HAlign = align;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHPosition(int position)
{
    SetExplicitPosition(m_HPosition, m_HasHPosition, position);
}

void CLayoutOptions::SetVPosition(int position)
{
    SetExplicitPosition(m_VPosition, m_HasVPosition, position);
}

void CLayoutOptions::SetRelativeWidth(float fraction)
{
    SetFloat(m_RelativeWidth, fraction);
}

void CLayoutOptions::SetRelativeHeight(float fraction)
{
    SetFloat(m_RelativeHeight, fraction);
}

void CLayoutOptions::SetFlex(float weight)
{
    SetFloat(m_Flex, weight);
}

// A relative size going from -1 to -0.5 is stored and notified too, although both mean none.
void CLayoutOptions::SetFloat(float& stored, float value)
{
    // Neither smaller nor larger: equal, or a NaN on either side.
    if (!(value < stored || value > stored))
        return;
    stored = value;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetExplicitPosition(int& stored, bool& hasPosition, int value)
{
    // A fresh record takes even the position it already holds, so that an
    // explicit 0 switches the position on.
    if (hasPosition && value == stored)
        return;
    stored = value;
    hasPosition = true;
    m_ChangedEvent.Notify();
}

} // namespace Orvex::Layout
