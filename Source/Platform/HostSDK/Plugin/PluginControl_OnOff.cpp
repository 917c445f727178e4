/*
 * Implements a two-position control whose default and parsed texts are reduced to the two end
 * values by `OnOffValue`, with anything above 0 meaning on. The value itself lives in the base
 * class, which the constructor sets to the default.
 */
#include "Platform/HostSDK/Plugin/PluginControl_OnOff.h"

#include "Platform/HostSDK/Plugin/SDKText.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

std::int32_t OnOffValue(bool on)
{
    return on ? kSDKControlOn : kSDKControlOff;
}

/// The number `text` starts with (0 for none), read in the "C" locale
/// whatever locale the host application has set: "0.5" is a half also where
/// the user writes "0,5".
double ReadLeadingNumber(const char* text)
{
    // Created once, at the first call, and kept for later ones; if that fails, the process locale
    // decides.
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return classic != static_cast<locale_t>(0) ? strtod_l(text, nullptr, classic) : std::strtod(text, nullptr);
}

} // namespace

CPluginControl_OnOff::CPluginControl_OnOff(std::uint32_t id, const char* names, bool defaultOn, bool automatable)
    : m_ID(id), m_Names(names != nullptr ? names : ""), m_Default(OnOffValue(defaultOn)), m_Automatable(automatable)
{
    SetValue(m_Default);
}

std::uint32_t CPluginControl_OnOff::GetID() const
{
    return m_ID;
}

std::int32_t CPluginControl_OnOff::GetDefaultValue() const
{
    return m_Default;
}

void CPluginControl_OnOff::SetDefaultValue(std::int32_t value)
{
    // Changes only the default; the value the control holds stays.
    m_Default = OnOffValue(value > 0);
}

std::int32_t CPluginControl_OnOff::GetNumSteps() const
{
    return 2;
}

std::int32_t CPluginControl_OnOff::TextToValue(const char* text) const
{
    if (text == nullptr)
        return kSDKControlOff;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    // `text[1]` is read only once `text[0]` has matched, so an empty text is not read past its
    // end. "Online" gives on, "Off" reads as number 0 and gives off, "0.5" gives on.
    const bool saysOn = std::tolower(static_cast<unsigned char>(text[0])) == 'o' &&
                        std::tolower(static_cast<unsigned char>(text[1])) == 'n';
    return OnOffValue(saysOn || ReadLeadingNumber(text) > 0.0);
}

void CPluginControl_OnOff::GetName(char* buffer, std::int32_t maxLength) const
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    std::istringstream names(m_Names);
    std::string name;
    std::string shortest;
    bool first = true;
    while (std::getline(names, name))
    {
        // Strictly less, to leave a byte for the NUL. With "Bypass\nByp" and `maxLength` 5, 6 < 5
        // fails and 3 < 5 picks "Byp".
        if (std::int32_t(name.size()) < maxLength)
        {
            CopySDKText(buffer, maxLength, name.c_str());
            return;
        }
        if (first || name.size() < shortest.size())
            shortest = name;
        first = false;
    }
    CopySDKText(buffer, maxLength, shortest.c_str());
}

bool CPluginControl_OnOff::IsContinuous() const
{
    return false;
}

void CPluginControl_OnOff::ValueToText(char* buffer, std::int32_t maxLength, std::int32_t value) const
{
    CopySDKText(buffer, maxLength, value > 0 ? "On" : "Off");
}

bool CPluginControl_OnOff::IsAutomatable() const
{
    return m_Automatable;
}
