#include "Orvex/Math/Formula/FormulaSyntaxTree.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// The generated headers define every token name as a macro: they come last.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Orvex::SkinEngine {

static_assert(static_cast<int>(EFormulaToken::Param) == PARAM);
static_assert(static_cast<int>(EFormulaToken::Negate) == NEGATE);
static_assert(static_cast<int>(EFormulaToken::String) == STRING);
static_assert(static_cast<int>(EFormulaToken::Or) == OR);
static_assert(static_cast<int>(EFormulaToken::And) == AND);
static_assert(static_cast<int>(EFormulaToken::Equals) == EQUALS);
static_assert(static_cast<int>(EFormulaToken::NotEquals) == NOTEQUALS);
static_assert(static_cast<int>(EFormulaToken::LowerThan) == LTH);
static_assert(static_cast<int>(EFormulaToken::LowerThanEqual) == LTEQ);
static_assert(static_cast<int>(EFormulaToken::GreaterThan) == GT);
static_assert(static_cast<int>(EFormulaToken::GreaterThanEqual) == GTEQ);
static_assert(static_cast<int>(EFormulaToken::Plus) == PLUS);
static_assert(static_cast<int>(EFormulaToken::Minus) == MINUS);
static_assert(static_cast<int>(EFormulaToken::Mult) == MULT);
static_assert(static_cast<int>(EFormulaToken::Div) == DIV);
static_assert(static_cast<int>(EFormulaToken::Mod) == MOD);
static_assert(static_cast<int>(EFormulaToken::Pow) == POW);
static_assert(static_cast<int>(EFormulaToken::Not) == NOT);
static_assert(static_cast<int>(EFormulaToken::Integer) == INTEGER);
static_assert(static_cast<int>(EFormulaToken::Float) == FLOAT);
static_assert(static_cast<int>(EFormulaToken::DateTime) == DATETIME);
static_assert(static_cast<int>(EFormulaToken::Boolean) == BOOLEAN);
static_assert(static_cast<int>(EFormulaToken::Ident) == IDENT);

