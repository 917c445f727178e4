#pragma once

// Runs the built zqhost as a user does, in a folder of its own, and reads the
// sound files it makes.

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace ZQHostTests {

namespace fs = std::filesystem;

struct SRun
{
    /// The exit status; -1 when zqhost did not exit by itself.
    int status = -1;
    /// The signal that ended zqhost; 0 when it exited.
    int signal = 0;
    /// The program's peak resident memory. Units: KiB.
    long peakKiB = 0;
    std::string out;
    std::string err;
};

inline std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

/// The test program's environment, with XDG_CONFIG_HOME set to
/// `preferences` when it is not empty.
inline std::vector<std::string> EnvironmentWithPreferences(const fs::path& preferences)
{
    constexpr const char* Name = "XDG_CONFIG_HOME=";
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (preferences.empty() || std::string(*variable).rfind(Name, 0) != 0)
            variables.emplace_back(*variable);
    if (!preferences.empty())
        variables.push_back(Name + preferences.string());
    return variables;
}

/// Pointers to `words` for exec, ending in null.
inline std::vector<char*> ExecList(std::vector<std::string>& words)
{
    std::vector<char*> list;
    for (std::string& word : words)
        list.push_back(word.data());
    list.push_back(nullptr);
    return list;
}

/// zqhost started with `arguments` in `folder`, its standard output and error
/// going to files there; the interrupts at their default actions whatever
/// the test runner ignores. Its Preferences folder is `preferences` when
/// given, else the test program's own temporary one. Wait for it with
/// `Finish`.
class CZQHostProcess
{
public:
    CZQHostProcess(const fs::path& folder, const std::vector<std::string>& arguments,
                   const fs::path& preferences = fs::path())
        : m_OutPath((folder / "stdout.txt").string()), m_ErrPath((folder / "stderr.txt").string())
    {
        std::vector<std::string> words = {ZQHOST_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv = ExecList(words);
        std::vector<std::string> variables = EnvironmentWithPreferences(preferences);
        std::vector<char*> envp = ExecList(variables);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, m_ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t interrupts;
        sigemptyset(&interrupts);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&interrupts, signal);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &interrupts);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        if (posix_spawn(&m_Child, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            m_Child = 0;
        fs::current_path(previous);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    pid_t GetPid() const { return m_Child; }

    /// Waits up to `seconds` for zqhost to end, leaving it to `Finish`; true
    /// when it ended.
    bool WaitForEnd(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;)
        {
            siginfo_t info = {};
            if (m_Child == 0 || waitid(P_PID, static_cast<id_t>(m_Child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                info.si_pid != 0)
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// Waits for zqhost to end.
    SRun Finish()
    {
        SRun run;
        int status = 0;
        rusage usage = {};
        if (m_Child != 0 && wait4(m_Child, &status, 0, &usage) == m_Child)
        {
            if (WIFEXITED(status))
                run.status = WEXITSTATUS(status);
            if (WIFSIGNALED(status))
                run.signal = WTERMSIG(status);
        }
        m_Child = 0;
        run.peakKiB = usage.ru_maxrss;
        run.out = ReadText(m_OutPath);
        run.err = ReadText(m_ErrPath);
        return run;
    }

    ~CZQHostProcess()
    {
        if (m_Child != 0)
        {
            kill(m_Child, SIGKILL);
            Finish();
        }
    }

private:
    std::string m_OutPath;
    std::string m_ErrPath;
    pid_t m_Child = 0;
};

/// Runs zqhost with `arguments` in `folder` to its end, with `preferences` as
/// its Preferences folder when given.
inline SRun RunZQHost(const fs::path& folder, const std::vector<std::string>& arguments,
                      const fs::path& preferences = fs::path())
{
    return CZQHostProcess(folder, arguments, preferences).Finish();
}

/// The value the state chunk at `path` holds for the plug-in's input
/// parameter `index` (the state's "paramN" element); NaN when it holds none.
inline double ChunkParameter(const fs::path& path, int index)
{
    const std::string chunk = ReadText(path);
    const std::string tag = "<param" + std::to_string(index) + ">";
    const std::size_t at = chunk.find(tag);
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(chunk.c_str() + at + tag.size(), nullptr);
}

/// The state's XML text that the chunk at `path` holds, as a preset file
/// holds it: the text after the chunk's header of 56 bytes, to its
/// terminating zero; "" when the file is too short to hold any.
inline std::string ChunkStateText(const fs::path& path)
{
    constexpr std::size_t HeaderBytes = 56;
    const std::string chunk = ReadText(path);
    return chunk.size() > HeaderBytes + 1 ? std::string(chunk.c_str() + HeaderBytes) : std::string();
}

/// Every persistent value of the skin state the chunk text `chunk` holds,
/// by identifier, as text.
inline std::map<std::string, std::string> SkinStateValues(const std::string& chunk)
{
    static const std::regex item("<name>([^<]*)</name><value>([^<]*)</value>");
    std::map<std::string, std::string> values;
    for (std::sregex_iterator found(chunk.begin(), chunk.end(), item), end; found != end; ++found)
        values[(*found)[1]] = (*found)[2];
    return values;
}

/// Frames of a sound file, interleaved, and its channel count.
struct SSound
{
    int channels = 0;
    int sampleRate = 0;
    int format = 0;
    std::vector<float> samples;

    long Frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

inline SSound ReadSound(const fs::path& path)
{
    SSound sound;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    sound.format = info.format;
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    return sound;
}

/// `frames` frames of a sine of `frequency` (Hz) at `amplitude` (1 is full
/// scale), at 44.1 kHz, in `channels` channels.
inline SSound Sine(int channels, long frames, double frequency = 1000.0, double amplitude = 0.5)
{
    SSound sound;
    sound.channels = channels;
    sound.sampleRate = 44100;
    for (long frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            sound.samples.push_back(
                static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * frame / sound.sampleRate)));
    return sound;
}

/// Writes `sound` to `path` in libsndfile's `format`.
inline bool WriteSound(const fs::path& path, const SSound& sound, int format)
{
    SF_INFO info = {};
    info.channels = sound.channels;
    info.samplerate = sound.sampleRate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    const bool written = sf_writef_float(file, sound.samples.data(), sound.Frames()) == sound.Frames();
    return sf_close(file) == 0 && written;
}

/// The largest difference between two sounds' samples; infinity when their
/// lengths or channel counts differ.
inline double LargestDifference(const SSound& a, const SSound& b)
{
    if (a.channels != b.channels || a.samples.size() != b.samples.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (std::size_t index = 0; index < a.samples.size(); ++index)
        largest = std::max(largest, std::fabs(static_cast<double>(a.samples[index] - b.samples[index])));
    return largest;
}

/// Root mean square of every sample from frame `first` on.
inline double RootMeanSquare(const SSound& sound, long first)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t index = static_cast<std::size_t>(first * sound.channels); index < sound.samples.size(); ++index)
    {
        sum += static_cast<double>(sound.samples[index]) * static_cast<double>(sound.samples[index]);
        ++count;
    }
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

/// Frames from which the start-up crossfades and the first block's ramps are over.
constexpr long SettledFrame = 8820;

/// A folder of its own for each test, with the built-in test signal of half
/// a second in "in.wav".
class ZQHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal is the same for every test: generated once a program
        // and copied, which spares each test a run of the host.
        static std::string signal;
        if (!signal.empty())
        {
            WriteText(File("in.wav"), signal);
            return;
        }
        const SRun generated = RunZQHost(m_Folder, {"generate", "in.wav", "--seconds", "0.5"});
        ASSERT_EQ(generated.status, 0) << generated.err;
        signal = ReadText(File("in.wav"));
    }

    SRun Run(const std::vector<std::string>& arguments) { return RunZQHost(m_Folder, arguments); }
    fs::path File(const char* name) const { return m_Folder / name; }

    /// Writes "skin.xml" with `skin` and, once a test, "skin.preset": the
    /// factory preset "Flat" with its skin setting pointed at that file.
    void WriteSkinAndPreset(const std::string& skin)
    {
        WriteText(File("skin.xml"), skin);
        if (fs::exists(File("skin.preset")))
            return;
        // The host's chunk is the same whether or not an editor was open,
        // and the same for every test: saved once a program.
        static std::string flat;
        if (flat.empty())
        {
            const SRun saved =
                Run({"process", "in.wav", "flat.wav", "--factory", "Flat", "--chunk-out", "flat.chunk"});
            ASSERT_EQ(saved.status, 0) << saved.err;
            flat = ChunkStateText(File("flat.chunk"));
        }
        std::string preset = flat;
        const std::size_t start = preset.find("<GUI>");
        const std::size_t end = preset.find("</GUI>");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << preset;
        preset.replace(start, end - start,
                       "<GUI><useDefault>0</useDefault><skinFile>" + File("skin.xml").string() + "</skinFile>");
        WriteText(File("skin.preset"), preset);
    }

    /// The names in the test's folder.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const Orvex::Tests::CTemporaryFolder m_Temporary{"zqhost-tests"};
    const fs::path m_Folder{m_Temporary.GetPath()};
};

} // namespace ZQHostTests
