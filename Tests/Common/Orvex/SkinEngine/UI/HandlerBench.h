#pragma once

#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/GUISkinData.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Common/Orvex/SkinEngine/UI/ElementAttributes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::Testing {

/// An element handler over fresh skin data, with a root cell, for the steps
/// the element callbacks share; the usage record says which properties the
/// "skin" refers to.
class CHandlerBench
{
public:
    CHandlerBench()
    {
        CSkinUIElementsHandler::CHandlerState state = handler.MakeDefaultState();
        state.cell = &root;
        handler.SetHandlerState(state);
    }

    void Use(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            skin.GetModel().GetExposure().AddUsedId(id);
    }

    /// The parameter published under `id`, or null.
    DataModel::ConstParamObject* Param(const char* id)
    {
        return FindTypedObject<DataModel::ConstParamObject>(&skin.GetModel().GetObjectsDictionary(), id, false);
    }

    DataModel::ParamObject* WritableParam(const char* id)
    {
        return FindTypedObject<DataModel::ParamObject>(&skin.GetModel().GetObjectsDictionary(), id, false);
    }

    std::vector<std::string> Lines() const { return LogLines(log); }

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    /// Outlives the skin data, which takes the cells inserted into it back.
    Layout::CGroupLayoutCell root{0, 0, 0, 0, 0, Layout::VerticalLayout};
    CGUISkinData skin{nullptr, nullptr, &log};
    CSkinUIElementsHandler handler{&log, &parser, &skin, &GUI::CResourcesManager::GetInstance(), nullptr};
};

/// One of the handler's element callbacks.
using COpen = bool (CSkinUIElementsHandler::*)(const Containers::IConstNamedAttributes&);

/// Opens an element on the bench's handler as the parser does; what the
/// callback returned.
inline bool Open(CHandlerBench& bench, COpen open, CAttributePairs pairs = {})
{
    const Containers::CNamedAttributes attributes = Attributes(pairs);
    bench.handler.BeginElement();
    return (bench.handler.*open)(attributes);
}

} // namespace Orvex::SkinEngine::Testing
