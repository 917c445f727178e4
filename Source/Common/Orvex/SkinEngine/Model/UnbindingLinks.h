#pragma once

#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"

#include <type_traits>

namespace Orvex::SkinEngine {

// The links a model file builds, able to let go of an end that leaves the
// model (`Unbind`, called by a `CRemovalWatch` with the removed entry's
// object), so that they never reach an object after it was destroyed.
// Thread: the model's. Real-time safe: no.

/// `removed` as the interface T, or null when it does not offer it.
template <class T>
T* GetEntryInterface(Runtime::IDynamicObject& removed)
{
    return static_cast<T*>(removed.GetInterface(DataModel::TInterfaceId<T>::Value));
}

/// A link with one source and one destination (`TBaseCaptureObjectLink`).
template <class TLink>
class TUnbindingLink : public TLink
{
public:
    using TLink::TLink;

    /// Clears each end that is `removed`.
    void Unbind(Runtime::IDynamicObject& removed)
    {
        using CSource = std::remove_pointer_t<decltype(this->GetSource())>;
        using CDestination = std::remove_pointer_t<decltype(this->GetDestination())>;
        if (this->GetSource() != nullptr && this->GetSource() == GetEntryInterface<CSource>(removed))
            this->SetSource(nullptr);
        if (this->GetDestination() != nullptr && this->GetDestination() == GetEntryInterface<CDestination>(removed))
            this->SetDestination(nullptr);
    }
};

/// A link with lists of sources and targets (`TMultipleCaptureObjectLink`).
/// Its derived state follows the whole list of sources, so an end that leaves
/// disconnects the link.
template <class TLink>
class TUnbindingMultiLink : public TLink
{
public:
    void Unbind(Runtime::IDynamicObject& removed)
    {
        using CSource = std::remove_const_t<std::remove_pointer_t<decltype(this->GetSources().front().source)>>;
        using CTarget = std::remove_pointer_t<decltype(this->GetTargets().front().object)>;
        const auto* source = GetEntryInterface<CSource>(removed);
        const auto* target = GetEntryInterface<CTarget>(removed);
        bool bound = false;
        for (const auto& item : this->GetSources())
            bound = bound || (source != nullptr && item.source == source);
        for (const auto& held : this->GetTargets())
            bound = bound || (target != nullptr && held.object == target);
        if (bound)
            this->Disconnect();
    }
};

/// A two-way parameter connection, which keeps its ends to itself: the
/// model file connects them through `SetParam1` and `SetParam2`.
class CUnbindingParamConnection : public DataModel::Objects::CCaptureParamConnection
{
public:
    using Param = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;

    CUnbindingParamConnection() : CCaptureParamConnection(nullptr, nullptr) {}

    void SetParam1(Param* param)
    {
        m_Param1 = param;
        SetFirst(param);
    }
    void SetParam2(Param* param)
    {
        m_Param2 = param;
        SetSecond(param);
    }

    void Unbind(Runtime::IDynamicObject& removed)
    {
        Param* param = GetEntryInterface<Param>(removed);
        if (param == nullptr)
            return;
        if (m_Param1 == param)
            SetParam1(nullptr);
        if (m_Param2 == param)
            SetParam2(nullptr);
    }

private:
    Param* m_Param1 = nullptr;
    Param* m_Param2 = nullptr;
};

} // namespace Orvex::SkinEngine
