#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/TemplateNode.h"
#include "Orvex/SkinEngine/Parser/TextMap.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

/// Records runs of elements as named templates: `BeginTemplate` at the start
/// tag of the recording element, `AddElement` and `EndElement` for every
/// element inside it, `EndTemplate` at its end tag.
///
/// The recording element's name (for example "TEMPLATE" or "REPEAT") is
/// counted while recording, so that the caller can tell the end tag that
/// closes the recording from that of a nested element of the same name. An
/// element named like the inner-content name (for example
/// "TEMPLATE_INNER_CONTENT") directly in the recorded body marks where the
/// instantiating element's content goes. An empty name matches no element.
///
/// Stored form of the templates: "itemsCount" (int), then "item0", "item1",
/// ... (objects holding "name" and "value", the root node).
/// Thread: the parsing thread. Real-time safe: no (allocates).
/// Ownership: the recorder owns its templates until `Clear` or `RemoveTemplate`;
/// the log is borrowed (null: nothing is reported).
class CTemplateParser
{
public:
    /// The recorded templates by name, exact byte comparison.
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        CTemplatesMap() = default;
        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;
        ~CTemplatesMap() override;

        IParsedTemplate* GetTemplate(const char* name) const override;
        std::unique_ptr<IParsedTemplate> RemoveTemplate(const char* name) override;
        CTemplateRootNode* Find(const char* name) const;
        bool IsEmpty() const { return m_Templates.empty(); }
        /// Adds `root` under `name`; false (and `root` dropped) when the name is
        /// taken.
        bool Add(const char* name, std::unique_ptr<CTemplateRootNode> root);
        void Clear() { m_Templates.clear(); }
        void Swap(CTemplatesMap& other) { m_Templates.swap(other.m_Templates); }

        /// Writes the count, then each template; stops at the first template
        /// that fails (false), else the count's result.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Adds the templates read to those present; a name already present
        /// keeps its template. Stops at the first template that fails (false).
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        TTextMap<std::unique_ptr<CTemplateRootNode>> m_Templates;
    };

    CTemplateParser(const char* elementName, const char* innerContentName, Core::IMessageLog* log);
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;

    /// Opens the recording of a template named by the "id" attribute, the other
    /// attributes being the defaults of its parameters. An absent "id" or one
    /// already recorded is reported and refused (false): nothing is recorded
    /// until the recording element closes, and an existing template is never
    /// replaced.
    bool BeginTemplate(const Containers::IConstNamedAttributes& attributes);
    /// Closes the template being recorded. Always true.
    bool EndTemplate();
    /// Records the start of an element into the element open last.
    void AddElement(const char* name, const Containers::IConstNamedAttributes& attributes);
    /// Records `node`, whole and closed, into the element open last.
    void AddRecorded(std::unique_ptr<CTemplateNode> node);
    /// Records the end of the element open last; true when `name` is the
    /// recording element's name.
    bool EndElement(const char* name);

    IParsedTemplatesMap& GetTemplates() { return m_Templates; }
    /// The template named `name`, or null. Ownership: the recorder's.
    CTemplateRootNode* FindTemplate(const char* name) const { return m_Templates.Find(name); }
    bool HasTemplates() const { return !m_Templates.IsEmpty(); }
    /// Deletes every template and ends any recording.
    void Clear();
    /// Exchanges the recorded templates with those of `other`; the
    /// recordings running stay where they are.
    void SwapTemplates(CTemplateParser& other) { m_Templates.Swap(other.m_Templates); }

    /// The number of recorded elements open, the template root included (1
    /// while only the root is open; 0 when not recording).
    int GetRecordingDepth() const { return static_cast<int>(m_Recording.size()); }
    /// The number of open recorded elements named like the recording element.
    int GetNestingLevel() const { return m_NestingLevel; }

private:
    bool IsNamed(const char* name, const Core::CCharString& reference) const;

    CTemplatesMap m_Templates;
    Core::IMessageLog* m_Log;
    std::vector<CTemplateNode*> m_Recording;
    Core::CCharString m_ElementName;
    Core::CCharString m_InnerContentName;
    bool m_HasInnerContent = false;
    int m_NestingLevel = 0;
};

} // namespace Orvex::SkinEngine
