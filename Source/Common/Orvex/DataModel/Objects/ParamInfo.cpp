#include "Orvex/DataModel/Objects/ParamInfo.h"

#include "Orvex/DataModel/ReplaceField.h"

namespace Orvex::DataModel::Objects {

namespace {

using ValueToTextOwnership = Core::TOwnership<IParamValueToText>;

IParamValueToText* MakeDefaultValueToText(int type)
{
    const bool whole =
        type == IConstParamInfo::OnOff || type == IConstParamInfo::Integer || type == IConstParamInfo::Trigger;
    return new CParamValueToText(whole ? "%.0f" : "%.2f", false, "{value}");
}

} // namespace

CParamInfo::CParamInfo(int type, float min, float max, float defaultValue, const char* name, const char* unit,
                       const char* comment, IParamValueToText* converter, bool owned)
    : m_Type(type), m_Name(name), m_Unit(unit), m_Comment(comment), m_Min(min), m_Max(max), m_Default(defaultValue),
      m_ValueToText(converter != nullptr ? converter : MakeDefaultValueToText(type),
                    converter == nullptr || owned ? ValueToTextOwnership::Owned : ValueToTextOwnership::Borrowed)
{
}

CParamInfo::CParamInfo() : CParamInfo(Continuous, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false)
{
}

CParamInfo::CParamInfo(const CParamInfo& other)
    : IConstObjectInfo(), IConstParamInfo(), IObjectInfo(), IParamInfo(), m_Type(other.m_Type), m_Name(other.m_Name),
      m_Unit(other.m_Unit), m_Comment(other.m_Comment), m_Min(other.m_Min), m_Max(other.m_Max),
      m_Default(other.m_Default), m_ValueToText(CloneValueToText(other), ValueToTextOwnership::Owned)
{
}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : m_Type(other.GetType()), m_Name(other.GetName()), m_Unit(other.GetUnit()), m_Comment(other.GetComment()),
      m_Min(other.GetMin()), m_Max(other.GetMax()), m_Default(other.GetDefault()),
      m_ValueToText(CloneValueToText(other), ValueToTextOwnership::Owned)
{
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
    m_ValueToText.Reset(converter, owned ? ValueToTextOwnership::Owned : ValueToTextOwnership::Borrowed);
    NotifyInfoChanged();
}

IParamValueToText* CParamInfo::CloneValueToText(const IConstParamInfo& other)
{
    const IParamValueToText* converter = other.GetValueToText();
    return converter != nullptr ? converter->Clone() : nullptr;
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
    // The clone is made before the held converter, which may be its source,
    // is destroyed.
    m_ValueToText.Reset(CloneValueToText(other), ValueToTextOwnership::Owned);
    NotifyInfoChanged();
}

} // namespace Orvex::DataModel::Objects
