/*
 * Moves an instance's state between files and the plug-in as chunk records, each a header followed
 * by data. Both file restores first fetch the instance's own state chunk: one compares its header
 * with the file's, the other borrows that header to wrap bare preset text. Both then hand the
 * record to Restore, which passes it to the host and words a refusal. Factory presets skip the
 * records and are applied by index.
 */
#include "Tools/zqhost/Host/InstanceState.h"

#include "Tools/zqhost/Host/ControlTable.h"
#include "Tools/zqhost/Host/FileBytes.h"
#include "Tools/zqhost/Host/OptionValues.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include <algorithm>
#include <cstring>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

/// Far above any state; keeps a wrong file from being read whole into memory.
constexpr std::size_t MaximumStateBytes = 16 * 1024 * 1024;

// Copied out because the bytes need not be aligned for the header type. The record must hold at
// least a whole header, so a record from a file has its length checked before this call.
SDKChunkHeader ReadHeader(const std::vector<unsigned char>& record)
{
    SDKChunkHeader header;
    std::memcpy(&header, record.data(), sizeof header);
    return header;
}

std::string ResultText(SDKResult result)
{
    switch (result)
    {
    case kSDKErrorUnknownChunk:
        return "it keeps no chunk of that identifier";
    case kSDKErrorBadChunk:
        return "it cannot read the state in it";
    default:
        return "error " + std::to_string(result);
    }
}

} // namespace

std::string GetPresetName(IEffectInstance& instance, std::int32_t index)
{
    char name[256] = {};
    if (instance.GetPresetName(index, name, static_cast<std::int32_t>(sizeof name)) != kSDKNoError)
        return std::string();
    return name;
}

CInstanceState::CInstanceState(CHostInstance& host) : m_Host(host)
{
}

bool CInstanceState::GetStateChunk(std::vector<unsigned char>& record, std::string& error)
{
    IEffectInstance& instance = m_Host.GetInstance();
    if (instance.GetChunkCount() <= 0)
    {
        error = "the plug-in keeps no state chunk";
        return false;
    }
    SDKFourCC id = 0;
    // The state chunk is the last one listed, hence count - 1; the check above keeps that index
    // from going below zero.
    SDKResult result = instance.GetChunkInfo(instance.GetChunkCount() - 1, &id, nullptr, 0);
    if (result == kSDKNoError)
        result = m_Host.GetChunk(id, record);
    if (result != kSDKNoError)
    {
        error = "the plug-in gives no state chunk: " + ResultText(result);
        return false;
    }
    return true;
}

bool CInstanceState::RestoreChunkFile(const std::string& path, std::string& error)
{
    std::vector<unsigned char> record;
    std::vector<unsigned char> own;
    if (!ReadFileBytes(path, MaximumStateBytes, record, error) || !GetStateChunk(own, error))
        return false;
    if (record.size() < static_cast<std::size_t>(kSDKChunkHeaderSize))
    {
        error = QuoteText(path) + " is no chunk record: it is shorter than a chunk header";
        return false;
    }
    const SDKChunkHeader header = ReadHeader(record);
    // The header's size counts the whole record, header included. The sign is tested first because
    // a negative size would turn into a huge number in the cast.
    if (header.size < 0 || static_cast<std::size_t>(header.size) != record.size())
    {
        error = QuoteText(path) + " is damaged: its header gives " + std::to_string(header.size) +
                " bytes, the file holds " + std::to_string(record.size());
        return false;
    }
    const SDKChunkHeader ownHeader = ReadHeader(own);
    // Only maker and product are compared here; whether the instance keeps a chunk of the record's
    // identifier is left to its answer in Restore.
    if (header.manufacturerID != ownHeader.manufacturerID || header.productID != ownHeader.productID)
    {
        error = QuoteText(path) + " is a chunk of another plug-in (maker " + FormatFourCC(header.manufacturerID) +
                ", product " + FormatFourCC(header.productID) + ")";
        return false;
    }
    return Restore(record, path, error);
}