namespace {

// The grammar's names of the tokens "(" and ")".
constexpr ANTLR3_UINT32 OpeningParenthesis = T__31;
constexpr ANTLR3_UINT32 ClosingParenthesis = T__32;
constexpr ANTLR3_UINT32 Comma = T__33;

constexpr ANTLR3_UINT32 TokenBufferSizeHint = 1025;
// The runtime counts positions in 32-bit signed integers.
constexpr size_t MaximumLength = 0x7FFFFFFF;

// In place of the runtime's display of recognition errors on the standard
// error stream: a formula that fails is reported by whoever asked for it.
void IgnoreLexicalError(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

// The text being parsed and, once the parser stopped, why: what a skin
// author reads about a formula that does not parse.
struct SSyntaxError
{
    const char* text = nullptr;
    std::string reason;
};

// How a skin author would name the token `token` stopped at: its own text
// (the first few characters), or the end of the formula.
std::string NameFound(const pANTLR3_COMMON_TOKEN token)
{
    constexpr ANTLR3_UINT32 LongestShown = 24;
    if (token == nullptr || token->getType(token) == ANTLR3_TOKEN_EOF)
        return "the end of the formula";
    const pANTLR3_STRING text = token->getText(token);
    if (text == nullptr || text->chars == nullptr)
        return "a token";
    const std::string shown(reinterpret_cast<const char*>(text->chars), std::min(text->len, LongestShown));
    return "'" + shown + (text->len > LongestShown ? "...'" : "'");
}

// Where and why the parse stopped: the token the parser is at (`current`) and
// the exception it raised: "at character 5: ')' expected, found the end of the
// formula". An unwanted token is reported once it was passed over, and a
// missing one with a token made up in its place: the parser stopped at the
// one and before the other.
std::string DescribeSyntaxError(const pANTLR3_EXCEPTION exception, const pANTLR3_COMMON_TOKEN current,
                                const pANTLR3_UINT8* tokenNames, const char* text)
{
    const pANTLR3_COMMON_TOKEN next =
        exception != nullptr && exception->type == ANTLR3_UNWANTED_TOKEN_EXCEPTION && exception->token != nullptr
            ? static_cast<pANTLR3_COMMON_TOKEN>(exception->token)
            : current;
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    const bool atEnd = next == nullptr || next->getType(next) == ANTLR3_TOKEN_EOF;
    size_t offset = length;
    if (!atEnd && text != nullptr)
        offset =
            std::min(length, static_cast<size_t>(next->getStartIndex(next) - reinterpret_cast<ANTLR3_MARKER>(text)));
    std::string reason = "at character " + std::to_string(offset + 1) + ": ";
    const bool expectsPunctuation = exception != nullptr &&
                                    (exception->type == ANTLR3_MISMATCHED_TOKEN_EXCEPTION ||
                                     exception->type == ANTLR3_MISSING_TOKEN_EXCEPTION) &&
                                    tokenNames != nullptr && exception->expecting >= OpeningParenthesis &&
                                    exception->expecting <= Comma;
    if (expectsPunctuation)
        return reason + reinterpret_cast<const char*>(tokenNames[exception->expecting]) + " expected, found " +
               NameFound(next);
    if (atEnd)
        return reason + "the formula ends too early";
    return reason + "unexpected " + NameFound(next);
}

// A syntax error fails the formula: the parser is sent to the end of the
// tokens, so that its recovery does not walk through the rest of a long or
// hostile text. The first error says why.
void StopAtSyntaxError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8* tokenNames)
{
    const pANTLR3_PARSER parser = static_cast<pANTLR3_PARSER>(recognizer->super);
    if (auto* error = static_cast<SSyntaxError*>(recognizer->state->userp);
        error != nullptr && error->reason.empty())
        error->reason = DescribeSyntaxError(recognizer->state->exception, parser->tstream->_LT(parser->tstream, 1),
                                            tokenNames, error->text);
    const pANTLR3_INT_STREAM tokens = parser->tstream->istream;
    tokens->seek(tokens, tokens->size(tokens));
}

// How deep the parser would descend: the deepest nesting of parentheses among
// the tokens it sees. Until its first syntax error, each level it is in
// stands for an opened parenthesis not closed yet, and it stops at that error.
int GetNesting(pANTLR3_COMMON_TOKEN_STREAM stream)
{
    const pANTLR3_VECTOR tokens = stream->getTokens(stream);
    int depth = 0;
    int deepest = 0;
    for (ANTLR3_UINT32 i = 0; i < tokens->count; ++i)
    {
        const pANTLR3_COMMON_TOKEN token = static_cast<pANTLR3_COMMON_TOKEN>(tokens->get(tokens, i));
        if (token->getChannel(token) != ANTLR3_TOKEN_DEFAULT_CHANNEL)
            continue;
        if (token->getType(token) == OpeningParenthesis && ++depth > deepest)
            deepest = depth;
        else if (token->getType(token) == ClosingParenthesis && depth > 0)
            --depth;
    }
    return deepest;
}

} // namespace

// The lexer, token stream and parser of one text at a time, used again for
// later texts: each new set costs a few hundred KiB of token pools that the
// runtime clears at once, and a skin parses dozens of formulas in a row.
// What the runtime cannot reset (the tree nodes, their child lists and the
// texts it hands out) stays with the set until it is freed, so a set is kept
// only for short texts and a bounded number of parses.
struct CFormulaSyntaxTree::SPipeline
{
    pANTLR3_INPUT_STREAM input = nullptr;
    pFormulaLexer lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM tokens = nullptr;
    pFormulaParser parser = nullptr;
    int parses = 0;
    size_t longestText = 0;

    SPipeline() = default;
    SPipeline(const SPipeline&) = delete;
    SPipeline& operator=(const SPipeline&) = delete;

    ~SPipeline()
    {
        if (parser != nullptr)
            parser->free(parser);
        if (tokens != nullptr)
            tokens->free(tokens);
        if (lexer != nullptr)
            lexer->free(lexer);
        if (input != nullptr)
            input->close(input);
    }

