#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::Testing {

/// Writes the elements it receives into one trace: "NAME(a=1,b=2)" for a start,
/// attributes in name order, and "/NAME" for an end, separated by spaces.
class CElementTrace
{
public:
    void AddStart(const char* name, const Containers::IConstNamedAttributes& attributes);
    void AddEnd(const char* name);

    /// The trace so far, and a fresh start.
    std::string Take();

private:
    std::string m_Text;
};

/// Registers with a parser a start and an end handler for each of the given
/// element names, recording them into `trace`. The start of an element named
/// "FAIL" returns false.
void RegisterRecordingHandlers(CSkinParser& parser, CElementTrace& trace, std::initializer_list<const char*> names);

/// Receives played-back elements directly, recording them into a trace.
class CRecordingElementHandler : public IParserElementHandler
{
public:
    bool OnElementStart(const char* name, Containers::INamedAttributes& attributes) override;
    bool OnElementEnd(const char* name) override;

    CElementTrace trace;
};

/// Texts in order, as a test expects the lines of a log or the identifiers of
/// a model.
using CStrings = std::vector<std::string>;

/// The messages of a log, one line each time it was logged: "E ", "W " or
/// "I " and the text.
std::vector<std::string> LogLines(const CoreUtilities::CMemMessageLog& log);
/// The texts of the log's messages of one level, 'E', 'W' or 'I', in order.
std::vector<std::string> LogTexts(const CoreUtilities::CMemMessageLog& log, char level);

} // namespace Orvex::SkinEngine::Testing