bool CInstanceState::RestorePresetFile(const std::string& path, std::string& error)
{
    std::vector<unsigned char> text;
    std::vector<unsigned char> record;
    if (!ReadFileBytes(path, MaximumStateBytes, text, error) || !GetStateChunk(record, error))
        return false;
    // A zero inside the text would end it early for a reader that relies on the terminating zero
    // added below.
    if (std::find(text.begin(), text.end(), '\0') != text.end())
    {
        error = QuoteText(path) + " is no preset file: it holds binary data";
        return false;
    }
    // The state chunk's own header, as the host fills it, around the preset's
    // text and the terminating zero the plug-in expects.
    record.resize(static_cast<std::size_t>(kSDKChunkHeaderSize));
    // After the resize only the header is left of the instance's own chunk, so its current state
    // does not mix with the preset. A text of 100 bytes makes a record of the header size plus
    // 101.
    record.insert(record.end(), text.begin(), text.end());
    record.push_back('\0');
    SDKChunkHeader header = ReadHeader(record);
    // The copied header still gives the size of the old state, so it is replaced once the record
    // has its final length.
    header.size = static_cast<std::int32_t>(record.size());
    std::memcpy(record.data(), &header, sizeof header);
    return Restore(record, path, error);
}

bool CInstanceState::Restore(const std::vector<unsigned char>& record, const std::string& path, std::string& error)
{
    const SDKResult result = m_Host.SetChunk(record);
    if (result != kSDKNoError)
    {
        error = "the plug-in does not restore " + QuoteText(path) + ": " + ResultText(result);
        return false;
    }
    return true;
}

bool CInstanceState::ApplyFactoryPreset(const std::string& nameOrIndex, std::string& error)
{
    IEffectInstance& instance = m_Host.GetInstance();
    const std::int32_t count = instance.GetPresetCount();
    if (count <= 0)
    {
        error = "the plug-in brings no presets";
        return false;
    }
    std::int32_t chosen = -1;
    // Names are tried before numbers: if a preset is called "3", that text picks it and not the
    // one at index 3. Of several presets with the same name the lowest index wins.
    for (std::int32_t index = 0; index < count && chosen < 0; ++index)
        if (GetPresetName(instance, index) == nameOrIndex)
            chosen = index;
    long number = 0;
    std::string notNumber;
    // With 5 presets the numbers 0 to 4 are taken. The parser's own message is dropped because the
    // error below covers both an unknown name and a bad number.
    if (chosen < 0 && ParseBoundedInteger(nameOrIndex.c_str(), 0, count - 1, number, notNumber))
        chosen = static_cast<std::int32_t>(number);
    if (chosen < 0)
    {
        error =
            "the plug-in brings no preset named or numbered " + QuoteText(nameOrIndex) + " (zqhost info lists them)";
        return false;
    }
    const SDKResult result = instance.ApplyPreset(chosen);
    if (result != kSDKNoError)
    {
        error = "the plug-in does not apply preset " + std::to_string(chosen) + ": " + ResultText(result);
        return false;
    }
    return true;
}

bool CInstanceState::Load(const SStateLoad& load, std::string& error)
{
    switch (load.source)
    {
    case EStateSource::Chunk:
        return RestoreChunkFile(load.argument, error);
    case EStateSource::PresetFile:
        return RestorePresetFile(load.argument, error);
    // Leaves the switch for the return below it, so the function also ends in a return for a value
    // outside the listed cases.
    case EStateSource::FactoryPreset:
        break;
    }
    return ApplyFactoryPreset(load.argument, error);
}

bool CInstanceState::WriteChunkFile(const CPendingFile& file, std::string& error)
{
    std::vector<unsigned char> record;
    // The file is opened only once the chunk has been fetched, so a plug-in that gives no state
    // leaves `file` untouched here.
    return GetStateChunk(record, error) && WriteFileBytes(file, record, error);
}

} // namespace ZQHost
