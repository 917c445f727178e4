/*
 * Turns what a skin parser or an element player reports into plain strings that a test can compare
 * at once. The start and end handlers registered by one call share the caller's trace, so the text
 * keeps the order in which elements came, nested ones between their parent's start and end. The
 * trace must therefore outlive the last parse that uses those handlers. The log helpers flatten
 * messages in the same way, one line per occurrence.
 */
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"

#include "Orvex/Core/Command.h"
#include "Support/Core/AttributePairs.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine::Testing {

namespace {

class CRecordingStart : public CSkinParser::CStartHandler
{
public:
    CRecordingStart(const char* name, CElementTrace& trace) : m_Name(name), m_Trace(trace) {}

    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        m_Trace.AddStart(m_Name.c_str(), attributes);
        // Recorded first, refused after: a failing start still shows in the trace, as "FAIL()".
        return m_Name != "FAIL";
    }

private:
    std::string m_Name;
    CElementTrace& m_Trace;
};

class CRecordingEnd : public CSkinParser::CEndHandler
{
public:
    CRecordingEnd(const char* name, CElementTrace& trace) : m_Name(name), m_Trace(trace) {}

    bool Execute() override
    {
        m_Trace.AddEnd(m_Name.c_str());
        return true;
    }

private:
    std::string m_Name;
    CElementTrace& m_Trace;
};

} // namespace

void CElementTrace::AddStart(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (!m_Text.empty())
        m_Text += ' ';
    m_Text += name;
    m_Text += '(';
    // Empty before the first attribute and a comma from then on; an element without attributes
    // gives "()".
    const char* separator = "";
    for (const auto& pair : Containers::Testing::Pairs(attributes))
    {
        m_Text += separator + pair.first + '=' + pair.second;
        separator = ",";
    }
    m_Text += ')';
}

void CElementTrace::AddEnd(const char* name)
{
    if (!m_Text.empty())
        m_Text += ' ';
    m_Text += '/';
    m_Text += name;
}

std::string CElementTrace::Take()
{
    std::string taken;
    // The swap leaves the member empty, so the next entry begins without a leading space.
    taken.swap(m_Text);
    return taken;
}

void RegisterRecordingHandlers(CSkinParser& parser, CElementTrace& trace, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        parser.SetElementStartHandler(name, std::make_unique<CRecordingStart>(name, trace));
        parser.SetElementEndHandler(name, std::make_unique<CRecordingEnd>(name, trace));
    }
}

bool CRecordingElementHandler::OnElementStart(const char* name, Containers::INamedAttributes& attributes)
{
    // Accepts even an element named "FAIL", unlike the handlers registered with a parser.
    trace.AddStart(name, attributes);
    return true;
}

bool CRecordingElementHandler::OnElementEnd(const char* name)
{
    trace.AddEnd(name);
    return true;
}

std::vector<std::string> LogLines(const CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> lines;
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        const char* level = messages[i].level == Core::IMessageLog::Error     ? "E "
                            : messages[i].level == Core::IMessageLog::Warning ? "W "
                                                                              : "I ";
        // An entry with count 2 becomes two equal lines.
        lines.insert(lines.end(), static_cast<std::size_t>(messages[i].count),
                     level + std::string(messages[i].text.GetString()));
    }
    return lines;
}

std::vector<std::string> LogTexts(const CoreUtilities::CMemMessageLog& log, char level)
{
    std::vector<std::string> texts;
    for (const std::string& line : LogLines(log))
    {
        // A line starts with its level letter and a space, so index 0 exists and the text begins
        // at 2.
        if (line[0] == level)
            texts.push_back(line.substr(2));
    }
    return texts;
}

} // namespace Orvex::SkinEngine::Testing
