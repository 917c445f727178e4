/*
 * Reads line markup into a flat list of blocks in one pass. Each line is trimmed and either joined
 * to the block still open or turned into a new block by its prefix. Only paragraphs and bullets
 * stay open, and a blank line closes them. Loading reads the whole file before parsing, so a
 * failed read leaves the earlier blocks in place.
 */
#include "ManualText.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace ZQManual {

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A text shorter than the prefix compares unequal, so no length check is needed first.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// "| a | b |" becomes " a | b " and gives "a" and "b"; "| a || b" keeps an empty cell in the
// middle, so columns stay in place. A lone "|" gives one empty cell.
std::vector<std::string> SplitCells(const std::string& line)
{
    // The line is trimmed and starts with '|'; a closing '|' is optional.
    std::string inner = line.substr(1);
    if (!inner.empty() && inner.back() == '|')
        inner.pop_back();
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t bar = inner.find('|', start);
        cells.push_back(Trim(inner.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return cells;
}

} // namespace

void CManualText::Parse(const std::string& content)
{
    m_Blocks.clear();
    // The block that later lines may continue: a paragraph takes any text
    // line, a bullet only indented ones.
    SManualBlock* open = nullptr;
    std::istringstream lines(content);
    std::string raw;
    while (std::getline(lines, raw))
    {
        const std::string line = Trim(raw);
        if (line.empty())
        {
            open = nullptr;
            continue;
        }
        // The trimmed line is not empty, so `raw` has a first character. Indentation must be read
        // from `raw`, since trimming removed it.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        // A line starting with '#', '|' or '[' ends the open block even when it turns out to be no
        // markup: "#5" after a paragraph starts a new paragraph. An unindented line after a bullet
        // does the same.
        if (open && (open->kind == SManualBlock::Paragraph || indented) && !StartsWith(line, "- ") &&
            line[0] != '#' && line[0] != '|' && line[0] != '[')
        {
            open->text += ' ';
            open->text += line;
            continue;
        }
        // The heading prefixes include their space, so "### x" cannot match "## " or "# ". For a
        // caption, 9 characters of "[picture:" and the closing bracket are cut: "[picture: Main]"
        // has 15 characters, so 5 are taken from position 9 and trimmed to "Main".
        SManualBlock block;
        if (StartsWith(line, "### "))
            block = {SManualBlock::Subheading, Trim(line.substr(4)), {}};
        else if (StartsWith(line, "## "))
            block = {SManualBlock::Heading, Trim(line.substr(3)), {}};
        else if (StartsWith(line, "# "))
            block = {SManualBlock::Title, Trim(line.substr(2)), {}};
        else if (StartsWith(line, "- "))
            block = {SManualBlock::Bullet, Trim(line.substr(2)), {}};
        else if (line[0] == '|')
            block = {SManualBlock::TableRow, std::string(), SplitCells(line)};
        else if (line == "[picture]")
            block = {SManualBlock::Picture, std::string(), {}};
        else if (StartsWith(line, "[picture:") && line.back() == ']')
            block = {SManualBlock::Picture, Trim(line.substr(9, line.size() - 10)), {}};
        else if (line == "[page]")
            block = {SManualBlock::PageBreak, std::string(), {}};
        else
            block = {SManualBlock::Paragraph, line, {}};
        m_Blocks.push_back(block);
        // Adding a block may move the vector's storage, so `open` is set anew after every push and
        // never outlives the next one.
        const SManualBlock::EKind kind = m_Blocks.back().kind;
        open = kind == SManualBlock::Paragraph || kind == SManualBlock::Bullet ? &m_Blocks.back() : nullptr;
    }
}

bool CManualText::Load(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read the text " + path;
        return false;
    }
    // Read in full before `Parse`, which clears the held blocks at once.
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
    {
        error = "cannot read the text " + path;
        return false;
    }
    Parse(content);
    return true;
}

bool CManualText::HasPicture() const
{
    for (const SManualBlock& block : m_Blocks)
        if (block.kind == SManualBlock::Picture)
            return true;
    return false;
}

} // namespace ZQManual
