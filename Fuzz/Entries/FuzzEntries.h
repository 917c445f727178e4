#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex::Fuzz {

// The ways hostile bytes reach the program from outside, one entry each. An
// entry hands the bytes to the program's own loader exactly as the outside
// would (a file, a text, a stream), then checks what the program promises for
// any input: it neither crashes nor trips a sanitizer, a failed load leaves
// the previous state byte for byte as it was, and what a successful load
// leaves behind can be written and read back unchanged.
//
// The fuzz targets call an entry per input and abort on a broken rule; the
// regression test replays every stored finding through the same entry.
//
// An entry returns null when every rule held, else the text of the rule the
// input broke.
// Thread: one at a time (the plug-in entries share one instance and one
// temporary folder per process). Real-time safe: no (allocates, touches disk).
// Ownership: the bytes stay the caller's; the texts returned are static.
using FuzzEntry = const char* (*)(const std::uint8_t* data, std::size_t size);

/// Formula text (up to its first NUL) through the plain builders: a constant
/// and a curve of "x".
const char* FuzzFormula(const std::uint8_t* data, std::size_t size);
/// Formula text through the parametrized builders; the first byte chooses a
/// constant, a curve of "x" or a surface of "x" and "y".
const char* FuzzParametrizedFormula(const std::uint8_t* data, std::size_t size);
/// Any bytes as an XML data object's text; the first byte chooses the mode.
const char* FuzzXmlDataObject(const std::uint8_t* data, std::size_t size);
/// XML text of a stored memory data object (and of a data buffer) read into
/// the in-memory stream.
const char* FuzzMemDataObject(const std::uint8_t* data, std::size_t size);
/// A preset file read into the product's plug-in core.
const char* FuzzPreset(const std::uint8_t* data, std::size_t size);
/// `FuzzPreset`, telling in `loaded` whether the core took the preset.
const char* FuzzPresetLoad(const std::uint8_t* data, std::size_t size, bool& loaded);
/// A factory bank file ("factory.presets") found by a new plug-in core, whose
/// presets are then named and applied.
const char* FuzzFactoryBank(const std::uint8_t* data, std::size_t size);
/// A global settings file ("global.pref") loaded by the global settings.
const char* FuzzGlobalPref(const std::uint8_t* data, std::size_t size);
/// A chunk record handed to an instance of the product by its host: the first
/// 56 bytes are the header (chunk identifier and size field included, any
/// values), the rest the data. The instance compares it, restores it, and
/// writes the chunk it names into a record of the room its size field gives.
const char* FuzzChunk(const std::uint8_t* data, std::size_t size);
/// `FuzzChunk`, telling in `restored` whether the instance took the record.
const char* FuzzChunkRestore(const std::uint8_t* data, std::size_t size, bool& restored);
/// Blocks of MIDI events rendered by an instance of the product whose input
/// parameters all listen to MIDI: first a count (byte mod 9) of MIDI input
/// mappings (parameter byte, channel, number, curve, float minimum and
/// maximum), then blocks of a frame count (16 bits), an input level (byte),
/// an event count (16 bits) and the 16-byte events.
const char* FuzzMIDI(const std::uint8_t* data, std::size_t size);
/// A skin folder of up to four files, the bytes up to each NUL making the next
/// ("skin.xml", then "a.xml", "b.xml", "c.xml" for its includes), parsed with
/// handlers for a few elements and a COLLECTION element that records its
/// content and plays it into a fresh parser. Every end a handler receives
/// closes the element it started last, and the parser reads another skin
/// afterwards as a fresh one would.
const char* FuzzSkin(const std::uint8_t* data, std::size_t size);
/// A model folder of up to three files, the bytes up to each NUL making the
/// next ("model.xml", then "a.xml" and "b.xml" for its includes), read by the
/// model factory with its pre-parse; its state is written and read back, then
/// every writable parameter and string is written (links, formulas and
/// collections follow) and the state applied again.
const char* FuzzModel(const std::uint8_t* data, std::size_t size);
/// The product's editor built and worked as a person works it: the bytes up
/// to the first NUL are the skin (the factory skin's place, "default.xml" of
/// the data folder's "Skins", beside a fixed set of small pictures and the
/// product's own model), up to the second and third NUL two files it may
/// include ("a.xml", "b.xml"), and the rest the steps played on the editor,
/// opened and shown by a new core in a headless host window of 256 × 256
/// pixels. A step is an
/// operation byte (modulo 11) and its operand bytes, bytes past the end
/// reading 0; at most 48 steps: a click, a double click or a right click at
/// x, y (one byte each) with modifier bits (Shift 1, Control 2, Option 4,
/// Command 8); a drag from x, y to x, y in 1 to 4 moves, with modifiers; the
/// wheel at x, y by a signed byte of quarter lines, with modifiers; a key from
/// a fixed table with modifiers; a collection count ("<id>.count", by index
/// in id order) set to -1 .. 9; the plug-in state saved; the state last saved
/// (else the one after opening) loaded; the editor closed and opened again;
/// the run loops' clock moved on by 10 ms times one more than a byte. Then
/// the editor closes, and the core's state must read back as itself.
const char* FuzzEditor(const std::uint8_t* data, std::size_t size);

/// A picture file as a skin names it, loaded twice by the graphics' loader:
/// named ".png" (libpng) and under another name (the platform's reader,
/// which tells the format by the content), with a limit of 16 MiB of pixels.
/// A failure reports no alpha; an image has 32-bit rows within the limit.
const char* FuzzImage(const std::uint8_t* data, std::size_t size);

/// A named entry: the name is that of its fuzz target and of its corpus folders.
struct SFuzzEntry
{
    const char* name;
    FuzzEntry entry;
};

/// Every entry, in a fixed order; `count` receives how many there are.
/// Ownership: static.
const SFuzzEntry* GetFuzzEntries(int& count);
/// The entry of that name, or null.
FuzzEntry FindFuzzEntry(const char* name);

} // namespace Orvex::Fuzz
