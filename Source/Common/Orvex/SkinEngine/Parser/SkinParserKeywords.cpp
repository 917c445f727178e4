// The parser's own elements: INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE,
// TEMPLATE, VARIABLE, LOCAL_VARIABLE, REPEAT and SCRIPT.
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include "Orvex/Core/CharStringTokenizer.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/Utilities/ToString.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Function.h"
#include "Orvex/SkinEngine/Parser/InvalidFormulaMessage.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {

namespace {

/// `value` truncated toward zero into `truncated`; false when that does not
/// fit an int (infinities and NaN included).
bool TruncateToInt(float value, int& truncated)
{
    // Both bounds are powers of two that a float holds exactly; INT_MAX is not, hence the strict
    // upper test against 2147483648. NaN fails both comparisons, so the negated form rejects it
    // too. The cast below is undefined outside this range.
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return false;
    truncated = static_cast<int>(value);
    return true;
}

/// A formula's value as a variable's text: a whole number in decimal, any
/// other value with 11 significant digits ("0.33333334327" for 1/3).
Core::CCharString FormatVariableValue(float value)
{
    Core::CCharString text;
    int whole = 0;
    // Comparing back finds the fractions: 3.0 gives "3", while 0.5 truncates to 0, differs and
    // goes to the stream.
    if (TruncateToInt(value, whole) && static_cast<float>(whole) == value)
    {
        CoreUtilities::ToString<int>(whole, text);
        return text;
    }
    std::ostringstream stream;
    // The classic locale keeps the decimal separator a point, whatever the global locale of the
    // process is.
    stream.imbue(std::locale::classic());
    stream.precision(11);
    stream << value;
    text = stream.str().c_str();
    return text;
}

// Only an absent attribute gets the fallback; one present but empty keeps its empty text.
const char* GetValueOr(const Containers::IConstNamedAttributes& attributes, const char* name, const char* fallback)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr ? value : fallback;
}

} // namespace

bool CSkinParser::OpenInclude(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(Containers::GetPathAttribute(attributes, "file", m_RootFolder));
    return ParseFile(path != nullptr ? path.get() : "");
}

bool CSkinParser::OpenIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(Containers::GetPathAttribute(attributes, "file", m_RootFolder));
    const char* file = path != nullptr ? path.get() : "";
    // The resolved path is recorded before the file is parsed, so a file that names itself in
    // INCLUDE_ONCE is skipped the second time instead of recursing. A repeat counts as success.
    // Plain INCLUDE neither consults nor fills this set.
    if (!m_IncludedOnceFiles.emplace(file).second)
        return true;
    return ParseFile(file);
}

bool CSkinParser::OpenDefine(const Containers::IConstNamedAttributes&)
{
    m_InDefine = true;
    return true;
}

bool CSkinParser::CloseDefine()
{
    m_InDefine = false;
    return true;
}

bool CSkinParser::OpenUndefine(const Containers::IConstNamedAttributes&)
{
    m_InUndefine = true;
    return true;
}

bool CSkinParser::CloseUndefine()
{
    m_InUndefine = false;
    return true;
}

bool CSkinParser::OpenTemplate(const Containers::IConstNamedAttributes& attributes)
{
    // Set also when the template is refused: its body is then dropped.
    m_InTemplate = true;
    return m_Templates.BeginTemplate(attributes);
}

bool CSkinParser::CloseTemplate()
{
    // The result is held so that the flag is lowered whether or not the template ended well.
    const bool ended = m_Templates.EndTemplate();
    m_InTemplate = false;
    return ended;
}

bool CSkinParser::OpenVariable(const Containers::IConstNamedAttributes& attributes)
{
    return DefineVariable("VARIABLE", attributes);
}

// Serves VARIABLE and LOCAL_VARIABLE. A "formula" attribute takes precedence over "value", and
// when it fails the variable keeps whatever it held before.
bool CSkinParser::DefineVariable(const char* element, const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"mandatory id for VARIABLE attribute empty or missing"});
        return false;
    }
    // override="true" only silences the warning; the new definition replaces the old one either
    // way.
    if (m_Variables.GetValue(id) != nullptr && !Containers::IsAttributeEqual(attributes, "override", "true"))
        LogMessage(m_Log, Core::IMessageLog::Warning,
                   {id, " variable already in use. New definition will overwrite previous one."});
    if (const char* formula = attributes.GetValue("formula"))
    {
        // Charged before the formula is built, so a spent budget stops the work itself.
        if (IsBudgeted() && !ChargeReplay(FormulaCost))
            return false;
        CoreUtilities::CMemMessageLog why;
        const std::unique_ptr<Math::IConstant> constant(CreateConstantFromFormula(formula, &why));
        if (constant == nullptr)
        {
            LogInvalidFormula(m_Log, *this, element, {id, ":'", formula, "' is an invalid formula."}, why);
            return false;
        }
        m_Variables.SetValue(id, FormatVariableValue(constant->GetValue()));
        return true;
    }
    m_Variables.SetValue(id, GetValueOr(attributes, "value", ""));
    return true;
}

