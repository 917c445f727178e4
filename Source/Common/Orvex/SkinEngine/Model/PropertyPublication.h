#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinEngine/Model/PropertyParamInfo.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Orvex::SkinEngine {

/// The largest value a published count or pixel range offers: the largest
/// int, which the int setters of the wrappers saturate to.
constexpr float MaxIntProperty = static_cast<float>(std::numeric_limits<int>::max());

/// How a property is described: a fixed display name, or the identifier when
/// `name` is null; the default is the object's value unless `zeroDefault`.
struct SProperty
{
    const char* name;
    int type;
    float min;
    float max;
    EPropertyTexts texts;
    const char* valueTexts;
    bool zeroDefault;
};

/// A state the widget reports (mouse over, focus): off until it says so.
constexpr SProperty WidgetState()
{
    return {nullptr, 0, 0.0f, 1.0f, EPropertyTexts::Default, nullptr, true};
}

constexpr SProperty OnOff(const char* name, const char* texts)
{
    return {name, 0, 0.0f, 1.0f, EPropertyTexts::Enumerated, texts, false};
}

constexpr SProperty Choice(const char* name, const char* texts)
{
    return {name, 1, 0.0f, 2.0f, EPropertyTexts::Enumerated, texts, false};
}

constexpr SProperty Range(const char* name, int type, float min, float max, EPropertyTexts texts)
{
    return {name, type, min, max, texts, nullptr, false};
}

/// Publishes "<id>.<suffix>" as a wrapper built from `arguments`, when the
/// element has an identifier and the skin uses that property; true otherwise.
/// `ReadOnly` registers a writable wrapper as a read-only parameter.
/// Thread: the parsing thread. Real-time safe: no. Ownership: the skin model
/// takes the wrapper.
template <class TWrapper, bool ReadOnly = false, class... TArguments>
bool Publish(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes,
             const std::string& suffix, const SProperty& property, TArguments&&... arguments)
{
    Core::CCharString id;
    std::uint32_t usage = 0;
    if (!factory.GetPropertyName(attributes, suffix.c_str(), id, usage))
        return true;
    auto* wrapper = new TWrapper(std::forward<TArguments>(arguments)...);
    const float value = property.zeroDefault ? 0.0f : wrapper->GetValue();
    return factory.AddPropertyParam(id.GetString(), usage, wrapper,
                                    MakePropertyInfo(property.name != nullptr ? property.name : id.GetString(),
                                                     property.type, property.min, property.max, value, nullptr,
                                                     property.texts, property.valueTexts),
                                    ReadOnly);
}

} // namespace Orvex::SkinEngine
