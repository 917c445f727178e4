/*
 * Collects what makes up a loaded skin's GUI and takes it apart again in a fixed order. The Add
 * methods file each object in its own list, or hand commands to the bindings, and TearDown later
 * empties those lists. Capture events of the recorded controls meet in one shared count, which
 * turns them into a single capture and release event for the whole skin.
 */
#include "Orvex/SkinEngine/UI/GUISkinData.h"

#include "Orvex/GUI/Core/ChildCreate.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Layout/LayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/UI/SkinWidgetOpenList.h"

#include <algorithm>

namespace Orvex::SkinEngine {

CGUISkinData::CGUISkinData(System::ITimerProvider* timers, System::IThreadInvoker* invoker, Core::IMessageLog* log)
    : m_Model(timers, invoker, log)
{
}

CGUISkinData::~CGUISkinData()
{
    TearDown();
}

void CGUISkinData::AddFontFile(const char* path)
{
    m_FontFiles.emplace_back(path);
}

void CGUISkinData::AddNativeWidget(GUI::IChildCreate* widget)
{
    m_NativeWidgets.emplace_back(widget);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    m_LightWidgets.emplace_back(widget);
}

void CGUISkinData::AddRootCell(Layout::ILayoutCell* cell)
{
    m_RootCells.emplace_back(cell);
}

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row)
{
    // Rows stay raw pointers: TearDown ends each through its own Remove, not through delete.
    m_TableRows.push_back(row);
}

void CGUISkinData::AddResetCommand(Core::ICommand* command)
{
    m_Bindings.Add(std::unique_ptr<Core::ICommand>(command));
}

void CGUISkinData::AddBinding(ISkinDynamicObjectsDictionary& dictionary, const char* id,
                              Core::TIReturnCommand<bool>* bind, Core::ICommand* reset)
{
    m_Bindings.Add(dictionary, id, std::unique_ptr<Core::TIReturnCommand<bool>>(bind),
                   std::unique_ptr<Core::ICommand>(reset));
}

void CGUISkinData::AddCapture(Core::IConstCapture* capture)
{
    capture->GetCaptureEventProvider().AddListener(m_CaptureListener);
    capture->GetReleaseEventProvider().AddListener(m_ReleaseListener);
    m_Captures.push_back(capture);
}

void CGUISkinData::RemoveCapture(Core::IConstCapture* capture)
{
    const auto found = std::find(m_Captures.begin(), m_Captures.end(), capture);
    // A capture that was never added, or that TearDown already dropped, is left untouched.
    if (found == m_Captures.end())
        return;
    capture->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
    capture->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    m_Captures.erase(found);
}

void CGUISkinData::OnCaptured()
{
    // Only the step from 0 to 1 notifies: with two controls held, the second raises the count to 2
    // silently.
    if (++m_CaptureCount == 1)
        m_CaptureEvent.Notify();
}

void CGUISkinData::OnReleased()
{
    // The count drops before the event, so listeners already see IsCaptured as false; a release at
    // 0 is ignored and the count never goes negative.
    if (m_CaptureCount > 0 && --m_CaptureCount == 0)
        m_ReleaseEvent.Notify();
}

void CGUISkinData::Disconnect()
{
    m_Model.Clear();
    // Every root cell stops updating itself before the first one is detached.
    for (const auto& cell : m_RootCells)
        cell->SetAutoUpdate(false);
    for (const auto& cell : m_RootCells)
        cell->DetachFromParent();
    for (const auto& widget : m_LightWidgets)
        widget->SetParent(nullptr, false);
    m_Bindings.Release();
}

void CGUISkinData::TearDown()
{
    // Listeners go first, so nothing the later steps release can reach OnCaptured or OnReleased.
    for (Core::IConstCapture* capture : m_Captures)
    {
        capture->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
        capture->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    }
    m_Captures.clear();
    // Set without notifying: a skin torn down mid-edit sends no release event.
    m_CaptureCount = 0;
    Disconnect();
    m_Model.Reset();
    m_RootCells.clear();
    for (Layout::ITableLayoutRow* row : m_TableRows)
        row->Remove();
    m_TableRows.clear();
    m_NativeWidgets.clear();
    m_LightWidgets.clear();
    // All at once: fontconfig forgets application fonts only all together,
    // and each forgetting reads every file still registered again.
    Graphics::CFontManager::UnloadFontFiles(m_FontFiles);
    // Emptied like the other lists, so the destructor's TearDown after an explicit one finds
    // nothing left to release.
    m_FontFiles.clear();
}

void CGUISkinData::CancelPendingOpens(ISkinWidgetOpenList& openList)
{
    // Works from the recorded widgets, so it has to run before TearDown empties the list.
    for (const auto& widget : m_NativeWidgets)
        openList.RemoveOpenCommand(widget.get());
}

} // namespace Orvex::SkinEngine
