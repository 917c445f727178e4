#pragma once

#include "Orvex/DataModel/ObjectInfo.h"

namespace Orvex::Audio::DSP {

/// The description (name and comment) of one audio input pin of a filter.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
};

/// The plain input pin description, kept in the pin lists of a process
/// description. Thread: one at a time. Real-time safe: getters yes.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    explicit CInputInfo(const char* name = nullptr, const char* comment = nullptr)
        : CObjectInfo(name, comment)
    {
    }
};

} // namespace Orvex::Audio::DSP
