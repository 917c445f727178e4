#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Orvex/Core/Serialization/XmlInputCheck.h"
#include "Platform/Files/RegularFiles.h"
#include "Platform/System/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>

namespace Orvex::Serialization {

namespace {

/// TinyXML prints a declaration's values between double quotes without
/// escaping them: a quote or an ampersand among them (an unquoted value may
/// hold either) makes the document it saves unreadable.
bool IsPrintableDeclarationValue(const char* value)
{
    return value == nullptr || std::strpbrk(value, "\"&") == nullptr;
}

/// Finds the declarations that would not be saved as they were read, at the
/// top of the document and among the elements (where TinyXML also reads them).
class CDeclarationCheck : public TiXmlVisitor
{
public:
    using TiXmlVisitor::Visit;

    bool Visit(const TiXmlDeclaration& declaration) override
    {
        m_Printable = m_Printable && IsPrintableDeclarationValue(declaration.Version()) &&
                      IsPrintableDeclarationValue(declaration.Encoding()) &&
                      IsPrintableDeclarationValue(declaration.Standalone());
        return m_Printable;
    }

    bool IsPrintable() const { return m_Printable; }

private:
    bool m_Printable = true;
};

/// Whether every declaration of the document is saved as it was read. The
/// walk recurses as deep as the elements nest, which the nesting check bounds.
bool AreDeclarationsPrintable(const TiXmlDocument& document)
{
    CDeclarationCheck check;
    document.Accept(&check);
    return check.IsPrintable();
}

/// TinyXML folds the white space of element text into single spaces and drops
/// it at both ends unless told otherwise, so that a text written with two
/// spaces or a leading one read back differently. Every document of the
/// program is read here: the switch, process-wide in TinyXML, is made once
/// before the first.
void KeepWhiteSpaceOfText()
{
    static const bool kept = [] {
        TiXmlBase::SetCondenseWhiteSpace(false);
        return true;
    }();
    (void)kept;
}

/// Reads the regular file at `path` whole into `bytes`. Anything else is
/// refused without reading: a folder, a device (a link to /dev/zero would never
/// end), a FIFO (opened without waiting for a writer, which could hang the
/// load for ever); so are files larger than `maximumBytes`, also one that
/// grows past it while it is read, and read errors.
bool ReadRegularFile(const char* path, size_t maximumBytes, std::string& bytes)
{
    const int file = Platform::OpenRegularFile(path);
    if (file < 0)
        return false;
    struct stat status = {};
    bool read = fstat(file, &status) == 0 && static_cast<unsigned long long>(status.st_size) <= maximumBytes;
    char block[16384];
    while (read)
    {
        const ssize_t count = ::read(file, block, sizeof block);
        if (count == 0)
            break;
        if (count < 0)
        {
            read = errno == EINTR;
            continue;
        }
        read = bytes.size() + static_cast<size_t>(count) <= maximumBytes;
        if (read)
            bytes.append(block, static_cast<size_t>(count));
    }
    close(file);
    return read;
}

/// Turns every CR LF and every lone CR into LF, in place.
void NormalizeLineEnds(std::string& text)
{
    std::string::size_type read = text.find('\r');
    if (read == std::string::npos)
        return;
    std::string::size_type write = read;
    while (read < text.size())
    {
        if (text[read] == '\r')
        {
            text[write++] = '\n';
            read += read + 1 < text.size() && text[read + 1] == '\n' ? 2 : 1;
        }
        else
        {
            text[write++] = text[read++];
        }
    }
    text.resize(write);
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int mode) : CXmlBaseDataObject(nullptr, mode)
{
    // Nothing reads where in the text a node or an error lies; without the
    // tab size TinyXML stops counting rows and columns, which took a twentieth
    // of each parse.
    m_Document.SetTabSize(0);
    m_Document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto* root = new TiXmlElement(rootName != nullptr ? rootName : "");
    m_Document.LinkEndChild(root);
    SetCurrentElement(root);
}

bool CXmlDataObject::Load(const char* text, size_t length, bool isFile)
{
    // TinyXML and the standard library report a lack of memory by throwing;
    // the program's callers expect a failed load.
    try
    {
        std::string content(text, strnlen(text, length));
        return Parse(content, isFile);
    }
    catch (const std::exception&)
    {
        return Discard();
    }
}

bool CXmlDataObject::Load(std::string& content, bool isFile)
{
    try
    {
        return Parse(content, isFile);
    }
    catch (const std::exception&)
    {
        return Discard();
    }
}

bool CXmlDataObject::Discard()
{
    SetCurrentElement(nullptr);
    m_Document.Clear();
    return false;
}

bool CXmlDataObject::Parse(std::string& content, bool isFile)
{
    KeepWhiteSpaceOfText();
    SetCurrentElement(nullptr);
    m_Document.Clear();
    m_Document.ClearError();

    // TinyXML reads up to the first NUL, so the checks do too. The encoding
    // is chosen here rather than detected by TinyXML: UTF-8 steps are safe
    // only over well-formed UTF-8, and any other text is read byte by byte.
    content.resize(strnlen(content.c_str(), content.size()));
    const bool utf8 = IsValidUtf8(content.data(), content.size());
    if (content.empty() || !IsXmlWithinBounds(content.c_str(), utf8, {MaximumDepth, MaximumAttributes}))
        return false;
    const TiXmlEncoding encoding = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;

    // A file's lines end as TinyXML's file loading ends them, without its
    // second copy of the whole text.
    if (isFile)
        NormalizeLineEnds(content);
    m_Document.Parse(content.c_str(), nullptr, encoding);

    // TinyXML keeps what it parsed before an error: a truncated text leaves a
    // half-read root element, which must not be read.
    if (m_Document.Error() || m_Document.RootElement() == nullptr || !AreDeclarationsPrintable(m_Document))
    {
        m_Document.Clear();
        return false;
    }
    SetCurrentElement(m_Document.RootElement());
    return true;
}

bool CXmlDataObject::LoadStream(const char* data, int length)
{
    if (data == nullptr || length < 0)
        return Load("", 0, false);
    return Load(data, length > 0 ? static_cast<size_t>(length) : std::strlen(data), false);
}

bool CXmlDataObject::LoadFile(const char* path)
{
    std::string bytes;
    try
    {
        if (path == nullptr || !ReadRegularFile(path, MaximumFileBytes, bytes))
            bytes.clear();
    }
    catch (const std::exception&)
    {
        bytes.clear();
    }
    return Load(bytes, true);
}

bool CXmlDataObject::SaveFile(const char* path) const
{
    if (path == nullptr)
        return false;
    return PrintAndClose(std::fopen(path, "w"));
}

bool CXmlDataObject::PrintAndClose(std::FILE* file) const
{
    if (file == nullptr)
        return false;
    // A write that failed on the way (a full disk) marks the stream.
    const bool printed = m_Document.SaveFile(file) && std::ferror(file) == 0;
    // Buffered bytes reach the disk only at fclose, and a full disk is reported
    // only there.
    const bool closed = std::fclose(file) == 0;
    return printed && closed;
}

bool CXmlDataObject::WriteInPlace(const char* path) const
{
    // Opened without waiting: a FIFO nobody reads would hold the caller for
    // ever. The writes themselves wait as usual.
    const int descriptor = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* file =
        flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(descriptor, "w") : nullptr;
    if (file == nullptr)
    {
        const int reason = errno;
        close(descriptor);
        errno = reason;
        return false;
    }
    return PrintAndClose(file);
}

bool CXmlDataObject::ReplaceFile(const char* path) const
{
    if (path == nullptr)
    {
        errno = EINVAL;
        return false;
    }
    switch (Platform::GetFileKind(path))
    {
    case Platform::EFileKind::Folder:
        errno = EISDIR;
        return false;
    case Platform::EFileKind::Other:
        return WriteInPlace(path);
    default:
        break;
    }
    // The user's presets and settings are theirs to share as any file they
    // make; the creation mask decides who else reads them.
    constexpr unsigned NewFilePermissions = 0666;
    const std::string temporaryPath = Platform::CreateTemporaryFileBeside(path, NewFilePermissions);
    if (temporaryPath.empty())
        return false;
    if (!SaveFile(temporaryPath.c_str()))
    {
        const int reason = errno;
        Platform::DiscardTemporaryFile(temporaryPath.c_str());
        errno = reason;
        return false;
    }
    return Platform::CommitTemporaryFile(temporaryPath.c_str(), path);
}

bool CXmlDataObject::SaveString(char*& text) const
{
    std::ostringstream stream;
    stream << m_Document;
    if (stream.fail())
        return false;
    const std::string printed = stream.str();
    text = new char[printed.size() + 1];
    std::memcpy(text, printed.c_str(), printed.size() + 1);
    return true;
}

} // namespace Orvex::Serialization
