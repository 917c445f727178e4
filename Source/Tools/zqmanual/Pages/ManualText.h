#pragma once

#include <string>
#include <vector>

namespace ZQManual {

/// One block of the manual's text, in reading order.
struct SManualBlock
{
    enum EKind
    {
        Title,      ///< "# text": the document's title
        Heading,    ///< "## text": a section
        Subheading, ///< "### text": a part of a section
        Paragraph,  ///< plain lines up to a blank line, joined by spaces
        Bullet,     ///< "- text", continued by the indented lines after it
        TableRow,   ///< "| a | b | c |"; the first row of a table is its header
        Picture,    ///< "[picture]" or "[picture: caption]": the editor's picture
        PageBreak   ///< "[page]": the next block starts a new page
    };

    EKind kind = Paragraph;
    /// The block's text ("**" pairs mark bold words), or the picture's caption.
    std::string text;
    /// The cells of a table row, trimmed.
    std::vector<std::string> cells;
};

/// The manual's text in our small line markup (see `SManualBlock`), read into
/// blocks. Every line means something, so reading never fails: a line that is
/// no markup is text.
/// Thread: any, one at a time. Real-time safe: no (allocates).
class CManualText
{
public:
    /// Reads `content` (UTF-8) into blocks, replacing the ones held.
    void Parse(const std::string& content);

    /// Reads the file at `path`. False, with `error` set and the blocks
    /// unchanged, when it cannot be read.
    bool Load(const std::string& path, std::string& error);

    const std::vector<SManualBlock>& GetBlocks() const { return m_Blocks; }

    /// True when a picture block asks for the editor's picture.
    bool HasPicture() const;

private:
    std::vector<SManualBlock> m_Blocks;
};

} // namespace ZQManual
