/*
 * Sizes the three settings lists, with output mappings and automation records sharing one count.
 */
#include "Orvex/Audio/Plugin/Core/MIDIController.h"

namespace Orvex::Audio::Plugin {

CMIDIController::CMIDIController(int inputCount, int outputCount)
    : m_InputSettings(inputCount), m_OutputSettings(outputCount), m_AutomationSettings(outputCount)
{
}

} // namespace Orvex::Audio::Plugin
