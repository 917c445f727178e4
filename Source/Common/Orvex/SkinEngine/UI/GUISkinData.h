#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/WidgetBindings.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

class ISkinWidgetOpenList;

/// The data of the skin a window shows: its model, and the widgets, cells,
/// rows, fonts and reset commands the builder handed over, released in a fixed
/// order when the skin goes (`TearDown`).
/// Thread: the GUI thread of the window. Real-time safe: no.
/// Ownership: everything handed over; captures are borrowed and must be
/// removed or outlive the skin data.
class CGUISkinData : public virtual ISkinUI
{
public:
    /// The model runs its timers on `timers` and posts toward the GUI through
    /// `invoker`; all three must outlive the skin data.
    CGUISkinData(System::ITimerProvider* timers, System::IThreadInvoker* invoker, Core::IMessageLog* log);
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;
    /// TearDown.
    ~CGUISkinData() override;

    // IConstCapture: captured while at least one recorded control is.
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvent; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvent; }
    bool IsCaptured() const override { return m_CaptureCount > 0; }

    void AddFontFile(const char* path) override;
    void AddNativeWidget(GUI::IChildCreate* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddRootCell(Layout::ILayoutCell* cell) override;
    void AddTableRow(Layout::ITableLayoutRow* row) override;
    void AddResetCommand(Core::ICommand* command) override;
    void AddBinding(ISkinDynamicObjectsDictionary& dictionary, const char* id, Core::TIReturnCommand<bool>* bind,
                    Core::ICommand* reset) override;
    void AddCapture(Core::IConstCapture* capture) override;
    void RemoveCapture(Core::IConstCapture* capture) override;
    int GetRefreshPriority() const override { return m_RefreshPriority; }
    void SetRefreshPriority(int priority) override { m_RefreshPriority = priority; }
    CSkinModel& GetModel() override { return m_Model; }
    const CSkinModel& GetModel() const { return m_Model; }

    /// Clears the model, detaches the root cells and light widgets from their
    /// parents and binds the bound widgets back to the placeholders (those
    /// whose object left the model did so already).
    void Disconnect() override;
    /// Releases the skin: captures, Disconnect, the model's objects, root
    /// cells, table rows, native widgets, light widgets, font files.
    void TearDown();
    /// Drops, unrun, the queued creation of every recorded native widget.
    void CancelPendingOpens(ISkinWidgetOpenList& openList);

private:
    void OnCaptured();
    void OnReleased();

    CSkinModel m_Model;
    int m_RefreshPriority = 0;
    std::vector<std::unique_ptr<GUI::IChildCreate>> m_NativeWidgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_LightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_RootCells;
    std::vector<Layout::ITableLayoutRow*> m_TableRows;
    std::vector<std::string> m_FontFiles;
    std::vector<Core::IConstCapture*> m_Captures;
    CWidgetBindings m_Bindings;
    int m_CaptureCount = 0;
    Core::CEventProvider m_CaptureEvent;
    Core::CEventProvider m_ReleaseEvent;
    Core::TCommand<CGUISkinData> m_CaptureListener{this, &CGUISkinData::OnCaptured};
    Core::TCommand<CGUISkinData> m_ReleaseListener{this, &CGUISkinData::OnReleased};
};

} // namespace Orvex::SkinEngine
