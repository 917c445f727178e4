#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Disconnect.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"

namespace Orvex::SkinEngine {

/// The command of a FUNCTION_INVOKE_ACTION "OpenUrl": opens the current text
/// of a string object with the user's default application. The text goes to
/// the opener as one argument, never through a shell, since it comes from a
/// skin or from whatever writes the string.
/// Thread: the model's. Real-time safe: no.
/// Ownership: the string is borrowed until `Disconnect`.
class COpenUrlFunctionWrapperCommand : public virtual Core::ICommand,
                                       public virtual Core::IDisconnect,
                                       public virtual Core::TIConnect<DataModel::ConstStringObject>
{
public:
    /// Nothing without a string.
    void Execute() override;
    void Connect(DataModel::ConstStringObject& source) override { m_String = &source; }
    void Disconnect() override { m_String = nullptr; }

private:
    DataModel::ConstStringObject* m_String = nullptr;
};

} // namespace Orvex::SkinEngine