bool CSkinParser::OpenLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
    const Core::CCharString id(attributes.GetValue("id"));
    // Must be read before DefineVariable, after which the id would exist in any case. A second
    // LOCAL_VARIABLE with the same id is therefore not new and adds no second scope.
    const bool isNew = m_Variables.GetValue(id) == nullptr;
    const bool opened = DefineVariable("LOCAL_VARIABLE", attributes);
    // The variable ends with the element around it; one that existed before
    // keeps its new value.
    if (!id.IsEmpty() && isNew)
        m_LocalVariableScopes.push_back(SLocalVariable{m_ElementDepth - 1, id});
    return opened;
}

// A bad count or start becomes 0 and makes the result false, but recording starts all the same, so
// the body is still collected and CloseRepeat finds a template to end.
bool CSkinParser::OpenRepeat(const Containers::IConstNamedAttributes& attributes)
{
    bool opened = true;
    if (!EvaluateFormula(attributes, "count", m_RepeatCount))
    {
        m_RepeatCount = 0;
        opened = false;
    }
    if (!EvaluateFormula(attributes, "start", m_RepeatStart))
    {
        m_RepeatStart = 0;
        opened = false;
    }
    m_RepeatIndexList = attributes.GetValue("index_list");
    if (attributes.GetValue("index_list") != nullptr && attributes.GetValue("count") != nullptr)
        LogMessage(m_Log, Core::IMessageLog::Warning, {"REPEAT: index_list attribute overrides count attribute"});
    m_RecordingRepeat = true;
    Containers::CNamedAttributes body;
    // The body is recorded as a template under this fixed id, by which CloseRepeat takes it out
    // again.
    body.SetValue("id", "RepeatTemplate");
    m_RepeatBody.BeginTemplate(body);
    m_RepeatIndexName = GetValueOr(attributes, "index_name", "index");
    return opened;
}

