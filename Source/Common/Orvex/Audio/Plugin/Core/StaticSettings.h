#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

/// The process-wide configuration as a plug-in core sees it: the global
/// settings and the data paths shared by every instance of the process. The
/// plug-in core names it `CAudioPluginInternalsBase::IStaticSettings`.
/// Thread: any. Real-time safe: no.
/// Ownership: the configuration is process-wide; cores borrow it.
class IStaticSettings
{
public:
    /// Sizes the global settings to the parameters and loads the settings
    /// file, on the first call of the process only: every later call, whatever
    /// its parameters and from whatever thread, returns once that first one is
    /// done and changes nothing else. Each call counts one instance open,
    /// until its `CloseInstance`.
    virtual void Init(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                      const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    /// Counts one instance less. As the last one closes, a save of the global
    /// settings that another process's lock turned away is tried once more,
    /// waiting for that process a bounded time unless an owed save waited in
    /// vain already (the editor's close): nobody is left to try later.
    virtual void CloseInstance() = 0;
    virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
    virtual IAudioPluginDataPath& GetDataPath() = 0;
    virtual ~IStaticSettings() = default;
};

} // namespace Orvex::Audio::Plugin
