#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Collection.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Support/DataModel/Tracked.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::Testing {

/// The usage of an object that the skin refers to, as models register it.
constexpr std::uint32_t Used = ISkinModelExposure::UsedObject;

/// A capture object of the kind of `Concrete` that can also stand for the
/// kind's wrappers and proxies (`Forms`): it counts the disconnections and
/// value updates the model asks of it, and tells when it is destroyed.
template <class Concrete, class... Forms>
class TFakeObject : public Tests::TTracked<Concrete>, public virtual Forms...
{
public:
    explicit TFakeObject(bool& destroyed) : Tests::TTracked<Concrete>(destroyed) {}

    void Disconnect() override { ++disconnects; }
    void UpdateValue() override { ++updates; }
    void SetRefreshTime(int ms) override { refreshTime = ms; }
    int GetRefreshTime() const override { return refreshTime; }

    int disconnects = 0;
    int updates = 0;
    int refreshTime = 0;
};

using CFakeParam = TFakeObject<DataModel::Objects::CCaptureParam, ParamWrapper, ParamTimerProxy>;
using CFakeCurve =
    TFakeObject<DataModel::Objects::CCaptureCurve, CurveProxy, ConstCurveWrapper, ConstCurveTimerProxy>;
using CFakeString =
    TFakeObject<DataModel::Objects::CCaptureString, StringWrapper, StringProxy, ConstStringTimerProxy>;
using CFakeSurface =
    TFakeObject<DataModel::Objects::CCaptureSurface, SurfaceProxy, ConstSurfaceWrapper, ConstSurfaceTimerProxy>;

/// A collection whose count is a plain number; each change notifies both
/// providers, as a skin collection does around its items.
class CFakeCollection : public virtual DataModel::ICollection
{
public:
    explicit CFakeCollection(int initial = 0) : count(initial) {}

    int GetCount() const override { return count; }
    void SetCount(int newCount) override
    {
        m_CountChange.Notify(newCount);
        count = newCount;
        ++sets;
        if (onSet)
            onSet();
        m_Change.Notify();
    }
    Core::TIArgEventProvider<int>& GetCountChangeProvider() override { return m_CountChange; }
    Core::IEventProvider& GetChangeProvider() override { return m_Change; }
    void Disconnect() override { ++disconnects; }

    int count;
    int sets = 0;
    int disconnects = 0;
    std::function<void()> onSet;

private:
    Core::TArgEventProvider<int> m_CountChange;
    Core::CEventProvider m_Change;
};

/// An object of type Base that writes its name into `order` when destroyed.
template <class Base>
class TOrdered : public Base
{
public:
    template <class... Arguments>
    TOrdered(std::vector<std::string>& order, std::string name, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), m_Order(order), m_Name(std::move(name))
    {
    }
    ~TOrdered() override { m_Order.push_back(m_Name); }

private:
    std::vector<std::string>& m_Order;
    std::string m_Name;
};

/// The interfaces a dictionary entry offers, one letter each in this order:
/// V value changed, p/P read-only/writable parameter, c/C curve, s/S surface,
/// t/T string, R refresh time, i parameter description, a action, l/L
/// read-only/writable collection.
inline std::string Offers(Runtime::IDynamicObject& entry)
{
    const std::pair<char, const char*> interfaces[] = {
        {'V', DataModel::TInterfaceId<Core::IValueChangedEventProvider>::Value},
        {'p', DataModel::TInterfaceId<DataModel::ConstParamObject>::Value},
        {'P', DataModel::TInterfaceId<DataModel::ParamObject>::Value},
        {'c', DataModel::TInterfaceId<DataModel::ConstCurveObject>::Value},
        {'C', DataModel::TInterfaceId<DataModel::CurveObject>::Value},
        {'s', DataModel::TInterfaceId<DataModel::ConstSurfaceObject>::Value},
        {'S', DataModel::TInterfaceId<DataModel::SurfaceObject>::Value},
        {'t', DataModel::TInterfaceId<DataModel::ConstStringObject>::Value},
        {'T', DataModel::TInterfaceId<DataModel::StringObject>::Value},
        {'R', DataModel::TInterfaceId<Core::IRefreshTime>::Value},
        {'i', DataModel::TInterfaceId<DataModel::Objects::IConstParamInfo>::Value},
        {'a', DataModel::TInterfaceId<DataModel::Objects::IConstAction>::Value},
        {'l', DataModel::TInterfaceId<DataModel::IConstCollection>::Value},
        {'L', DataModel::TInterfaceId<DataModel::ICollection>::Value}};
    std::string offered;
    for (const auto& [letter, id] : interfaces)
    {
        if (entry.GetInterface(id) != nullptr)
            offered += letter;
    }
    return offered;
}

} // namespace Orvex::SkinEngine::Testing
