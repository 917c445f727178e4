/*
 * Describes a product to the host as a process group with one or two effect types. The constructor
 * sets the manufacturer and plug-in names, and CreateEffectTypes derives the main type's stem
 * formats from the channel counts of the process information. It also reads the mono flag, so
 * SetHasMonoEffectType has to be called earlier, as NewProcessGroup does before returning the
 * group. The group and its types get the same names, built by BuildPluginNames.
 */
#include "OrvexExt/RTASPlugin/RTASProcessGroup.h"

#include "Orvex/Audio/DSP/ChannelsCount.h"
#include "Orvex/Core/ShortenString.h"

namespace OrvexExt::RTASPlugin {

using Orvex::Core::CCharString;

namespace {

// The longest full name and the two short names hosts list plug-ins under.
constexpr int FullNameLength = 31;
constexpr int ShortNameLength = 16;
constexpr int ShorterNameLength = 8;

/// A copy of `text` with every `pattern` replaced by `replacement`.
CCharString Replaced(CCharString text, const char* pattern, const char* replacement)
{
    text.Replace(pattern, replacement);
    return text;
}

} // namespace

CRTASProcessGroup::CRTASProcessGroup(std::uint32_t pluginId, CreateEffectProcessCallback callback,
                                     const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                                     const Orvex::Audio::DSP::IProcessInfo& processInfo, int version)
    : m_CreateProcess(callback), m_PluginId(pluginId), m_ProductInfo(productInfo), m_ProcessInfo(processInfo)
{
    SetManufacturerNames(ManufacturerNames, ManufacturerID);
    SetPluginNames(BuildPluginNames(m_ProductInfo).GetString(), version);
}

CRTASProcessGroup::~CRTASProcessGroup() = default;

SDKResult CRTASProcessGroup::Initialize()
{
    return CDSPProcessGroup::Initialize();
}

void CRTASProcessGroup::SetHasMonoEffectType(bool hasMonoType)
{
    m_HasMonoType = hasMonoType;
}

void CRTASProcessGroup::SetEffectTypeNames(CEffectTypeRTAS* type) const
{
    if (type == nullptr)
        return;
    type->SetTypeNames(BuildPluginNames(m_ProductInfo).GetString());
    type->SetTypeAttribute(EffectTypeAttribute);
    for (const std::int32_t feature : EffectTypeFeatures)
        type->AddFeature(feature);
    type->SetCreateProcessCallback(m_CreateProcess);
}

CCharString CRTASProcessGroup::BuildPluginNames(const Orvex::DataModel::Objects::IConstProductInfo& info)
{
    const CCharString name(info.GetName());
    CCharString full(name);
    // Applied in order, the forms with a leading blank first: "Comp (Stereo)" becomes "Comp S".
    // Were the bare form replaced first, the blank would remain and leave two before the S.
    const char* const replacements[][2] = {
        {" (Stereo)", " S"}, {" (Mono)", " M"}, {" (Dual)", " Dual"},
        {"(Stereo)", " S"},  {"(Mono)", " M"},  {"(Dual)", " Dual"},
    };
    for (const auto& replacement : replacements)
        full.Replace(replacement[0], replacement[1]);

    // Three names in one string, separated by line breaks, from longest to shortest. Only the
    // first uses the replacements above; the short ones start again from the unchanged product
    // name.
    CCharString names = Orvex::Core::ShortenString(full, FullNameLength);
    names.Append("\n");
    names.AppendString(BuildShortName(name, ShortNameLength));
    names.Append("\n");
    names.AppendString(BuildShortName(name, ShorterNameLength));
    return names;
}

CCharString CRTASProcessGroup::BuildShortName(const CCharString& name, int length)
{
    // Both replacements run before the shortening, so removed characters do not count against the
    // length: "Comp RTAS" reaches ShortenString as "Comp ", five characters.
    return Orvex::Core::ShortenString(Replaced(Replaced(name, "Velmora's", "VL"), "RTAS", ""), length);
}

std::int32_t CRTASProcessGroup::GetStemFormat(int pins)
{
    static constexpr std::int32_t codes[] = {0, 1, 2, 3, 5, 6, 8, 10};
    // The codes are not simply pins minus 1: 4 pins give 3, but 5 give 5, 7 give 8 and 8 give 10.
    // Counts outside the table, such as 0 or 9, give -1.
    return pins >= 1 && pins <= 8 ? codes[pins - 1] : -1;
}

void CRTASProcessGroup::CreateEffectTypes()
{
    auto* mainType = new CEffectTypeRTAS(0, m_PluginId, 0);
    SetEffectTypeNames(mainType);
    int inputs = 0;
    int outputs = 0;
    Orvex::Audio::DSP::GetChannelsCount(m_ProcessInfo, inputs, outputs);
    mainType->SetStemFormats(GetStemFormat(inputs), GetStemFormat(outputs), 0);
    AddEffectType(mainType);

    // A main type with one input and one output already has the stem formats 0 and 0, so a mono
    // type would only repeat it.
    if (m_HasMonoType && !(inputs == 1 && outputs == 1))
    {
        auto* monoType = new CEffectTypeRTAS(1, m_PluginId, 0);
        SetEffectTypeNames(monoType);
        // 0 is the code GetStemFormat gives for a single pin.
        monoType->SetStemFormats(0, 0, 0);
        AddEffectType(monoType);
    }
}

CProcessGroup* NewProcessGroup(std::uint32_t pluginId, CreateEffectProcessCallback callback,
                               const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                               const Orvex::Audio::DSP::IProcessInfo& processInfo, int version, bool hasMonoType)
{
    // Returned as a raw pointer and not kept here, so the receiver has to take charge of it.
    auto* group = new CRTASProcessGroup(pluginId, callback, productInfo, processInfo, version);
    group->SetHasMonoEffectType(hasMonoType);
    return group;
}

} // namespace OrvexExt::RTASPlugin
