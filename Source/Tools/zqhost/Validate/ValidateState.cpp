/*
 * Checks that a plug-in's saved state survives a round trip. An instance is brought into a state,
 * by random controls or by a preset, and saved; RestoreIntoFresh loads those chunks into a new
 * instance, saves again and compares byte by byte. Differences are gathered and the check goes on,
 * while failing to create an instance ends the check at once. The resulting text goes to the
 * report, where an empty one counts as a pass.
 */
#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/InstanceState.h"

#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

using ChunkList = std::vector<std::vector<unsigned char>>;

/// Made at a common rate; the state does not depend on it.
constexpr int StateSampleRate = 44100;

/// "" when `first` and `second` hold the same records; else the first
/// difference.
std::string CompareChunks(const ChunkList& first, const ChunkList& second)
{
    if (first.size() != second.size())
        return std::to_string(first.size()) + " chunks saved, then " + std::to_string(second.size());
    for (std::size_t index = 0; index < first.size(); ++index)
    {
        const std::vector<unsigned char>& a = first[index];
        const std::vector<unsigned char>& b = second[index];
        if (a == b)
            continue;
        // The loop stops at the first unequal byte or at the end of the shorter chunk: {1, 2, 3}
        // against {1, 2, 4, 5} gives byte 2, and so does {1, 2} against {1, 2, 9}.
        std::size_t byte = 0;
        while (byte < a.size() && byte < b.size() && a[byte] == b[byte])
            ++byte;
        return "chunk " + std::to_string(index) + " differs from byte " + std::to_string(byte) + " (" +
               std::to_string(a.size()) + " bytes, then " + std::to_string(b.size()) + ")";
    }
    return std::string();
}

/// Saves `saved` into a fresh instance, saves that again and compares; "" when
/// the two saves are identical.
std::string RestoreIntoFresh(CValidateSession& session, const ChunkList& saved)
{
    std::string error;
    std::unique_ptr<CHostInstance> fresh = session.CreateInstance(StateSampleRate, error);
    if (!fresh)
        return "no instance: " + error;
    const SDKResult restored = fresh->RestoreChunks(saved);
    // Tested before saving again; otherwise a refused restore would show up as a misleading
    // difference in the bytes.
    if (restored != kSDKNoError)
        return "the fresh instance refuses the chunks (error " + std::to_string(restored) + ")";
    ChunkList again;
    const SDKResult result = fresh->SaveChunks(again);
    if (result != kSDKNoError)
        return "the fresh instance saves no chunks (error " + std::to_string(result) + ")";
    return CompareChunks(saved, again);
}

std::string CheckRandomStates(CValidateSession& session)
{
    CValidateFailures failures;
    // 3 states at the lowest strictness, 200 at full.
    const long states = session.Scale(3, 200);
    for (long state = 0; state < states; ++state)
    {
        std::string error;
        // A new instance for each state, so control values left from an earlier one cannot affect
        // the comparison.
        std::unique_ptr<CHostInstance> host = session.CreateInstance(StateSampleRate, error);
        if (!host)
            return "no instance: " + error;
        session.RandomizeControls(*host, CControlTable(host->GetInstance()), true);
        ChunkList saved;
        const SDKResult result = host->SaveChunks(saved);
        // A failed save skips the restore, as there is nothing dependable to compare.
        const std::string difference = result != kSDKNoError
                                           ? "the instance saves no chunks (error " + std::to_string(result) + ")"
                                           : RestoreIntoFresh(session, saved);
        if (!difference.empty())
            failures.Add("random state " + std::to_string(state) + ": " + difference);
    }
    return failures.GetText();
}

/// A preset applied to a fresh instance and to one in a random state saves the
/// same chunks, which restore into a fresh instance identical.
std::string CheckFactoryPresets(CValidateSession& session)
{
    std::string error;
    std::unique_ptr<CHostInstance> probe = session.CreateInstance(StateSampleRate, error);
    if (!probe)
        return "no instance: " + error;
    const std::int32_t count = probe->GetInstance().GetPresetCount();
    // This text is not empty, so a plug-in without presets has the check recorded as failed.
    if (count <= 0)
        return "the plug-in brings no presets";
    CValidateFailures failures;
    for (std::int32_t preset = 0; preset < count; ++preset)
    {
        const std::string name =
            "preset " + std::to_string(preset) + " \"" + GetPresetName(probe->GetInstance(), preset) + "\"";
        std::unique_ptr<CHostInstance> fresh = session.CreateInstance(StateSampleRate, error);
        std::unique_ptr<CHostInstance> used = session.CreateInstance(StateSampleRate, error);
        if (!fresh || !used)
            return "no instance: " + error;
        // Moves the second instance away from its starting values, so a saved control that the
        // preset leaves untouched can show up as a difference from the fresh one.
        session.RandomizeControls(*used, CControlTable(used->GetInstance()), true);
        ChunkList fromFresh;
        ChunkList fromUsed;
        if (fresh->GetInstance().ApplyPreset(preset) != kSDKNoError ||
            used->GetInstance().ApplyPreset(preset) != kSDKNoError)
        {
            // Noted once for the preset, whichever instance refused it; the loop goes on with the
            // next.
            failures.Add(name + " does not apply");
            continue;
        }
        if (fresh->SaveChunks(fromFresh) != kSDKNoError || used->SaveChunks(fromUsed) != kSDKNoError)
        {
            failures.Add(name + " saves no chunks");
            continue;
        }
        // When both saves match, one restore covers both, so RestoreIntoFresh gets the fresh
        // instance's chunks alone.
        std::string difference = CompareChunks(fromFresh, fromUsed);
        if (!difference.empty())
            difference.insert(0, "applied after a random state, ");
        else
            difference = RestoreIntoFresh(session, fromFresh);
        if (!difference.empty())
            failures.Add(difference.insert(0, name + ": "));
    }
    return failures.GetText();
}

} // namespace

void CValidateState::Run(CValidateSession& session, CValidateReport& report)
{
    // The argument is computed before Record runs, so the line appears once the check has ended.
    report.Record("state: random states restore into a fresh instance and save back byte-identical",
                  CheckRandomStates(session));
    report.Record("state: factory presets load and save back identical", CheckFactoryPresets(session));
}

} // namespace ZQHost
