#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"
#include "Tools/zqhost/Validate/ValidateSignal.h"

#include "Platform/Alerts/Alert.h"
#include "Platform/Windows/Window.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int EditorCheckSampleRate = 44100;
constexpr long EditorBlockFrames = 256;
/// At full strictness; the lowest opens it a few times only.
constexpr long EditorOpenings = 20;
constexpr long EditorOpeningsAtLowest = 3;
constexpr std::uint32_t NoiseSeed = 11;

/// A fingerprint of one output block: equal blocks give equal prints, and a
/// changed bit changes it (FNV-1a over the sample bits).
std::uint64_t Fingerprint(float* const* channels, int channelCount)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int channel = 0; channel < channelCount; ++channel)
        for (long frame = 0; frame < EditorBlockFrames; ++frame)
        {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &channels[channel][frame], sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    return hash;
}

/// Renders noise block after block and keeps each block's fingerprint, with
/// what the render calls did that they must not.
class CNoiseRenderer
{
public:
    CNoiseRenderer(CValidateSession& session, CHostInstance& host)
        : m_Session(session), m_Host(host), m_Noise(EValidateSignal::Noise, EditorCheckSampleRate, NoiseSeed),
          m_Inputs(session.GetInputChannels(), EditorBlockFrames),
          m_Outputs(session.GetOutputChannels(), EditorBlockFrames)
    {
    }

    /// Reserves room for the prints of `blocks` blocks beforehand.
    void Reserve(long blocks) { m_Prints.reserve(static_cast<std::size_t>(blocks)); }

    /// Thread: the audio thread; real-time safe while within the reserve.
    void RenderBlock()
    {
        m_Noise.Fill(m_Inputs.GetChannels(), m_Session.GetInputChannels(), EditorBlockFrames);
        SRenderCost cost;
        CValidateSession::RenderWatched(m_Host, m_Inputs.GetChannels(), m_Outputs.GetChannels(),
                                        static_cast<std::int32_t>(EditorBlockFrames), cost);
        m_HeapCalls += cost.heapCalls;
        m_LockWaits += cost.lockWaits;
        m_Prints.push_back(Fingerprint(m_Outputs.GetChannels(), m_Session.GetOutputChannels()));
    }

    const std::vector<std::uint64_t>& GetPrints() const { return m_Prints; }
    std::int64_t GetHeapCalls() const { return m_HeapCalls; }
    std::int64_t GetLockWaits() const { return m_LockWaits; }

private:
    CValidateSession& m_Session;
    CHostInstance& m_Host;
    CValidateSignal m_Noise;
    CBlockBuffers m_Inputs;
    CBlockBuffers m_Outputs;
    std::vector<std::uint64_t> m_Prints;
    std::int64_t m_HeapCalls = 0;
    std::int64_t m_LockWaits = 0;
};

/// Shows the instance's editor, lets it draw, and closes it again. False,
/// with `error` set, when no editor window appears.
bool OpenAndCloseEditor(CHostInstance& host, std::string& error)
{
    const SDKResult opened = host.AttachView(PluginWindowTitle);
    Platform::Windows::CWindow* window = opened == kSDKNoError ? FindEditorWindow(host) : nullptr;
    if (window != nullptr)
        LetEditorSettle(*window);
    else
        error = opened != kSDKNoError ? "the view does not open (error " + std::to_string(opened) + ")"
                                      : "no editor window over the plug-in window";
    CloseEditor(host);
    return window != nullptr;
}

struct SOpeningsResult
{
    long openings = 0;
    std::string identical;
    std::string realTime;
};

/// The editor of one instance opens and closes again and again while the instance
/// renders on a thread of its own; the output must be what it is without the
/// editor, and the render calls stay free of heap calls and lock waits.
SOpeningsResult CheckOpeningsWhileRendering(CValidateSession& session)
{
    SOpeningsResult result;
    result.openings = session.Scale(EditorOpeningsAtLowest, EditorOpenings);
    std::string error;
    std::unique_ptr<CHostInstance> quiet = session.CreateInstance(EditorCheckSampleRate, error);
    std::unique_ptr<CHostInstance> busy = session.CreateInstance(EditorCheckSampleRate, error);
    if (!quiet || !busy)
    {
        result.identical = result.realTime = "no instance: " + error;
        return result;
    }
    session.RandomizeControlsAlike(*quiet, *busy, CControlTable(quiet->GetInstance()));

    // The audio thread renders at least this many blocks and goes on until
    // the editor has opened and closed often enough, within the reserve.
    const long leastBlocks = session.Scale(64, 1024);
    const long mostBlocks = leastBlocks * 64;
    CNoiseRenderer busyRenderer(session, *busy);
    busyRenderer.Reserve(mostBlocks);
    std::atomic<bool> editorDone{false};
    std::thread audio([&] {
        for (long block = 0; block < mostBlocks; ++block)
        {
            if (block >= leastBlocks && editorDone.load(std::memory_order_acquire))
                break;
            busyRenderer.RenderBlock();
        }
    });
    long openings = 0;
    while (openings < result.openings && OpenAndCloseEditor(*busy, error))
        ++openings;
    editorDone.store(true, std::memory_order_release);
    audio.join();
    if (openings < result.openings)
    {
        result.identical = result.realTime = "opening " + std::to_string(openings + 1) + ": " + error;
        return result;
    }

    CNoiseRenderer quietRenderer(session, *quiet);
    const std::vector<std::uint64_t>& prints = busyRenderer.GetPrints();
    for (std::size_t block = 0; block < prints.size(); ++block)
    {
        quietRenderer.RenderBlock();
        if (quietRenderer.GetPrints()[block] != prints[block])
        {
            result.identical = "block " + std::to_string(block) + " of " + std::to_string(prints.size()) +
                               " differs from the same block without the editor";
            break;
        }
    }
    if (busyRenderer.GetHeapCalls() != 0 || busyRenderer.GetLockWaits() != 0)
        result.realTime = std::to_string(busyRenderer.GetHeapCalls()) + " heap calls and " +
                          std::to_string(busyRenderer.GetLockWaits()) + " lock waits in " +
                          std::to_string(prints.size()) + " blocks";
    return result;
}

