#pragma once

#include "Orvex/DataModel/ObjectInfo.h"

namespace Orvex::Audio::DSP {

/// The description (name and comment) of one audio input pin of a filter.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
};

/// The description (name and comment) of one audio output pin of a filter.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
};

/// The plain pin description of the pin interface I, kept in the pin lists of a
/// process description. Thread: one at a time. Real-time safe: getters yes.
template <class I>
class TPinInfo : public DataModel::CObjectInfo, public virtual I
{
public:
    explicit TPinInfo(const char* name = nullptr, const char* comment = nullptr) : CObjectInfo(name, comment) {}
};

using CInputInfo = TPinInfo<IInputInfo>;
using COutputInfo = TPinInfo<IOutputInfo>;

} // namespace Orvex::Audio::DSP
