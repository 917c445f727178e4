/*
 * Follows each output control through a rendering and prints its current value or a summary of the
 * whole. Poll is the only method that reads the host after construction; it updates the current
 * value, the extremes and the count of switchings on. Print and PrintSummary show just what Poll
 * has gathered, so a peak between two polls goes unseen.
 */
#include "Tools/zqhost/Process/MeterPrinter.h"

#include <algorithm>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

/// Width of the name column of the summary.
constexpr int SummaryNameWidth = 24;

} // namespace

CMeterPrinter::CMeterPrinter(const CHostInstance& host, const CControlTable& controls, std::FILE* stream)
    : m_Host(host), m_Controls(controls), m_Stream(stream)
{
    for (const SControlInfo& control : controls.GetControls())
        if (control.isOutput)
        {
            // The extremes start inverted: only values the rendering left count.
            m_Outputs.push_back(
                {&control, host.GetControlValue(control.index), kSDKControlMaximum, kSDKControlMinimum, 0});
        }
}

bool CMeterPrinter::Poll()
{
    bool changed = false;
    for (SOutput& output : m_Outputs)
    {
        const std::int32_t value = m_Host.GetControlValue(output.control->index);
        // The extremes are updated before the check for an unchanged value, so that a control that
        // never moves from its first value still gets a range.
        output.lowest = std::min(output.lowest, value);
        output.highest = std::max(output.highest, value);
        if (value == output.value)
            continue;
        changed = true;
        // A control of two steps counts as switched on at each rise. From off, the readings on,
        // on, off, on count 2; one already on at construction counts only after it has gone off.
        if (output.control->steps == 2 && value > output.value)
            ++output.timesOn;
        output.value = value;
    }
    return changed;
}

void CMeterPrinter::Print(double seconds)
{
    std::fprintf(m_Stream, "meters at %.3f s:", seconds);
    // The bar goes before each output but the first, so the line does not end in one.
    for (std::size_t index = 0; index < m_Outputs.size(); ++index)
        std::fprintf(m_Stream, "%s %s %s", index == 0 ? "" : " |", m_Outputs[index].control->name.c_str(),
                     m_Controls.GetValueText(m_Outputs[index].control->index, m_Outputs[index].value).c_str());
    std::fputc('\n', m_Stream);
}

void CMeterPrinter::PrintSummary()
{
    std::fprintf(m_Stream, "meters over the whole file:\n");
    for (const SOutput& output : m_Outputs)
    {
        const SControlInfo& control = *output.control;
        // Still inverted means that Poll has never read this output, so there is no range to
        // print.
        if (output.lowest > output.highest)
            continue;
        // The space belongs to the unit: without one, the text is followed directly by the comma
        // or the line end.
        const char* unit = control.unit.empty() ? "" : " ";
        if (control.steps == 2)
            std::fprintf(m_Stream, "  %-*s on %lld time%s\n", SummaryNameWidth, control.name.c_str(), output.timesOn,
                         output.timesOn == 1 ? "" : "s");
        else
            std::fprintf(m_Stream, "  %-*s highest %s%s%s, lowest %s%s%s\n", SummaryNameWidth, control.name.c_str(),
                         m_Controls.GetValueText(control.index, output.highest).c_str(), unit, control.unit.c_str(),
                         m_Controls.GetValueText(control.index, output.lowest).c_str(), unit, control.unit.c_str());
    }
}

} // namespace ZQHost
