#pragma once

#include "Orvex/DataModel/ObjectInfo.h"

namespace Orvex::Audio::DSP {

/// The description (name and comment) of one audio output pin of a filter.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
};

/// The plain output pin description, kept in the pin lists of a process
/// description. Thread: one at a time. Real-time safe: getters yes.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    explicit COutputInfo(const char* name = nullptr, const char* comment = nullptr)
        : CObjectInfo(name, comment)
    {
    }
};

} // namespace Orvex::Audio::DSP
