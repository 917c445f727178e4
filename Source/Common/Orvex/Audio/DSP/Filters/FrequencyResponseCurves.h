#pragma once

#include "Orvex/DataModel/Objects/CurveInfo.h"

/// The descriptions of the frequency-response curves that filters publish for
/// the editor. Every curve runs over "Frequency" (Hz, 20 to 22000, default 20);
/// filters copy them into their own output curve tables.
/// Thread: any. Real-time safe: no (allocate).
namespace Orvex::Audio::DSP::Filters::FrequencyResponseCurves {

/// "Frequency Response (Gain)": the linear gain, from 0.01 to 100 (−40 to
/// 40 dB), default 1, shown in "dB".
DataModel::Objects::CCurveInfo MakeGainInfo();
/// "Frequency Response (Gain dB)": the gain in decibels, −40 to 40, default 0.
DataModel::Objects::CCurveInfo MakeGainDbInfo();
/// "Frequency Response (Phase)": the phase lag in turns, 0 to 1, default 0.
DataModel::Objects::CCurveInfo MakePhaseInfo();

} // namespace Orvex::Audio::DSP::Filters::FrequencyResponseCurves
