/*
 * Pairs each entry's name with its function in one constant table, which callers either walk whole
 * or search by name.
 */
#include "Fuzz/Entries/FuzzEntries.h"

#include <cstring>
#include <iterator>

namespace Orvex::Fuzz {

namespace {

// FuzzPresetLoad and FuzzChunkRestore cannot be rows: their extra bool& parameter does not fit
// FuzzEntry.
const SFuzzEntry Entries[] = {
    {"formula", FuzzFormula},
    {"parametrized_formula", FuzzParametrizedFormula},
    {"xml_data_object", FuzzXmlDataObject},
    {"mem_data_object", FuzzMemDataObject},
    {"preset", FuzzPreset},
    {"factory_bank", FuzzFactoryBank},
    {"global_pref", FuzzGlobalPref},
    {"chunk", FuzzChunk},
    {"midi", FuzzMIDI},
    {"skin", FuzzSkin},
    {"model", FuzzModel},
    {"editor", FuzzEditor},
    {"image", FuzzImage},
};

} // namespace

const SFuzzEntry* GetFuzzEntries(int& count)
{
    count = static_cast<int>(std::size(Entries));
    return Entries;
}

FuzzEntry FindFuzzEntry(const char* name)
{
    for (const SFuzzEntry& entry : Entries)
    {
        // The null test must precede strcmp, which requires valid strings; matching is exact, so
        // "Editor" does not find "editor".
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return entry.entry;
    }
    return nullptr;
}

} // namespace Orvex::Fuzz