    /// Readies the set for `length` characters of `characters`; false when
    /// the runtime could not make a part of it.
    bool Start(pANTLR3_UINT8 characters, size_t length)
    {
        ++parses;
        longestText = std::max(longestText, length);
        const ANTLR3_UINT32 size = static_cast<ANTLR3_UINT32>(length);
        if (parser != nullptr)
        {
            input->reuse(input, characters, size, characters);
            lexer->reset(lexer);
            lexer->pLexer->rec->state->tokFactory->reset(lexer->pLexer->rec->state->tokFactory);
            tokens->reset(tokens);
            parser->reset(parser);
            // The runtime's reset keeps the last exception, and its recovery
            // fills in a kept exception instead of raising a new one: the
            // next text's errors would then name a token of this one.
            const pANTLR3_RECOGNIZER_SHARED_STATE state = parser->pParser->rec->state;
            if (state->exception != nullptr)
            {
                state->exception->freeEx(state->exception);
                state->exception = nullptr;
            }
            parser->adaptor->tokenFactory->reset(parser->adaptor->tokenFactory);
            return true;
        }
        // The text is its own name: the runtime names the source of its errors so.
        input = antlr3StringStreamNew(characters, ANTLR3_ENC_8BIT, size, characters);
        if (input == nullptr)
            return false;
        lexer = FormulaLexerNew(input);
        if (lexer == nullptr)
            return false;
        lexer->pLexer->rec->displayRecognitionError = IgnoreLexicalError;
        tokens = antlr3CommonTokenStreamSourceNew(TokenBufferSizeHint, TOKENSOURCE(lexer));
        if (tokens == nullptr)
            return false;
        parser = FormulaParserNew(tokens);
        if (parser == nullptr)
            return false;
        parser->pParser->rec->displayRecognitionError = StopAtSyntaxError;
        return true;
    }

    /// Whether what the set's parses have left in it is small enough to keep.
    bool IsWorthKeeping() const
    {
        return parser != nullptr && parses < MaximumParsesPerPipeline && longestText <= MaximumReusedLength;
    }

    /// A set from the shelf, or a new empty one.
    static std::unique_ptr<SPipeline> Borrow()
    {
        SShelf& shelf = GetShelf();
        const std::lock_guard<std::mutex> lock(shelf.lock);
        if (shelf.spares.empty())
            return std::make_unique<SPipeline>();
        std::unique_ptr<SPipeline> pipeline = std::move(shelf.spares.back());
        shelf.spares.pop_back();
        return pipeline;
    }

    /// Takes back a set whose tree is gone: kept for the next text when there
    /// is room and it is worth keeping, else freed.
    static void GiveBack(std::unique_ptr<SPipeline> pipeline)
    {
        if (!pipeline || !pipeline->IsWorthKeeping())
            return;
        SShelf& shelf = GetShelf();
        const std::lock_guard<std::mutex> lock(shelf.lock);
        if (shelf.spares.size() < MaximumSpares)
            shelf.spares.push_back(std::move(pipeline));
    }

private:
    struct SShelf
    {
        std::mutex lock;
        std::vector<std::unique_ptr<SPipeline>> spares;
    };

    // A parse within the building of a formula takes a second set.
    static constexpr size_t MaximumSpares = 2;
    static constexpr int MaximumParsesPerPipeline = 32;
    static constexpr size_t MaximumReusedLength = 128;

    static SShelf& GetShelf()
    {
        static SShelf shelf;
        return shelf;
    }
};

CFormulaSyntaxTree::CFormulaSyntaxTree(const char* text) : m_Pipeline(SPipeline::Borrow())
{
    if (text == nullptr)
        return;
    const size_t length = std::strlen(text);
    if (length > MaximumLength)
        return;

    pANTLR3_UINT8 const characters = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    SPipeline& pipeline = *m_Pipeline;
    if (!pipeline.Start(characters, length))
        return;
    if (GetNesting(pipeline.tokens) > MaximumNesting)
    {
        m_NestedTooDeep = true;
        return;
    }
    SSyntaxError error{text, {}};
    pipeline.parser->pParser->rec->state->userp = &error;
    const FormulaParser_formula_return result = pipeline.parser->formula(pipeline.parser);
    pipeline.parser->pParser->rec->state->userp = nullptr;
    if (pipeline.parser->pParser->rec->state->errorCount != 0 || result.tree == nullptr)
    {
        m_SyntaxError = error.reason.empty() ? "the text is no formula" : std::move(error.reason);
        return;
    }
    m_Root = result.tree;
    m_Parsed = true;
}

CFormulaSyntaxTree::~CFormulaSyntaxTree()
{
    SPipeline::GiveBack(std::move(m_Pipeline));
}

} // namespace Orvex::SkinEngine
