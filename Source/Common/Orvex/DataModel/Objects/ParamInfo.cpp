#include "Orvex/DataModel/Objects/ParamInfo.h"

#include "Orvex/DataModel/ReplaceField.h"

namespace Orvex::DataModel::Objects {

namespace {

using ValueToTextOwnership = Core::TOwnership<IParamValueToText>;

/// The converters of descriptions made without one of their own. They are
/// shared by every such description and never change (a converter has no
/// setter behind IParamValueToText, and its text is made by a const call), so
/// making or copying such a description allocates no converter: hundreds of
/// descriptions are made with every instance.
IParamValueToText* SharedDefaultValueToText(int type)
{
    static CParamValueToText wholeConverter("%.0f", false, "{value}");
    static CParamValueToText fractionalConverter("%.2f", false, "{value}");
    static IParamValueToText* const whole = &wholeConverter;
    static IParamValueToText* const fractional = &fractionalConverter;
    const bool isWhole =
        type == IConstParamInfo::OnOff || type == IConstParamInfo::Integer || type == IConstParamInfo::Trigger;
    return isWhole ? whole : fractional;
}

bool IsSharedDefault(const IParamValueToText* converter)
{
    return converter == SharedDefaultValueToText(IConstParamInfo::OnOff) ||
           converter == SharedDefaultValueToText(IConstParamInfo::Continuous);
}

/// Owned unless it is a shared default (or null).
int OwnershipOfCopy(const IParamValueToText* converter)
{
    return converter == nullptr || IsSharedDefault(converter) ? ValueToTextOwnership::Borrowed
                                                              : ValueToTextOwnership::Owned;
}

} // namespace

CParamInfo::CParamInfo(int type, float min, float max, float defaultValue, const char* name, const char* unit,
                       const char* comment, IParamValueToText* converter, bool owned)
    : m_Type(type), m_Name(name), m_Unit(unit), m_Comment(comment), m_Min(min), m_Max(max), m_Default(defaultValue),
      m_ValueToText(converter != nullptr ? converter : SharedDefaultValueToText(type),
                    converter != nullptr && owned ? ValueToTextOwnership::Owned : ValueToTextOwnership::Borrowed)
{
}

CParamInfo::CParamInfo() : CParamInfo(Continuous, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false)
{
}

CParamInfo::CParamInfo(const CParamInfo& other)
    : IConstObjectInfo(), IConstParamInfo(), IObjectInfo(), IParamInfo(), m_Type(other.m_Type), m_Name(other.m_Name),
      m_Unit(other.m_Unit), m_Comment(other.m_Comment), m_Min(other.m_Min), m_Max(other.m_Max),
      m_Default(other.m_Default), m_ValueToText(nullptr, ValueToTextOwnership::Borrowed)
{
    HoldCopyOfValueToText(other);
}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : m_Type(other.GetType()), m_Name(other.GetName()), m_Unit(other.GetUnit()), m_Comment(other.GetComment()),
      m_Min(other.GetMin()), m_Max(other.GetMax()), m_Default(other.GetDefault()),
      m_ValueToText(nullptr, ValueToTextOwnership::Borrowed)
{
    HoldCopyOfValueToText(other);
}

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
    Copy(other);
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
    Copy(other);
    return *this;
}

CParamInfo::~CParamInfo() = default;

void CParamInfo::SetName(const char* name)
{
    m_Name.Set(name);
    NotifyInfoChanged();
}

void CParamInfo::SetComment(const char* comment)
{
    m_Comment.Set(comment);
    NotifyInfoChanged();
}

void CParamInfo::SetType(int type)
{
    if (ReplaceField(m_Type, type))
        NotifyInfoChanged();
}

void CParamInfo::SetUnit(const char* unit)
{
    m_Unit.Set(unit);
    NotifyInfoChanged();
}

void CParamInfo::SetMin(float min)
{
    if (ReplaceField(m_Min, min))
        NotifyInfoChanged();
}

void CParamInfo::SetDefault(float value)
{
    if (ReplaceField(m_Default, value))
        NotifyInfoChanged();
}

void CParamInfo::SetMax(float max)
{
    if (ReplaceField(m_Max, max))
        NotifyInfoChanged();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, bool owned)
{
    // Reset keeps the converter when it is the one already held.
    m_ValueToText.Reset(converter, owned && !IsSharedDefault(converter) ? ValueToTextOwnership::Owned
                                                                        : ValueToTextOwnership::Borrowed);
    NotifyInfoChanged();
}

void CParamInfo::HoldCopyOfValueToText(const IConstParamInfo& other)
{
    IParamValueToText* converter = other.GetValueToText();
    if (converter != nullptr && !IsSharedDefault(converter))
        converter = converter->Clone();
    // The copy is made before the held converter, which may be its source,
    // is destroyed.
    m_ValueToText.Reset(converter, OwnershipOfCopy(converter));
}

void CParamInfo::Copy(const IConstParamInfo& other)
{
    m_Comment.Set(other.GetComment());
    m_Default = other.GetDefault();
    m_Max = other.GetMax();
    m_Min = other.GetMin();
    m_Name.Set(other.GetName());
    m_Type = other.GetType();
    m_Unit.Set(other.GetUnit());
    HoldCopyOfValueToText(other);
    NotifyInfoChanged();
}

} // namespace Orvex::DataModel::Objects
