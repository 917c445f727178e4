#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace Orvex::Audio::Plugin {

/// The user's defaults for every instance of the plug-in in the process: the
/// global skin, the default MIDI input and output control-change settings per
/// parameter, the default automation settings per output parameter and the
/// output refresh rate. They live in the file "global.pref" of the user folder.
///
/// Lists are given as views of settings lists (`CMIDICCSettings`,
/// `CAutomationSettings`); copying between two lists covers the smaller of the
/// two sizes and never resizes either.
/// Thread: any. Each list and the skin file have their own recursive lock; a
/// setter raises its event on the calling thread while it still holds that
/// lock, so a listener may call the getters of the same list.
/// Real-time safe: no (locks, allocates, raises events).
/// Ownership: texts returned through `out` are new[] arrays the caller frees;
/// the event providers stay the settings object's.
/// Units: refresh rates in outputs per second.
class IAudioPluginDefaultSettings
{
public:
    /// Puts the defaults in place, then reads "global.pref" over them; nothing
    /// when the settings file has no path. Raises no event.
    virtual void Load() = 0;
    /// Writes the settings changed since they were read or last saved (the
    /// skin, the refresh rate, and each list entry on its own) over those
    /// "global.pref" holds at that moment, so that a change another
    /// process saved meanwhile stays; the others are written as the file has
    /// them (defaults when it has none). The read and the replacement are one
    /// step for every process that saves through this operation; a save
    /// waits for another process's only a bounded time, then fails as a
    /// failed write does. The file is written in full or not at all: a failed
    /// write leaves it as it was and keeps the changes for the next save. False when nothing could be
    /// written; `failure`, when given, then says why (the path, a colon and
    /// the reason).
    virtual bool Save(Core::CCharString* failure = nullptr) = 0;
    /// Whether a save failed because another process kept the folder locked
    /// and none has written the changes since: they wait for `SaveOwed`.
    virtual bool IsSaveOwed() const = 0;
    /// Saves when a save is owed, waiting for another process's lock at
    /// most `patience`; true when none is owed (any more). A failure keeps
    /// the save owed, whatever its reason; `failure`, when given, then says
    /// why, as for Save. Once an owed save waited and the lock outlasted it,
    /// the later ones until the next Save try without waiting: the holder
    /// has shown it does not let go within moments, and each caller (the
    /// editor closing, the last instance closing) would make the person wait
    /// again for nothing.
    virtual bool SaveOwed(std::chrono::milliseconds patience, Core::CCharString* failure = nullptr) = 0;

    /// Stores the global skin path (absolute). Raises no event.
    virtual void SetSkinFile(const char* path) = 0;
    /// Copy the given list into the global one, then raise that list's event.
    virtual void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputAutomationSettings(const Containers::IConstVector<IAutomationSetting>& settings) = 0;
    /// Stores the rate and raises the refresh-rate event only when it differs
    /// from the stored one.
    virtual void SetOutputRefreshRate(double rate) = 0;

    virtual void GetSkinFile(char*& out) const = 0;
    /// Copy the global list into the given one; no event of the settings.
    virtual void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;

    /// The factory skin path.
    virtual void GetDefaultSkinFile(char*& out) const = 0;
    /// Writes the default MIDI input assignment into the given list: entry k of
    /// at most 128 parameters listens on any channel (0) to controller k; of
    /// more, on channel 1 + (k / 128) mod 16 to controller k mod 128. Each
    /// entry disabled, with the "Linear" curve and its parameter's range.
    virtual void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    /// Writes the default MIDI output assignment: with j = k + 1, entry k sends
    /// on channel 1 + (j / 128) mod 16 as controller j mod 128, disabled, with
    /// the "Linear" curve and its output parameter's range.
    virtual void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    /// Disables every entry of the given list.
    virtual void GetDefaultOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;

    virtual Core::IEventProvider& GetInputCCSettingsChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetOutputAutomationSettingsChangedEventProvider() = 0;
    /// Part of the interface; nothing raises it.
    virtual Core::IEventProvider& GetSpareEventProvider() = 0;
    virtual Core::IEventProvider& GetOutputRefreshRateChangedEventProvider() = 0;

    virtual ~IAudioPluginDefaultSettings() = default;
};

