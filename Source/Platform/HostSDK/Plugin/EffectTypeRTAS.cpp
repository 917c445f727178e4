/*
 * Holds the description of one effect type, filled in through the setters and read back through
 * the `IEffectType` getters. Setting the stem formats also records a feature code, so the feature
 * list shows that formats were given. `CreateInstance` makes an effect by calling the stored
 * factory, so the callback has to be set before an instance is asked for.
 */
#include "Platform/HostSDK/Plugin/EffectTypeRTAS.h"

#include "Platform/HostSDK/Plugin/EffectProcess.h"

#include <algorithm>

CEffectTypeRTAS::CEffectTypeRTAS(std::int32_t typeNumber, SDKFourCC productID, std::int32_t)
    : m_TypeNumber(typeNumber), m_ProductID(productID)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

void CEffectTypeRTAS::SetTypeNames(const char* names)
{
    m_Names = names != nullptr ? names : "";
}

void CEffectTypeRTAS::SetTypeAttribute(std::int32_t attribute)
{
    m_Attribute = attribute;
}

void CEffectTypeRTAS::AddFeature(std::int32_t code)
{
    if (!HasFeature(code))
        m_Features.push_back(code);
}

void CEffectTypeRTAS::SetStemFormats(std::int32_t input, std::int32_t output, std::int32_t)
{
    m_InputStemFormat = input;
    m_OutputStemFormat = output;
    AddFeature(kStemFormatsFeature);
}

void CEffectTypeRTAS::SetCreateProcessCallback(CreateEffectProcessCallback callback)
{
    m_CreateProcess = callback;
}

std::int32_t CEffectTypeRTAS::GetTypeNumber() const
{
    return m_TypeNumber;
}

SDKFourCC CEffectTypeRTAS::GetProductID() const
{
    return m_ProductID;
}

const char* CEffectTypeRTAS::GetTypeNames() const
{
    // Points into `m_Names`, so the pointer holds only until the next `SetTypeNames` or the type's
    // end.
    return m_Names.c_str();
}

std::int32_t CEffectTypeRTAS::GetTypeAttribute() const
{
    return m_Attribute;
}

std::int32_t CEffectTypeRTAS::GetInputStemFormat() const
{
    return m_InputStemFormat;
}

std::int32_t CEffectTypeRTAS::GetOutputStemFormat() const
{
    return m_OutputStemFormat;
}

std::int32_t CEffectTypeRTAS::GetFeatureCount() const
{
    return std::int32_t(m_Features.size());
}

std::int32_t CEffectTypeRTAS::GetFeature(std::int32_t index) const
{
    return index >= 0 && index < GetFeatureCount() ? m_Features[std::size_t(index)] : -1;
}

// The conversion from `CEffectProcess` to `IEffectInstance` needs the complete class, hence the
// include of EffectProcess.h.
IEffectInstance* CEffectTypeRTAS::CreateInstance()
{
    return m_CreateProcess != nullptr ? m_CreateProcess() : nullptr;
}

bool CEffectTypeRTAS::HasFeature(std::int32_t code) const
{
    return std::find(m_Features.begin(), m_Features.end(), code) != m_Features.end();
}