/// Two instances show their editors at once: each in a window of its own of
/// the size its view asks for, and both render meanwhile.
std::string CheckTwoEditorsAtOnce(CValidateSession& session)
{
    std::string error;
    std::unique_ptr<CHostInstance> hosts[] = {session.CreateInstance(EditorCheckSampleRate, error),
                                              session.CreateInstance(EditorCheckSampleRate, error)};
    if (!hosts[0] || !hosts[1])
        return "no instance: " + error;
    Platform::Windows::CWindow* windows[2] = {nullptr, nullptr};
    std::string failure;
    for (int index = 0; index < 2 && failure.empty(); ++index)
    {
        const SDKResult opened = hosts[index]->AttachView(PluginWindowTitle);
        windows[index] = opened == kSDKNoError ? FindEditorWindow(*hosts[index]) : nullptr;
        if (windows[index] == nullptr)
            failure = "editor " + std::to_string(index + 1) + " does not open";
    }
    if (failure.empty() && windows[0] == windows[1])
        failure = "both editors share one window";
    CBlockBuffers inputs(session.GetInputChannels(), EditorBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), EditorBlockFrames);
    for (int index = 0; index < 2 && failure.empty(); ++index)
    {
        hosts[index]->Render(inputs.GetChannels(), outputs.GetChannels(),
                             static_cast<std::int32_t>(EditorBlockFrames));
        LetEditorSettle(*windows[index]);
        const SDKRect rect = hosts[index]->GetViewRect();
        const Platform::Windows::CBackingStore& store = windows[index]->GetBackingStore();
        if (store.GetWidth() != rect.right - rect.left || store.GetHeight() != rect.bottom - rect.top)
            failure = "editor " + std::to_string(index + 1) + " draws " + std::to_string(store.GetWidth()) + " x " +
                      std::to_string(store.GetHeight()) + " pixels for a view of " +
                      std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
    }
    for (std::unique_ptr<CHostInstance>& host : hosts)
    {
        CloseEditor(*host);
    }
    return failure;
}

/// A fresh instance's editor builds its skin from the data folder installed
/// with the module, with no error box on the way: a damaged model or skin
/// file shows one (the first names the file), and a user would meet it.
std::string CheckSkinBuilds(CValidateSession& session)
{
    std::string error;
    std::unique_ptr<CHostInstance> host = session.CreateInstance(EditorCheckSampleRate, error);
    if (!host)
        return "no instance: " + error;
    Platform::Alerts::CAlert::TakeShownAlerts();
    if (!OpenAndCloseEditor(*host, error))
        return error;
    for (const Platform::Alerts::SShownAlert& shown : Platform::Alerts::CAlert::TakeShownAlerts())
        if (shown.style == Platform::Alerts::CriticalAlertStyle)
        {
            // One line of the report: the heading and the first reason.
            const std::string& text = shown.informativeText;
            const std::size_t second = text.find('\n');
            const std::size_t third = second == std::string::npos ? second : text.find('\n', second + 1);
            std::string reason = text.substr(0, third);
            if (second != std::string::npos)
                reason[second] = ' ';
            return shown.messageText + ": " + reason;
        }
    return std::string();
}

} // namespace

void CValidateEditor::Run(CValidateSession& session, CValidateReport& report)
{
    const SOpeningsResult openings = CheckOpeningsWhileRendering(session);
    report.Record("editor: opened and closed " + std::to_string(openings.openings) +
                      " times while it renders, output bit-identical",
                  openings.identical);
    report.Record("editor: no heap call or lock wait in the render meanwhile", openings.realTime);
    report.Record("editor: open on two instances at once", CheckTwoEditorsAtOnce(session));
    report.Record("editor: builds its skin from the installed data folder without an error",
                  CheckSkinBuilds(session));
}

} // namespace ZQHost