/// The process-wide global settings (see `IAudioPluginDefaultSettings`), sized
/// to the parameters of the first plug-in core of the process.
///
/// "global.pref" is an XML document with root "GlobalSettings": int "version"
/// 3, string "skinFile" (relative to the plug-in data folder when it lies inside
/// it), the objects "inputCCSettings", "outputCCSettings" and
/// "outputAutomationSettings" (lists with the item name "item"), and double
/// "outputRefreshRate". Reading keeps the lists' sizes: entries the file lacks
/// keep their defaults, extra entries are ignored.
/// Thread: any (see the interface). Real-time safe: no.
/// Ownership: the data paths are borrowed and outlive the settings.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    static constexpr int Version = 3;
    static constexpr double InitialOutputRefreshRate = 50.0;
    /// How long Save waits while another process saves "global.pref" before
    /// it gives up: a save takes milliseconds, so a longer hold is a process
    /// that stopped with the lock, and the person pressing "Ok" waits.
    static constexpr std::chrono::milliseconds LockPatience{3000};

    /// Empty lists, the factory skin, both refresh rates 50.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* paths);
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
    ~CAudioPluginDefaultSettings() override;

    void Load() override;
    /// Waits for another process's lock at most `LockPatience`.
    bool Save(Core::CCharString* failure = nullptr) override;
    bool IsSaveOwed() const override { return m_SaveOwed.load(std::memory_order_relaxed); }
    bool SaveOwed(std::chrono::milliseconds patience, Core::CCharString* failure = nullptr) override;

    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputAutomationSettings(const Containers::IConstVector<IAutomationSetting>& settings) override;
    void SetOutputRefreshRate(double rate) override;

    void GetSkinFile(char*& out) const override;
    void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const override;
    double GetOutputRefreshRate() const override { return m_OutputRefreshRate.load(std::memory_order_relaxed); }

    void GetDefaultSkinFile(char*& out) const override;
    void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetDefaultOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const override;
    double GetDefaultOutputRefreshRate() const override
    {
        return m_DefaultOutputRefreshRate.load(std::memory_order_relaxed);
    }

    Core::IEventProvider& GetInputCCSettingsChangedEventProvider() override { return m_InputCCSettingsChanged; }
    Core::IEventProvider& GetOutputCCSettingsChangedEventProvider() override { return m_OutputCCSettingsChanged; }
    Core::IEventProvider& GetOutputAutomationSettingsChangedEventProvider() override
    {
        return m_OutputAutomationSettingsChanged;
    }
    Core::IEventProvider& GetSpareEventProvider() override { return m_Spare; }
    Core::IEventProvider& GetOutputRefreshRateChangedEventProvider() override { return m_OutputRefreshRateChanged; }

    /// The rate that Load falls back on; every plug-in core sets it. No event.
    void SetDefaultOutputRefreshRate(double rate);
    /// Sizes the three lists and keeps copies of the descriptions: one MIDI
    /// input entry per input parameter, one MIDI output and one automation entry
    /// per output parameter, each with its default assignment. No event.
    void SetParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs);

    /// Writes the items of "global.pref"; true when every item was written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads them back over the current values (a missing item keeps its
    /// value; a file older than version 2 or 3 gives the automation and refresh
    /// rate defaults). A refresh rate that is not a finite number of at least
    /// 0 is refused. True when every item was read. No event.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    /// Resizes `infos` to the count of `source` and copies every description.
    static void CopyParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source,
                               CParamInfos& infos);
    /// The factory skin path.
    Core::CCharString GetFactorySkinFile() const;

    /// The single settings that a setter changed since the last Load or
    /// Save, one bit each in `m_Unsaved`; the lists note their changed
    /// entries one by one.
    enum EChange : unsigned
    {
        SkinFileChange = 1u << 0,
        RefreshRateChange = 1u << 1
    };
    /// Everything now stands as read or saved.
    void ForgetChanges();
    /// Save, waiting for another process's lock at most `patience`;
    /// `lockOutlasted` tells whether the lock was still kept at the end.
    bool SaveWithin(std::chrono::milliseconds patience, Core::CCharString* failure, bool& lockOutlasted);

    CMIDICCSettings m_InputCCSettings;
    CMIDICCSettings m_OutputCCSettings;
    CAutomationSettings m_OutputAutomationSettings;
    Core::CCharString m_SkinFile;
    const IAudioPluginDataPath* m_Paths;
    System::CMTEventProvider m_InputCCSettingsChanged;
    System::CMTEventProvider m_OutputCCSettingsChanged;
    System::CMTEventProvider m_OutputAutomationSettingsChanged;
    System::CMTEventProvider m_Spare;
    System::CMTEventProvider m_OutputRefreshRateChanged;
    CParamInfos m_InputsInfo;
    CParamInfos m_OutputsInfo;
    mutable System::CCriticalSection m_InputCCSettingsLock;
    mutable System::CCriticalSection m_OutputCCSettingsLock;
    mutable System::CCriticalSection m_OutputAutomationSettingsLock;
    mutable System::CCriticalSection m_SkinFileLock;
    Core::CCharString m_BaseFolder;
    std::atomic<double> m_OutputRefreshRate{InitialOutputRefreshRate};
    std::atomic<double> m_DefaultOutputRefreshRate{InitialOutputRefreshRate};
    std::atomic<unsigned> m_Unsaved{0};
    /// Set while the changes wait for another process's lock.
    std::atomic<bool> m_SaveOwed{false};
    /// Set once an owed save waited for the lock in vain; cleared by Save.
    std::atomic<bool> m_OwedWaitSpent{false};
    /// The entries of each list that a setter changed since the last Load or
    /// Save, under that list's lock.
    std::vector<bool> m_UnsavedInputs;
    std::vector<bool> m_UnsavedOutputs;
    std::vector<bool> m_UnsavedAutomation;
};

} // namespace Orvex::Audio::Plugin