/// Each repetition plays the body with the next index, as an element of its
/// own: the local variables it makes end with it. A template played inside
/// a repetition holds it until the template is done.
class CSkinParser::CRepetitions final : public IParsedTemplateInstance
{
public:
    CRepetitions(CSkinParser& parser, std::unique_ptr<IParsedTemplate> body, long long start, int count,
                 const Core::CCharString& indexList, Core::CCharString indexName)
        : m_Parser(parser), m_Body(std::move(body)), m_Start(start), m_Count(count),
          m_IndexName(std::move(indexName))
    {
        Core::CCharStringTokenizer tokens(indexList, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
            m_IndexList.push_back(tokens.GetToken());
        // A list replaces the count: "a;b;c" with a count of 10 gives three repetitions.
        if (!indexList.IsEmpty())
            m_Count = static_cast<int>(m_IndexList.size());
    }

    // True means that no repetitions remain, false that one is under way and Resume must be called
    // again. A newly made instance is not resumed here but on the next call. A null instance
    // leaves nothing to wait for, so its repetition is ended and the loop goes on to the next.
    bool Resume() override
    {
        for (;;)
        {
            if (m_Current != nullptr)
            {
                if (!m_Current->Resume())
                    return false;
                m_Current.reset();
                EndRepetition();
            }
            Containers::CNamedAttributes parameters;
            if (!NextRepetition(parameters))
                return true;
            // Raised before the body is instantiated, so that local variables made in it are
            // recorded at the depth of this repetition and not of the elements around REPEAT.
            ++m_Parser.m_ElementDepth;
            m_Current = m_Body->Instantiate(parameters, m_Parser);
            if (m_Current != nullptr)
                return false;
            EndRepetition();
        }
    }

private:
    /// False when the repetitions are done or the budget is spent.
    bool NextRepetition(Containers::CNamedAttributes& parameters)
    {
        if (m_Next >= m_Count)
            return false;
        // Each repetition is charged, even one with an empty body, which bounds a huge count.
        // Resume then reports the end as it does after a normal finish, so the failure has to be
        // left in m_ParseSucceeded.
        if (!m_Parser.ChargeReplay(ElementCost))
        {
            m_Parser.m_ParseSucceeded = false;
            return false;
        }
        Core::CCharString index;
        // The sum is made in long long: start 2147483647 with count 2 gives 2147483647 and
        // 2147483648, with no int overflow.
        if (m_IndexList.empty())
            index.Format("%lld", m_Start + m_Next);
        else
            index = m_IndexList[static_cast<std::size_t>(m_Next)];
        ++m_Next;
        parameters.SetValue(m_IndexName, index);
        return true;
    }

    void EndRepetition()
    {
        // The depth goes down first, so that the scopes of this repetition lie deeper than the
        // current depth when they are closed.
        --m_Parser.m_ElementDepth;
        m_Parser.CloseLocalVariableScopes();
    }

    CSkinParser& m_Parser;
    // Owned here because CloseRepeat clears the recorder before the first repetition plays.
    std::unique_ptr<IParsedTemplate> m_Body;
    long long m_Start;
    int m_Count;
    std::vector<Core::CCharString> m_IndexList;
    Core::CCharString m_IndexName;
    // Counts the repetitions started; it is both the offset from m_Start and the position in
    // m_IndexList.
    int m_Next = 0;
    std::unique_ptr<IParsedTemplateInstance> m_Current;
};

bool CSkinParser::CloseRepeat()
{
    m_RepeatBody.EndTemplate();
    m_RecordingRepeat = false;
    // Removing the template hands its ownership over, so it survives the Clear below. Without a
    // body there is nothing to play, and the element still succeeds.
    std::unique_ptr<IParsedTemplate> body = m_RepeatBody.GetTemplates().RemoveTemplate("RepeatTemplate");
    auto repetitions = body != nullptr
                           ? std::make_unique<CRepetitions>(*this, std::move(body), m_RepeatStart, m_RepeatCount,
                                                            m_RepeatIndexList, m_RepeatIndexName)
                           : nullptr;
    // The body played below may hold REPEAT elements of its own.
    m_RepeatBody.Clear();
    // Comes after the constructor has taken count, start, list and name; any earlier and the
    // repetitions would get the emptied values.
    ResetRepeat();
    if (repetitions == nullptr)
        return true;
    // Inside a template's playback the repetitions wait on the parser's own
    // stack, as a template played there does.
    ++m_ReplayDepth;
    m_Playbacks.push_back(SPlayback{std::move(repetitions), nullptr, {}});
    PlayFromHandler();
    return true;
}

bool CSkinParser::OpenScript(const Containers::IConstNamedAttributes& attributes)
{
    if (attributes.GetValue("src") == nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"SCRIPT: missing mandatory src attribute."});
        return false;
    }
    // A script with a source is only warned about and the parse goes on; a missing src is an
    // error.
    LogMessage(m_Log, Core::IMessageLog::Warning, {"SCRIPT: current engine does not supports scripts."});
    return true;
}

// `value` is written only on success. A plain decimal integer is read directly, without charge and
// exactly; anything else is built as a formula and truncated, so a result of 7.9 gives 7. That way
// passes through a float, which can't hold each int above 16777216.
bool CSkinParser::EvaluateFormula(const Containers::IConstNamedAttributes& attributes, const char* name, int& value)
{
    const char* text = GetValueOr(attributes, name, "");
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // An absent attribute arrives as empty text, which ends at once with the number 0, so a REPEAT
    // without start counts from 0. "2*3" stops at the "*" and goes on to the formula. errno
    // catches overflow of long, the INT limits catch values that fit only a wider long.
    if (*end == '\0' && errno == 0 && number >= INT_MIN && number <= INT_MAX)
    {
        value = static_cast<int>(number);
        return true;
    }
    if (IsBudgeted() && !ChargeReplay(FormulaCost))
        return false;
    CoreUtilities::CMemMessageLog why;
    const std::unique_ptr<Math::IConstant> constant(CreateConstantFromFormula(text, &why));
    if (constant != nullptr && TruncateToInt(constant->GetValue(), value))
        return true;
    // Here the formula itself was valid, so the builder's log may lack a reason for the refusal;
    // one is added for the message below.
    if (constant != nullptr)
        why.Log(Core::IMessageLog::Error, "Its value is infinite, not a number or beyond the range of an int.", 0);
    Core::CCharString line;
    CoreUtilities::ToString<int>(GetLineNumber(), line);
    LogInvalidFormula(m_Log, *this, "REPEAT", {"Line ", line, ":'", text, "' is an invalid formula."}, why);
    return false;
}

void CSkinParser::ResetRepeat()
{
    m_RepeatCount = 0;
    m_RepeatStart = 0;
    m_RepeatIndexList.Clear();
    m_RepeatIndexName.Clear();
    m_RecordingRepeat = false;
}

} // namespace Orvex::SkinEngine
