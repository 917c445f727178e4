#include "Orvex/Math/Formula/FormulaSyntaxTree.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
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

constexpr ANTLR3_UINT32 TokenBufferSizeHint = 1025;
// The runtime counts positions in 32-bit signed integers.
constexpr size_t MaximumLength = 0x7FFFFFFF;

// In place of the runtime's display of recognition errors on the standard
// error stream: a formula that fails is reported by whoever asked for it.
void IgnoreLexicalError(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

// A syntax error fails the formula: the parser is sent to the end of the
// tokens, so that its recovery does not walk through the rest of a long or
// hostile text.
void StopAtSyntaxError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*)
{
    const pANTLR3_PARSER parser = static_cast<pANTLR3_PARSER>(recognizer->super);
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
    const FormulaParser_formula_return result = pipeline.parser->formula(pipeline.parser);
    if (pipeline.parser->pParser->rec->state->errorCount != 0 || result.tree == nullptr)
        return;
    m_Root = result.tree;
    m_Parsed = true;
}

CFormulaSyntaxTree::~CFormulaSyntaxTree()
{
    SPipeline::GiveBack(std::move(m_Pipeline));
}

} // namespace Orvex::SkinEngine
