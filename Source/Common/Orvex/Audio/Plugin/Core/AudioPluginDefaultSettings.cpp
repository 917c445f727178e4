/*
 * Keeps a skin path, three per-parameter lists and a refresh rate in memory and exchanges them
 * with one XML file. SetParamsInfo has to size the lists before Load, because reading fills
 * existing entries and adds none. Setters compare before they copy and note what differs, with a
 * flag per list entry or a bit per single value. SaveWithin, which serves both Save and SaveOwed,
 * takes a folder lock, loads the file into a second settings object, lays the noted values over it
 * and replaces the file from that. Each list shares its lock with its change notes; the rate and
 * the save flags are atomics.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"

#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Core/System/FilePath.h"
#include "Platform/System/FileReplacement.h"
#include "Platform/System/FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Orvex::Audio::Plugin {

using Containers::IConstVector;
using Containers::IVector;
using Core::CAutoLock;
using DataModel::Objects::IConstParamInfo;

namespace {

/// Parameter counts up to this many get controller k of any channel each.
constexpr int ControllersPerChannel = 128;
constexpr int ChannelCount = 16;

// Load and SaveWithin both build their document with this name, so changing it affects how
// existing files are read.
const char* const SettingsRootName = "GlobalSettings";
const char* const ListItemName = "item";

/// Sets one record of a default assignment. The curve goes back to "Linear"
/// too: a reset must not keep a curve chosen before.
void AssignDefault(IMIDICCSetting& setting, int channel, int number, const IConstParamInfo& info)
{
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetEnabled(false);
    setting.SetCurve(CMIDICCSetting::LinearCurve);
    setting.SetMin(info.GetMin());
    setting.SetMax(info.GetMax());
}

/// The folder of the file `path`; "." for a bare file name.
std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return ".";
    // A slash at the very start is the root folder itself: "/global.pref" gives "/", where cutting
    // before the slash would give an empty text. "/a/b/global.pref" gives "/a/b".
    return slash == path ? "/" : std::string(path, static_cast<size_t>(slash - path));
}

/// The entries that two lists and their change notes have in common.
template <class Setting>
int CommonCount(const IConstVector<Setting>& a, const IConstVector<Setting>& b, const std::vector<bool>& changed)
{
    // The smallest of the three sizes keeps the index valid in both lists and in the notes: sizes
    // 10, 8 and 8 give 8.
    return std::min({a.GetCount(), b.GetCount(), static_cast<int>(changed.size())});
}

bool DifferInMIDI(const IMIDICCSetting& a, const IMIDICCSetting& b)
{
    return !HaveSameMIDICCSetting(a, b);
}

bool DifferInAutomation(const IAutomationSetting& a, const IAutomationSetting& b)
{
    return a.IsEnabled() != b.IsEnabled();
}

void CopyAutomationSetting(const IAutomationSetting& source, IAutomationSetting& destination)
{
    destination.SetEnabled(source.IsEnabled());
}

/// Notes which entries of `target` copying `source` over it changes.
template <class Setting>
void NoteChangedEntries(const IConstVector<Setting>& source, const IConstVector<Setting>& target,
                        std::vector<bool>& changed, bool (*differ)(const Setting&, const Setting&))
{
    // Flags are only set here, never cleared. An entry changed and then changed back before a save
    // stays noted, and its value is still written over the file's.
    const int count = CommonCount(source, target, changed);
    for (int i = 0; i < count; ++i)
    {
        if (differ(source.Get(i), target.Get(i)))
            changed[static_cast<size_t>(i)] = true;
    }
}

/// Copies the entries of `source` noted in `changed` over those of `target`.
template <class Setting>
void CopyChangedEntries(const IConstVector<Setting>& source, const std::vector<bool>& changed,
                        IVector<Setting>& target, void (*copy)(const Setting&, Setting&))
{
    // Entries without a note keep what `target` already holds, which during a save is the value
    // just read from the file.
    const int count = CommonCount(source, target, changed);
    for (int i = 0; i < count; ++i)
    {
        if (changed[static_cast<size_t>(i)])
            copy(source.Get(i), target.Get(i));
    }
}

/// `path`, a colon and `reason`: the second line of a failure message.
void DescribeFailure(Core::CCharString* failure, const char* path, const char* reason)
{
    if (failure == nullptr)
        return;
    *failure = path;
    failure->Append(": ");
    failure->Append(reason);
}

template <class Vector>
Serialization::TVectorSerializer<Vector> MakeWriter(const Vector& vector)
{
    return Serialization::TVectorSerializer<Vector>(vector, ListItemName);
}

template <class Vector>
Serialization::TVectorDeSerializer<Vector> MakeReader(Vector& vector)
{
    return Serialization::TVectorDeSerializer<Vector>(vector, ListItemName);
}

} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* paths) : m_Paths(paths)
{
    // GetFactorySkinFile reads m_Paths, which the initializer list has set by now. The base folder
    // below comes from the image itself, not from m_Paths, and Attach takes over the new[] text.
    m_SkinFile = GetFactorySkinFile();
    char* baseFolder = nullptr;
    GetPluginDataFolder(baseFolder);
    m_BaseFolder.Attach(baseFolder);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

Core::CCharString CAudioPluginDefaultSettings::GetFactorySkinFile() const
{
    return Core::CCharString(m_Paths != nullptr ? m_Paths->GetFactorySkinPath() : nullptr);
}

void CAudioPluginDefaultSettings::CopyParamsInfo(const IConstVector<IConstParamInfo>& source, CParamInfos& infos)
{
    const int count = source.GetCount();
    infos.GetVector().SetSize(count, true);
    for (int i = 0; i < count; ++i)
        infos.GetVector()[i] = source.Get(i);
}

void CAudioPluginDefaultSettings::SetParamsInfo(const IConstVector<IConstParamInfo>& inputs,
                                                const IConstVector<IConstParamInfo>& outputs)
{
    {
        // The order matters: the defaults cover the smaller of the list's and the descriptions'
        // sizes, so both must have their new size first. The notes are resized under the same lock
        // to stay parallel to the list.
        CAutoLock guard(&m_InputCCSettingsLock);
        CopyParamsInfo(inputs, m_InputsInfo);
        m_InputCCSettings.GetVector().SetSize(inputs.GetCount(), true);
        m_UnsavedInputs.assign(static_cast<size_t>(inputs.GetCount()), false);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        CopyParamsInfo(outputs, m_OutputsInfo);
        m_OutputCCSettings.GetVector().SetSize(outputs.GetCount(), true);
        m_UnsavedOutputs.assign(static_cast<size_t>(outputs.GetCount()), false);
        GetDefaultOutputCCSettings(m_OutputCCSettings);
    }
    {
        // Comes after the output block because the automation defaults are bounded by the count in
        // m_OutputsInfo, which that block has just replaced.
        CAutoLock guard(&m_OutputAutomationSettingsLock);
        m_OutputAutomationSettings.GetVector().SetSize(outputs.GetCount(), true);
        m_UnsavedAutomation.assign(static_cast<size_t>(outputs.GetCount()), false);
        GetDefaultOutputAutomationSettings(m_OutputAutomationSettings);
    }
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    // Leaves the current rate alone; the new default shows when Load next runs or when a file
    // older than version 3 is read.
    m_DefaultOutputRefreshRate.store(rate, std::memory_order_relaxed);
}

void CAudioPluginDefaultSettings::Load()
{
    const char* path = m_Paths != nullptr ? m_Paths->GetGlobalSettingsPath() : "";
    // Without a path the current values and their change notes stay as they are.
    if (*path == '\0')
        return;
    {
        // Every value goes back to its default before the file is read, so an item the file lacks
        // ends up at its default and not at what an earlier Load or setter left.
        CAutoLock guard(&m_SkinFileLock);
        m_SkinFile = GetFactorySkinFile();
    }
    {
        CAutoLock guard(&m_InputCCSettingsLock);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        GetDefaultOutputCCSettings(m_OutputCCSettings);
    }
    {
        CAutoLock guard(&m_OutputAutomationSettingsLock);
        GetDefaultOutputAutomationSettings(m_OutputAutomationSettings);
    }
    m_OutputRefreshRate.store(GetDefaultOutputRefreshRate(), std::memory_order_relaxed);

    Serialization::CXmlDataObject document(SettingsRootName, Serialization::CXmlDataObject::ElementPerKey);
    // The result of DeSerialize is not needed: items that could be read are in place, and the
    // others still hold the defaults set above.
    if (document.LoadFile(path))
        DeSerialize(document);
    // Runs even when no file could be loaded, so the defaults then count as the unchanged state
    // and a following save writes none of them as changes.
    ForgetChanges();
}

void CAudioPluginDefaultSettings::ForgetChanges()
{
    m_Unsaved.store(0, std::memory_order_relaxed);
    {
        CAutoLock guard(&m_InputCCSettingsLock);
        // Filling keeps the vector's size, which must go on matching the list's.
        std::fill(m_UnsavedInputs.begin(), m_UnsavedInputs.end(), false);
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        std::fill(m_UnsavedOutputs.begin(), m_UnsavedOutputs.end(), false);
    }
    CAutoLock guard(&m_OutputAutomationSettingsLock);
    std::fill(m_UnsavedAutomation.begin(), m_UnsavedAutomation.end(), false);
}

bool CAudioPluginDefaultSettings::Save(Core::CCharString* failure)
{
    // An explicit save gives owed saves their one wait back.
    m_OwedWaitSpent.store(false, std::memory_order_relaxed);
    bool lockOutlasted = false;
    return SaveWithin(LockPatience, failure, lockOutlasted);
}

bool CAudioPluginDefaultSettings::SaveOwed(std::chrono::milliseconds patience, Core::CCharString* failure)
{
    if (!m_SaveOwed.load(std::memory_order_relaxed))
        return true;
    // With a patience of 500 ms, the first owed save that meets a kept lock waits 500 ms and sets
    // the flag; the next one is cut to 0 here and tries just once.
    if (m_OwedWaitSpent.load(std::memory_order_relaxed))
        patience = std::chrono::milliseconds(0);
    bool lockOutlasted = false;
    if (SaveWithin(patience, failure, lockOutlasted))
        return true;
    // A try with zero patience has not waited, so it does not use up the wait. Failures for other
    // reasons, such as a failed write, do not use it up either.
    if (lockOutlasted && patience.count() > 0)
        m_OwedWaitSpent.store(true, std::memory_order_relaxed);
    return false;
}

bool CAudioPluginDefaultSettings::SaveWithin(std::chrono::milliseconds patience, Core::CCharString* failure,
                                             bool& lockOutlasted)
{
    const char* path = m_Paths != nullptr ? m_Paths->GetGlobalSettingsPath() : "";
    if (*path == '\0')
    {
        if (failure != nullptr)
            *failure = "There is no preferences folder to keep them in.";
        return false;
    }
    // Another process of the plug-in may have saved its own changes since
    // this one read the file: only what changed here goes over them.
    const Platform::CFolderLock lock(FolderOf(path).c_str(), patience);
    // The lock object lives until the function returns, so reading, merging and replacing the file
    // below all happen within a single hold. Narrowing its scope would let another process save in
    // between and lose its changes.
    if (!lock.IsHeld())
    {
        // The other process lets go within moments as a rule: the save is
        // owed, and whoever holds the settings tries it again.
        lockOutlasted = lock.WasKeptByAnother();
        // Only a lock kept by another process makes the save owed; if the lock failed for another
        // reason, the flag keeps its earlier value.
        if (lockOutlasted)
            m_SaveOwed.store(true, std::memory_order_relaxed);
        DescribeFailure(failure, path,
                        lockOutlasted ? "Another process kept the folder locked, so the settings were not saved."
                                      : std::strerror(errno));
        return false;
    }
    const Platform::EFileKind kind = Platform::GetFileKind(path);
    if (kind == Platform::EFileKind::Folder || kind == Platform::EFileKind::Other)
    {
        // Settings are never read back from a device, a FIFO or a folder.
        DescribeFailure(failure, path, "Not a regular file");
        return false;
    }

    // A scratch object with its own locks and event providers: its setters can be used below
    // without any listener of this object hearing of it.
    CAudioPluginDefaultSettings merged(m_Paths);
    {
        // Both locks are held because SetParamsInfo reads both description lists in one call. Code
        // that needs the two together should take them in this order, inputs first, to avoid a
        // deadlock.
        CAutoLock inputsGuard(&m_InputCCSettingsLock);
        CAutoLock outputsGuard(&m_OutputCCSettingsLock);
        merged.SetParamsInfo(m_InputsInfo, m_OutputsInfo);
    }
    // Must precede Load, which starts from the default rate. With a default of 30 here and a file
    // without a rate, `merged` would otherwise write its initial 50.
    merged.SetDefaultOutputRefreshRate(GetDefaultOutputRefreshRate());
    merged.Load();
    // Taken once, so the skin test and the rate test below work from the same set of bits.
    const unsigned changed = m_Unsaved.load(std::memory_order_relaxed);
    if ((changed & SkinFileChange) != 0)
    {
        CAutoLock guard(&m_SkinFileLock);
        merged.SetSkinFile(m_SkinFile);
    }
    {
        CAutoLock guard(&m_InputCCSettingsLock);
        // Suppose this process changed entry 3 and another has saved a change to entry 5: `merged`
        // has both from the file, entry 3 is overwritten here, and entry 5 stays as the other
        // process left it.
        CopyChangedEntries<IMIDICCSetting>(m_InputCCSettings, m_UnsavedInputs, merged.m_InputCCSettings,
                                           CopyMIDICCSetting);
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        CopyChangedEntries<IMIDICCSetting>(m_OutputCCSettings, m_UnsavedOutputs, merged.m_OutputCCSettings,
                                           CopyMIDICCSetting);
    }
    {
        CAutoLock guard(&m_OutputAutomationSettingsLock);
        CopyChangedEntries<IAutomationSetting>(m_OutputAutomationSettings, m_UnsavedAutomation,
                                               merged.m_OutputAutomationSettings, CopyAutomationSetting);
    }
    if ((changed & RefreshRateChange) != 0)
        merged.SetOutputRefreshRate(GetOutputRefreshRate());

    Serialization::CXmlDataObject document(SettingsRootName, Serialization::CXmlDataObject::ElementPerKey);
    merged.Serialize(document);
    // Returning before ForgetChanges is what keeps the notes, so the next save tries the same
    // changes again.
    if (!document.ReplaceFile(path))
    {
        DescribeFailure(failure, path, std::strerror(errno));
        return false;
    }
    // Clears the notes but copies nothing back from `merged`: values that another process saved
    // are in the file now, yet this object shows them only after its next Load.
    ForgetChanges();
    m_SaveOwed.store(false, std::memory_order_relaxed);
    return true;
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    CAutoLock guard(&m_SkinFileLock);
    // Null is compared as an empty text because strcmp must not be given a null pointer. The test
    // has to come before the assignment, which overwrites the old path.
    if (std::strcmp(m_SkinFile.GetString(), path != nullptr ? path : "") != 0)
        m_Unsaved.fetch_or(SkinFileChange, std::memory_order_relaxed);
    m_SkinFile = path;
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    CAutoLock guard(&m_InputCCSettingsLock);
    // Has to run before the copy: afterwards the two lists would agree and no change would be
    // noted, so a save would leave the file's old entries in place.
    NoteChangedEntries<IMIDICCSetting>(settings, m_InputCCSettings, m_UnsavedInputs, DifferInMIDI);
    CopyMIDICCSettings(settings, m_InputCCSettings);
    m_InputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    CAutoLock guard(&m_OutputCCSettingsLock);
    NoteChangedEntries<IMIDICCSetting>(settings, m_OutputCCSettings, m_UnsavedOutputs, DifferInMIDI);
    CopyMIDICCSettings(settings, m_OutputCCSettings);
    m_OutputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputAutomationSettings(const IConstVector<IAutomationSetting>& settings)
{
    CAutoLock guard(&m_OutputAutomationSettingsLock);
    // Compares before copying, as the MIDI setters do; the enabled state is the only thing looked
    // at, so a change to it alone marks an entry.
    NoteChangedEntries<IAutomationSetting>(settings, m_OutputAutomationSettings, m_UnsavedAutomation,
                                           DifferInAutomation);
    CopyAutomationSettings(settings, m_OutputAutomationSettings);
    m_OutputAutomationSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    const double stored = m_OutputRefreshRate.load(std::memory_order_relaxed);
    // Written as a negated pair so that NaN is dropped along with an equal rate: both comparisons
    // are false for NaN, and the stored rate stays.
    if (!(rate < stored || rate > stored))
        return;
    m_OutputRefreshRate.store(rate, std::memory_order_relaxed);
    m_Unsaved.fetch_or(RefreshRateChange, std::memory_order_relaxed);
    // Raised after the store, so a listener that asks for the rate gets the new one. No lock is
    // held here, unlike in the list setters.
    m_OutputRefreshRateChanged.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& out) const
{
    CAutoLock guard(&m_SkinFileLock);
    // Duplicated under the lock, so the caller's text cannot mix an old and a new path.
    out = m_SkinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock guard(&m_InputCCSettingsLock);
    CopyMIDICCSettings(m_InputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock guard(&m_OutputCCSettingsLock);
    CopyMIDICCSettings(m_OutputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputAutomationSettings(IVector<IAutomationSetting>& settings) const
{
    CAutoLock guard(&m_OutputAutomationSettingsLock);
    CopyAutomationSettings(m_OutputAutomationSettings, settings);
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& out) const
{
    out = GetFactorySkinFile().Duplicate();
}

void CAudioPluginDefaultSettings::GetDefaultInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    const int count = std::min(settings.GetCount(), m_InputsInfo.GetCount());
    // Decided by the number of entries filled, not by the number of parameters: a list of 100
    // entries for 200 parameters still gets channel 0 throughout.
    const bool oneChannel = count <= ControllersPerChannel;
    for (int k = 0; k < count; ++k)
    {
        // With 200 entries, k = 130 gives channel 1 + 1 = 2 and controller 2. Assignments repeat
        // after 16 * 128 = 2048 entries: k = 2048 is back at channel 1, controller 0, like k = 0.
        const int channel = oneChannel ? 0 : 1 + (k / ControllersPerChannel) % ChannelCount;
        AssignDefault(settings.Get(k), channel, k % ControllersPerChannel, m_InputsInfo.Get(k));
    }
}

void CAudioPluginDefaultSettings::GetDefaultOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    const int count = std::min(settings.GetCount(), m_OutputsInfo.GetCount());
    for (int k = 0; k < count; ++k)
    {
        // Controller 0 of the first channel is left out: numbering starts at 1.
        const int j = k + 1;
        // k = 0 gives channel 1, controller 1; k = 126 gives controller 127; k = 127 makes j = 128
        // and moves on to channel 2, controller 0. At k = 2047 the channel wraps round to 1 with
        // controller 0.
        AssignDefault(settings.Get(k), 1 + (j / ControllersPerChannel) % ChannelCount, j % ControllersPerChannel,
                      m_OutputsInfo.Get(k));
    }
}

void CAudioPluginDefaultSettings::GetDefaultOutputAutomationSettings(IVector<IAutomationSetting>& settings) const
{
    const int count = std::min(settings.GetCount(), m_OutputsInfo.GetCount());
    for (int k = 0; k < count; ++k)
        settings.Get(k).SetEnabled(false);
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.Write("version", Version);
    {
        CAutoLock guard(&m_SkinFileLock);
        // Works on a copy, so m_SkinFile stays absolute. With the base "/p/Synth data", a skin at
        // "/p/Synth data/Skins/default.xml" is stored relative to it.
        System::CFilePath skinFile(m_SkinFile.GetString());
        skinFile.MakeRelative(m_BaseFolder.GetString());
        // The write stands left of && so that it runs even after an earlier item failed; swapping
        // the operands would skip all later items.
        written = stream.Write("skinFile", skinFile.GetString()) && written;
    }
    {
        CAutoLock guard(&m_InputCCSettingsLock);
        written = stream.Write("inputCCSettings", MakeWriter(m_InputCCSettings.GetVector())) && written;
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        written = stream.Write("outputCCSettings", MakeWriter(m_OutputCCSettings.GetVector())) && written;
    }
    {
        CAutoLock guard(&m_OutputAutomationSettingsLock);
        written =
            stream.Write("outputAutomationSettings", MakeWriter(m_OutputAutomationSettings.GetVector())) && written;
    }
    const double rate = GetOutputRefreshRate();
    return stream.Write("outputRefreshRate", rate) && written;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Stays 0 when the file has no version, which makes it count as older than 2 and sends the
    // automation list and the rate to their defaults.
    int version = 0;
    bool read = stream.Read("version", version);

    char* skinText = nullptr;
    const bool skinRead = stream.Read("skinFile", skinText);
    // Takes ownership whether or not the read succeeded; the pointer starts as null, so there is
    // nothing to free if it was never set.
    const std::unique_ptr<char[]> skinOwner(skinText);
    if (skinRead)
    {
        System::CFilePath skinFile(skinText);
        // Resolved against the current image's data folder, so a skin stored relative to it
        // follows the plug-in when that is moved.
        skinFile.MakeAbsolute(m_BaseFolder.GetString());
        CAutoLock guard(&m_SkinFileLock);
        // Assigned directly and not through SetSkinFile, so a value that comes from the file is
        // not noted as a change.
        m_SkinFile = skinFile.GetString();
    }
    read = skinRead && read;

    {
        CAutoLock guard(&m_InputCCSettingsLock);
        auto reader = MakeReader(m_InputCCSettings.GetVector());
        read = stream.Read("inputCCSettings", reader) && read;
    }
    {
        CAutoLock guard(&m_OutputCCSettingsLock);
        auto reader = MakeReader(m_OutputCCSettings.GetVector());
        read = stream.Read("outputCCSettings", reader) && read;
    }
    {
        CAutoLock guard(&m_OutputAutomationSettingsLock);
        if (version > 1)
        {
            auto reader = MakeReader(m_OutputAutomationSettings.GetVector());
            read = stream.Read("outputAutomationSettings", reader) && read;
        }
        else
        {
            // The list is reset rather than left alone, so values from before the read do not
            // survive when an old file is read without a preceding Load.
            GetDefaultOutputAutomationSettings(m_OutputAutomationSettings);
        }
    }

    double rate = GetDefaultOutputRefreshRate();
    if (version > 2)
    {
        // A rate whose text is damaged is read as the rate held.
        double stored = GetOutputRefreshRate();
        // Zero is accepted; -5, NaN or infinity is refused, and the rate already held is kept.
        // After Load that is the default rate, which it stores before reading.
        const bool rateRead = stream.Read("outputRefreshRate", stored) && std::isfinite(stored) && stored >= 0.0;
        if (rateRead)
            rate = stored;
        else
            rate = GetOutputRefreshRate();
        read = rateRead && read;
    }
    m_OutputRefreshRate.store(rate, std::memory_order_relaxed);
    return read;
}

} // namespace Orvex::Audio::Plugin
