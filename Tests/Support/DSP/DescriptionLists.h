#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <string>
#include <vector>

namespace Orvex::Tests {

using CParamInfoList =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

/// A list of default descriptions of class C with the given names.
template <class C, class I>
CoreUtilities::TDynamicCollection<C, I> MakeDescriptions(const std::vector<std::string>& names)
{
    CoreUtilities::TDynamicCollection<C, I> list;
    list.GetVector().SetSize(static_cast<int>(names.size()), true);
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetVector()[i].SetName(names[static_cast<size_t>(i)].c_str());
    return list;
}

/// The names of a description list, in order.
template <class I>
std::vector<std::string> NamesOf(const Containers::IConstVector<I>& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list.Get(i).GetName() != nullptr ? list.Get(i).GetName() : "(null)");
    return names;
}

} // namespace Orvex::Tests
