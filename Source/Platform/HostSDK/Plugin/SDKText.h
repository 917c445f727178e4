#pragma once

#include <cstdint>

/// Copies `text` into the host's `buffer` of `maxLength` bytes: whole with its
/// NUL when it fits, otherwise its first maxLength - 1 characters and a NUL. A
/// null text writes "", a null buffer or a maxLength of 0 or below writes nothing.
/// Thread: any. Real-time safe: yes.
void CopySDKText(char* buffer, std::int32_t maxLength, const char* text);
