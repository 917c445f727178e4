/*
 * Searches a view tree by recursion, testing each view before its subviews. A button with another
 * title does not end the search: its own subviews are still visited.
 */
#include "Support/Views/ViewSearch.h"

#include "Platform/Controls/Button.h"

#include <cstring>

namespace Platform::Testing {

Controls::CButton* FindButton(Views::CView* view, const char* title)
{
    if (Controls::CButton* button = Controls::AsInstance<Controls::CButton>(view))
        if (std::strcmp(button->GetTitle(), title) == 0)
            return button;
    for (Views::CView* subview : view->GetSubviews())
        if (Controls::CButton* button = FindButton(subview, title))
            return button;
    return nullptr;
}

} // namespace Platform::Testing
