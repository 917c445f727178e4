/*
 * Turns attribute words into integer codes by searching small fixed tables, with a default for
 * whatever is not found.
 */
#include "Orvex/SkinEngine/Model/ParamAttributeCodes.h"

#include <cstring>

namespace Orvex::SkinEngine {

namespace {

struct SCodeWord
{
    const char* word;
    int code;
};

constexpr int ContinuousType = 2;
constexpr int LinearCurve = 6;

// "integer" and "enumeration" share code 1, so the code alone cannot tell them apart. "continuous"
// needs no entry, as the default covers it.
constexpr SCodeWord ParamTypes[] = {{"boolean", 0}, {"integer", 1}, {"enumeration", 1}};

constexpr SCodeWord ResponseCurves[] = {{"exp", 7},  {"log", 5},   {"exp1", 10}, {"log1", 2},   {"exp2", 11},
                                        {"log2", 1}, {"exp3", 12}, {"log3", 0},  {"square", 8}, {"square_root", 4}};

// The array reference lets the compiler deduce the table's length, so adding a word needs no other
// change. The null check must precede strcmp, which cannot take a null pointer.
template <std::size_t Count>
int FindCode(const Containers::IConstNamedAttributes& attributes, const char* name, const SCodeWord (&words)[Count],
             int otherwise)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return otherwise;
    for (const SCodeWord& entry : words)
    {
        if (std::strcmp(value, entry.word) == 0)
            return entry.code;
    }
    return otherwise;
}

} // namespace

int ParseParamType(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return FindCode(attributes, name, ParamTypes, ContinuousType);
}

int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return FindCode(attributes, name, ResponseCurves, LinearCurve);
}

} // namespace Orvex::SkinEngine
