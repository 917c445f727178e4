#pragma once

/// What a drop-down list tells the class built on it: the three calls come in
/// this order for every item the user chooses.
/// Thread: the GUI thread. Real-time safe: no.
class IDropDownListEventsHandler
{
public:
    virtual void OnSelectionStart() = 0;
    /// `index` counts the items from 0 in the order they were added.
    virtual void OnItemSelected(int index) = 0;
    virtual void OnSelectionEnd() = 0;
    virtual ~IDropDownListEventsHandler() = default;
};
