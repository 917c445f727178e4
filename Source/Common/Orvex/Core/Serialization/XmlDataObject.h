#pragma once

#include "Orvex/Core/Serialization/XmlBaseDataObject.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace Orvex::Serialization {

/// Holds the TinyXML document of an XML data object.
/// Thread: one at a time. Real-time safe: no.
class CXmlDocHolder
{
protected:
    TiXmlDocument m_Document;
};

/// The XML data object of every file and of the host chunk text: a TinyXML
/// document (declaration with version "1.0" and encoding "utf-8", then one root
/// element) and the named-value stream over its root element (see
/// CXmlBaseDataObject for the modes and the value texts).
///
/// A load replaces the whole document. A load that fails, for whatever reason,
/// leaves no document content: every stream operation then returns false until
/// a later load succeeds, so an owner that reads its state from a failed load
/// keeps its values. Text from outside is refused when TinyXML reports an error,
/// when its elements nest deeper than `MaximumDepth`, when an element holds
/// more than `MaximumAttributes` attributes, or when a declaration holds a
/// value with a quote or an ampersand, which would be saved unreadable.
/// Files are read only when they are regular files of at most
/// `MaximumFileBytes`. Element text is read with its white space as it stands:
/// the first load switches TinyXML's folding of white space off for the whole
/// process.
///
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: the data object owns its document; texts returned are new[]
/// arrays the caller frees with delete[].
class CXmlDataObject : public CXmlBaseDataObject, public CXmlDocHolder
{
public:
    /// Deeper than any state the program writes, shallow enough for the parser's
    /// recursion on any thread's stack.
    static constexpr int MaximumDepth = 512;
    /// The largest file a load reads (1 MiB): settings and preset files are a
    /// few kilobytes (the factory bank some 13 kB), and a megabyte of the
    /// smallest elements still parses into less than 100 MB.
    static constexpr size_t MaximumFileBytes = 1 << 20;

    /// A new document whose empty root element is named `rootName` (the
    /// plug-in's state uses "Preset"); `mode` as for CXmlBaseDataObject.
    CXmlDataObject(const char* rootName, int mode);
    CXmlDataObject(const CXmlDataObject&) = delete;
    CXmlDataObject& operator=(const CXmlDataObject&) = delete;
    ~CXmlDataObject() override = default;

    /// Parses the `length` bytes at `data`; the text ends at a NUL among them
    /// (the bytes need no NUL). A `length` of 0 takes the text at `data` up to
    /// its NUL. The first element of the document becomes the current element,
    /// whatever its name. False for null data, a negative length and every
    /// parse error.
    bool LoadStream(const char* data, int length);
    /// Loads and parses a file with TinyXML's file loading. False when the file
    /// is not a regular file (a folder, a FIFO, a device), is larger than
    /// `MaximumFileBytes`, cannot be read or does not parse.
    bool LoadFile(const char* path);
    /// Writes the whole document in TinyXML's indented file form; false when any
    /// part of the file could not be written.
    bool SaveFile(const char* path) const;
    /// `SaveFile` into a new file beside `path`, renamed over `path` only once
    /// it is complete: a failure leaves an earlier file at `path` as it was
    /// and no partial file behind. A new file gets the usual permissions
    /// (0666 less the process's file creation mask); a replaced file keeps
    /// its permissions. A device or a FIFO at `path` (links followed) is
    /// written to as it stands, for there is no file to replace; a FIFO
    /// without a reader fails at once. A folder fails (EISDIR). On failure
    /// errno holds the reason.
    bool ReplaceFile(const char* path) const;
    /// The whole document in TinyXML's compact form (no indentation, no line
    /// breaks) with a NUL; false, with nothing returned, when printing failed.
    bool SaveString(char*& text) const;

private:
    /// Prints the document into `file` and closes it; false when any part
    /// could not be written.
    bool PrintAndClose(std::FILE* file) const;
    /// Writes the document into the device or FIFO at `path` in place.
    bool WriteInPlace(const char* path) const;
    /// Parses `text` (the bytes of a text or of a file) into the emptied
    /// document; true when it parsed and has an element. No exception leaves.
    bool Load(const char* text, size_t length, bool isFile);
    /// The same over `content`, which the parse changes (a file's bytes are
    /// parsed where they were read, without a copy).
    bool Load(std::string& content, bool isFile);
    bool Parse(std::string& content, bool isFile);
    /// Empties the document after a failed load; false.
    bool Discard();
};

} // namespace Orvex::Serialization
