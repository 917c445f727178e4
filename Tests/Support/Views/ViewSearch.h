#pragma once

#include "Platform/Controls/AsInstance.h"
#include "Platform/Views/View.h"

namespace Platform::Controls {
class CButton;
}

// Finding the views a test acts on in a window's tree, as a person finds them
// by looking.
namespace Platform::Testing {

/// The first view of the class T stands for in the tree of `view`, the view
/// first (depth first); null when none is.
/// Thread: the GUI thread. Ownership: the tree keeps the view.
template <class T>
T* FindView(Views::CView* view)
{
    if (T* found = Controls::AsInstance<T>(view))
        return found;
    for (Views::CView* subview : view->GetSubviews())
        if (T* found = FindView<T>(subview))
            return found;
    return nullptr;
}

/// The first button titled `title` in the tree of `view`; null when none is.
/// Thread: the GUI thread. Ownership: the tree keeps the button.
Controls::CButton* FindButton(Views::CView* view, const char* title);

} // namespace Platform::Testing
