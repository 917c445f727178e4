/*
 * Loads a plug-in's model in two passes over one file, publishing plug-in and shared objects in
 * between so that the second pass can find them.
 */
#include "Orvex/Audio/Plugin/Model/PluginModelLoading.h"

#include "Orvex/Audio/Plugin/Model/PluginObjectsExposure.h"
#include "Orvex/SkinEngine/Model/ModelImport.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

namespace Orvex::SkinEngine {

bool LoadPluginModel(const char* path, CSkinModel& model, const Audio::Plugin::IPluginGUIConnections& connections,
                     Core::IMessageLog* log, Core::ICommand* first, Core::ICommand* second, CSkinModel* shared)
{
    CSkinParser parser(log);
    CSkinModelFactory factory(log, &parser, &model, nullptr);
    AddPluginDefines(connections, factory.GetVariables());
    if (!factory.PreParseModel(path))
        return false;
    // The defines must precede the pre-parse and this record must follow it, because the
    // publishing calls below build only what it marks as used.
    ISkinModelExposure& usage = model.GetExposure();
    ExposePluginObjects(connections, model, &usage, first, second, nullptr, nullptr);
    if (shared != nullptr)
        ImportModelObjects(model, *shared, &usage);
    return factory.ParseModel(path, true);
}

} // namespace Orvex::SkinEngine
