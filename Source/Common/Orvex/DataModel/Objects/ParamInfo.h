#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Objects/TextCopy.h"

namespace Orvex::DataModel::Objects {

/// The description of a float parameter: its kind, range, default, unit and the
/// converter that turns its values into text.
///
/// Kinds (`GetType`), read by every viewer, control and host adapter:
/// 0 on/off, 1 integer (also enumerations), 2 continuous, 3 two-state trigger;
/// any other code counts as continuous.
/// Units: min, max and default are values of the parameter itself.
/// Ownership: texts and the converter returned stay the description's.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    enum EType : int
    {
        OnOff = 0,
        Integer = 1,
        Continuous = 2,
        Trigger = 3
    };

    virtual int GetType() const = 0;
    /// May be null.
    virtual const char* GetUnit() const = 0;
    /// The converter that formats values of this parameter.
    virtual IParamValueToText* GetValueToText() const = 0;
    virtual float GetMin() const = 0;
    virtual float GetDefault() const = 0;
    virtual float GetMax() const = 0;
};

/// A parameter description that can be changed. `SetName` and `SetComment` are
/// those of `IObjectInfo`.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    /// Notifies only when the code changes.
    virtual void SetType(int type) = 0;
    /// Copies the text (null stays null); notifies on every call.
    virtual void SetUnit(const char* unit) = 0;
    /// These three notify only when the value changes.
    virtual void SetMin(float min) = 0;
    virtual void SetDefault(float value) = 0;
    virtual void SetMax(float max) = 0;
    /// Destroys the converter held when it was owned, then holds `converter`
    /// (null too) with the flag `owned`; notifies on every call. A shared
    /// default converter is always borrowed.
    /// Ownership: with `owned` the description deletes the converter later.
    virtual void SetValueToText(IParamValueToText* converter, bool owned) = 0;
    /// Takes every field of `other` (a clone of its converter, owned) and
    /// notifies once, also when nothing changed.
    virtual void Copy(const IConstParamInfo& other) = 0;
};

/// The parameter description of the whole system: filters declare their
/// parameters as such values, skins build them, widgets and host adapters read
/// them. Texts are kept as copies, a null text as null. No order is enforced
/// between min, default and max.
/// Thread: one at a time. Real-time safe: getters yes; setters no (allocate).
class CParamInfo : public virtual IParamInfo
{
public:
    /// Without converter the description borrows one shared by every such
    /// description (made once per process, never changed): "%.0f" for the
    /// kinds 0, 1 and 3, "%.2f" otherwise, content "{value}", no suffix.
    CParamInfo(int type, float min, float max, float defaultValue, const char* name, const char* unit,
               const char* comment, IParamValueToText* converter, bool owned);
    /// A continuous parameter from 0 to 0 with empty texts, as collections
    /// create their new elements.
    CParamInfo();
    /// Copies every field and owns a clone of the other's converter (the
    /// shared default converter is borrowed as it is); takes no listener.
    CParamInfo(const CParamInfo& other);
    explicit CParamInfo(const IConstParamInfo& other);
    /// As `Copy`.
    CParamInfo& operator=(const CParamInfo& other);
    CParamInfo& operator=(const IConstParamInfo& other);
    ~CParamInfo() override;

    const char* GetName() const override { return m_Name.Get(); }
    const char* GetComment() const override { return m_Comment.Get(); }
    Core::IEventProvider& GetInfoChangedEventProvider() override { return m_InfoChanged; }
    int GetType() const override { return m_Type; }
    const char* GetUnit() const override { return m_Unit.Get(); }
    IParamValueToText* GetValueToText() const override { return m_ValueToText.Get(); }
    float GetMin() const override { return m_Min; }
    float GetDefault() const override { return m_Default; }
    float GetMax() const override { return m_Max; }

    void SetName(const char* name) override;
    void SetComment(const char* comment) override;
    void SetType(int type) override;
    void SetUnit(const char* unit) override;
    void SetMin(float min) override;
    void SetDefault(float value) override;
    void SetMax(float max) override;
    void SetValueToText(IParamValueToText* converter, bool owned) override;
    /// `other` may be this description: every new field is copied before the
    /// old one is released.
    void Copy(const IConstParamInfo& other) override;

private:
    /// Holds a copy of `other`'s converter; the shared default converter is
    /// held as it is.
    void HoldCopyOfValueToText(const IConstParamInfo& other);
    void NotifyInfoChanged() { m_InfoChanged.Notify(); }

    int m_Type;
    CTextCopy m_Name;
    CTextCopy m_Unit;
    CTextCopy m_Comment;
    float m_Min;
    float m_Max;
    float m_Default;
    Core::TOwnership<IParamValueToText> m_ValueToText;
    Core::CEventProvider m_InfoChanged;
};

} // namespace Orvex::DataModel::Objects
