/*
 * Reads the controls of a plug-in instance into a list once, then answers look-ups by index or
 * name from that list. Conversions between values and text still go to the instance on each call,
 * so it has to stay alive as long as the table is used.
 */
#include "ControlTable.h"

#include "OptionValues.h"

#include <cctype>

namespace ZQHost {

namespace {

/// Room for any name or value text the host asks for.
constexpr std::int32_t TextRoom = 256;

constexpr char OutputPrefix[] = "OUT:";

} // namespace

CControlTable::CControlTable(IEffectInstance& instance)
    : m_Instance(instance)
{
    const std::int32_t count = instance.GetControlCount();
    for (std::int32_t index = 1; index <= count; ++index)
    {
        SControlInfo control;
        // Each index gets an entry, even when its name cannot be read and stays empty: Get relies
        // on control `index` standing at position `index - 1`.
        control.index = index;
        instance.GetControlID(index, &control.id);
        char name[TextRoom] = {};
        if (instance.GetControlName(index, name, TextRoom) == kSDKNoError)
            control.name = name;
        // The array's size of 5 counts the closing null, so 4 characters are compared; a shorter
        // name does not match.
        control.isOutput = control.name.compare(0, sizeof OutputPrefix - 1, OutputPrefix) == 0;
        instance.GetControlNumSteps(index, &control.steps);
        instance.GetControlDefaultValue(index, &control.defaultValue);
        m_Controls.push_back(control);
    }
}

const SControlInfo* CControlTable::Get(std::int32_t index) const
{
    // The test for less than 1 comes first, so that the cast never sees a negative number.
    if (index < 1 || static_cast<std::size_t>(index) > m_Controls.size())
        return nullptr;
    return &m_Controls[static_cast<std::size_t>(index - 1)];
}

const SControlInfo* CControlTable::Find(const std::string& name) const
{
    // The match is case-sensitive, and the first of several equal names wins.
    for (const SControlInfo& control : m_Controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::string CControlTable::GetValueText(std::int32_t index, std::int32_t value) const
{
    char text[TextRoom] = {};
    if (m_Instance.GetControlValueText(index, value, text, TextRoom) != kSDKNoError)
        return "?";
    return text;
}

bool CControlTable::TextToValue(const SControlInfo& control, const std::string& text, std::int32_t& value,
                                std::string& error) const
{
    if (control.isOutput)
    {
        error = "\"" + control.name + "\" is an output of the plug-in and cannot be set";
        return false;
    }
    // The parsed number is only a check and is then dropped; the control's own conversion below
    // works from the text.
    double number = 0.0;
    if (!ParseNumber(text.c_str(), number))
    {
        error = "value \"" + text + "\" for \"" + control.name + "\" is not a number (from " +
                GetValueText(control.index, kSDKControlMinimum) + " to " +
                GetValueText(control.index, kSDKControlMaximum) + ", without unit)";
        return false;
    }
    if (m_Instance.ControlTextToValue(control.index, text.c_str(), &value) != kSDKNoError)
    {
        error = "\"" + control.name + "\" does not take the value \"" + text + "\"";
        return false;
    }
    return true;
}

std::string FormatFourCC(std::uint32_t code)
{
    std::string text = "'";
    // Takes the highest byte first: 0x766B3032 gives 'vk02', while 1 starts with a zero byte and
    // comes back as "1".
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        // std::isprint needs a value in the range of unsigned char; a negative char would be
        // undefined behaviour.
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (!std::isprint(c))
            return std::to_string(code);
        text += static_cast<char>(c);
    }
    return text + "'";
}

} // namespace ZQHost
