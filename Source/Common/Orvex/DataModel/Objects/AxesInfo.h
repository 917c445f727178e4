#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/TextCopy.h"

#include <array>

namespace Orvex::DataModel::Objects {

/// The part that curve and surface descriptions share: `Count` axis
/// descriptions, a name and a comment (copies; null stays null), and one
/// provider that announces a change of any of them, so a viewer listens to one
/// provider only. `Interface` is the description interface implemented.
/// Thread: one at a time. Real-time safe: getters yes; setters no (allocate).
/// Ownership: the axes and texts returned stay the description's.
template <class Interface, int Count>
class TAxesInfo : public virtual Interface
{
public:
    using Axes = std::array<const IConstParamInfo*, Count>;

    TAxesInfo& operator=(const TAxesInfo&) = delete;
    ~TAxesInfo() override { IgnoreAxes(); }

    const char* GetName() const override { return m_Name.Get(); }
    const char* GetComment() const override { return m_Comment.Get(); }
    Core::IEventProvider& GetInfoChangedEventProvider() override { return m_InfoChanged; }

    /// Copy the text (null stays null); notify on every call.
    void SetName(const char* name)
    {
        m_Name.Set(name);
        m_InfoChanged.Notify();
    }
    void SetComment(const char* comment)
    {
        m_Comment.Set(comment);
        m_InfoChanged.Notify();
    }

protected:
    /// Continuous axes from 0 to 0 with empty texts. Notifies nobody.
    TAxesInfo(const char* name, const char* comment) : m_Name(name), m_Comment(comment) { ListenToAxes(); }

    /// Axes copied from `axes`, none of their listeners taken. Notifies nobody.
    TAxesInfo(const char* name, const char* comment, const Axes& axes) : m_Name(name), m_Comment(comment)
    {
        for (int index = 0; index < Count; ++index)
            m_Axes[index].Copy(*axes[index]);
        ListenToAxes();
    }

    TAxesInfo(const TAxesInfo& other) : TAxesInfo(other.GetName(), other.GetComment(), other.GetAxes()) {}

    CParamInfo& Axis(int index) { return m_Axes[index]; }
    const CParamInfo& Axis(int index) const { return m_Axes[index]; }

    /// Takes the axes and texts given (which may be this description's own)
    /// without announcing it: each axis notifies its own listeners only, and the
    /// caller announces the whole copy once.
    void CopyAxesAndTexts(const Axes& axes, const char* name, const char* comment)
    {
        IgnoreAxes();
        for (int index = 0; index < Count; ++index)
            m_Axes[index].Copy(*axes[index]);
        m_Comment.Set(comment);
        m_Name.Set(name);
        ListenToAxes();
    }

    void NotifyInfoChanged() { m_InfoChanged.Notify(); }

    /// Runs after any axis changed; announces it as a change of the description.
    virtual void OnAxisInfoChanged() { NotifyInfoChanged(); }

private:
    Axes GetAxes() const
    {
        Axes axes{};
        for (int index = 0; index < Count; ++index)
            axes[index] = &m_Axes[index];
        return axes;
    }

    void ListenToAxes()
    {
        for (CParamInfo& axis : m_Axes)
            axis.GetInfoChangedEventProvider().AddListener(m_AxisListener);
    }

    void IgnoreAxes()
    {
        for (CParamInfo& axis : m_Axes)
            axis.GetInfoChangedEventProvider().RemoveListener(&m_AxisListener);
    }

    CParamInfo m_Axes[Count];
    CTextCopy m_Name;
    CTextCopy m_Comment;
    Core::CEventProvider m_InfoChanged;
    Core::TCommand<TAxesInfo> m_AxisListener{this, &TAxesInfo::OnAxisInfoChanged};
};

} // namespace Orvex::DataModel::Objects
