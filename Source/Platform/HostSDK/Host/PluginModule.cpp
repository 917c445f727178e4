/*
 * Opens a plug-in module or takes a ready group, initialises the group, copies what it declares
 * and then makes instances from it. Load and Adopt each fill an SLoaded and pass it to Start,
 * which builds the CPluginModule. The SLoaded is shared: the module object holds it, and
 * CreateInstance hands it to each instance as its keep-alive, so the group and its code last until
 * the last holder lets go. A failure on the way drops the only reference, which deletes the group
 * and closes the module.
 */
#include "Platform/HostSDK/Host/PluginModule.h"

#include <dlfcn.h>

namespace Platform::HostSDK {

/// The open module and its group. Deleting it deletes the group before the
/// module's code goes away.
struct CPluginModule::SLoaded
{
    void* handle = nullptr;
    CProcessGroup* group = nullptr;

    SLoaded() = default;
    SLoaded(const SLoaded&) = delete;
    SLoaded& operator=(const SLoaded&) = delete;
    ~SLoaded()
    {
        delete group;
        // An adopted group came without a module, so there is no handle to close.
        if (handle != nullptr)
            dlclose(handle);
    }
};

std::unique_ptr<CPluginModule> CPluginModule::Load(const std::string& path, std::string& error)
{
    auto loaded = std::make_shared<SLoaded>();
    // RTLD_NOW makes a missing symbol fail here, where it can be reported, and not at a later
    // call; RTLD_LOCAL keeps the module's symbols out of the lookup for modules loaded afterwards.
    loaded->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded->handle == nullptr)
    {
        // dlerror may return null, and a null pointer must not be appended to a string.
        const char* reason = dlerror();
        error = "cannot open " + path + ": " + (reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    void* entry = dlsym(loaded->handle, kCreateProcessGroupSymbol);
    if (entry == nullptr)
    {
        error = path + " exports no CProcessGroup::CreateProcessGroup";
        return nullptr;
    }
    loaded->group = reinterpret_cast<CreateProcessGroupFunction>(entry)();
    if (loaded->group == nullptr)
    {
        error = path + ": CProcessGroup::CreateProcessGroup gave no group";
        return nullptr;
    }
    return Start(std::move(loaded), error);
}

std::unique_ptr<CPluginModule> CPluginModule::Adopt(CProcessGroup* group, std::string& error)
{
    auto loaded = std::make_shared<SLoaded>();
    // The group is owned from here on, so a failure in Start deletes it.
    loaded->group = group;
    if (group == nullptr)
    {
        error = "no process group";
        return nullptr;
    }
    return Start(std::move(loaded), error);
}

std::unique_ptr<CPluginModule> CPluginModule::Start(std::shared_ptr<SLoaded> loaded, std::string& error)
{
    CProcessGroup& group = *loaded->group;
    const SDKResult initialized = group.Initialize();
    if (initialized != kSDKNoError)
    {
        error = "the process group failed to initialise (" + std::to_string(initialized) + ")";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. `group` stays valid after the
    // move, because only the pointer moves and the SLoaded stays where it is.
    std::unique_ptr<CPluginModule> module(new CPluginModule(std::move(loaded)));
    module->m_ManufacturerNames = group.GetManufacturerNames();
    module->m_ManufacturerID = group.GetManufacturerID();
    module->m_PluginNames = group.GetPluginNames();
    module->m_PluginVersion = group.GetPluginVersion();
    module->m_UsesMIDI = group.UsesMIDI();
    for (std::int32_t index = 0; index < group.GetEffectTypeCount(); ++index)
    {
        const IEffectType* type = group.GetEffectType(index);
        if (type == nullptr)
            continue;
        SEffectTypeInfo info;
        info.typeNumber = type->GetTypeNumber();
        info.productID = type->GetProductID();
        info.names = type->GetTypeNames();
        info.attribute = type->GetTypeAttribute();
        info.inputStemFormat = type->GetInputStemFormat();
        info.outputStemFormat = type->GetOutputStemFormat();
        for (std::int32_t feature = 0; feature < type->GetFeatureCount(); ++feature)
            info.features.push_back(type->GetFeature(feature));
        module->m_EffectTypes.push_back(std::move(info));
    }
    return module;
}

CPluginModule::CPluginModule(std::shared_ptr<SLoaded> loaded) : m_Loaded(std::move(loaded))
{
}

CPluginModule::~CPluginModule() = default;

std::unique_ptr<CHostInstance> CPluginModule::CreateInstance(std::int32_t typeIndex,
                                                             const SHostInstanceSettings& settings,
                                                             SDKResult* result)
{
    IEffectType* type = m_Loaded->group->GetEffectType(typeIndex);
    if (type == nullptr)
    {
        if (result != nullptr)
            *result = kSDKErrorBadIndex;
        return nullptr;
    }
    IEffectInstance* instance = type->CreateInstance();
    if (instance == nullptr)
    {
        if (result != nullptr)
            *result = kSDKErrorNotReady;
        return nullptr;
    }
    const SHostInstanceIdentity identity{m_ManufacturerID, type->GetProductID(), type->GetTypeNumber()};
    // The first instance gets host identifier 1, the next 2; a number is used up even when Create
    // fails. Create takes over the instance and deletes it on failure, so nothing is left to
    // release here.
    return CHostInstance::Create(instance, settings, m_NextHostID++, identity, m_Loaded, result);
}

} // namespace Platform::HostSDK
