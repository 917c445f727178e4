/*
 * Remembers the last value seen of each output control and turns readings of the host into lines
 * of text. The constructor picks the outputs and reads them once, so the first Poll reports only
 * what changed since then. Print writes the values Poll stored and does not ask the host again.
 */
#include "MeterPrinter.h"

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

CMeterPrinter::CMeterPrinter(const CHostInstance& host, const CControlTable& controls, std::FILE* stream)
    : m_Host(host)
    , m_Controls(controls)
    , m_Stream(stream)
{
    for (const SControlInfo& control : controls.GetControls())
        if (control.isOutput)
        {
            m_Outputs.push_back(&control);
            m_Values.push_back(host.GetControlValue(control.index));
        }
}

bool CMeterPrinter::Poll()
{
    bool changed = false;
    for (std::size_t output = 0; output < m_Outputs.size(); ++output)
    {
        const std::int32_t value = m_Host.GetControlValue(m_Outputs[output]->index);
        // Compared before the store below overwrites the old value. The loop goes on after a
        // change, so that no later output keeps a stale value.
        changed = changed || value != m_Values[output];
        m_Values[output] = value;
    }
    return changed;
}

void CMeterPrinter::Print(double seconds)
{
    std::fprintf(m_Stream, "meters at %.3f s:", seconds);
    for (std::size_t output = 0; output < m_Outputs.size(); ++output)
        std::fprintf(m_Stream, "%s %s %s", output == 0 ? "" : " |", m_Outputs[output]->name.c_str(),
                     m_Controls.GetValueText(m_Outputs[output]->index, m_Values[output]).c_str());
    std::fputc('\n', m_Stream);
}

} // namespace ZQHost
