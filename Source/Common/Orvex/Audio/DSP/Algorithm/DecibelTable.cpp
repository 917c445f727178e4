/*
 * Builds one shared decibel lookup table on first use.
 */
#include "Orvex/Audio/DSP/Algorithm/DecibelTable.h"

#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Audio::DSP::Algorithm {

const CDecibelTable& GetDecibelTable()
{
    // Concurrent first callers wait here until a single construction finishes; later calls skip
    // it.
    static const CDecibelTable table(2048, &Math::FunctionsLibrary::TodB, Math::FunctionsLibrary::FromdB(-60.0f),
                                     Math::FunctionsLibrary::FromdB(0.0f));
    return table;
}

} // namespace Orvex::Audio::DSP::Algorithm
