#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/TextCopy.h"

namespace Orvex::DataModel::Objects {

/// The description of a product: name, version text, copyright line, and the
/// maker's web address as the comment.
/// Ownership: texts returned stay the description's.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

/// A fixed product description: texts are copies, a null text stays null; it
/// never changes, so its provider never fires.
/// Thread: any once built (read only). Real-time safe: getters yes.
class CProductInfo : public virtual IConstProductInfo
{
public:
    CProductInfo(const char* name, const char* version, const char* copyright, const char* comment);
    /// Copies the four texts; takes no listener.
    explicit CProductInfo(const IConstProductInfo& other);
    CProductInfo(const CProductInfo& other);
    CProductInfo& operator=(const CProductInfo&) = delete;
    ~CProductInfo() override = default;

    const char* GetName() const override { return m_Name.Get(); }
    const char* GetComment() const override { return m_Comment.Get(); }
    Core::IEventProvider& GetInfoChangedEventProvider() override { return m_InfoChanged; }
    const char* GetVersion() const override { return m_Version.Get(); }
    const char* GetCopyright() const override { return m_Copyright.Get(); }

private:
    CTextCopy m_Name;
    CTextCopy m_Version;
    CTextCopy m_Copyright;
    CTextCopy m_Comment;
    Core::CEventProvider m_InfoChanged;
};

} // namespace Orvex::DataModel::Objects
