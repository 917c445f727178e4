#pragma once

#include <string>

namespace Platform {

// Which loaded image (the main program or a shared library) holds an address.
// Thread: any. Real-time safe: no (system calls, allocates).

/// Looks up the image that contains `address`. On success stores its load
/// address in `baseAddress` and its absolute file path (symbolic links
/// resolved) in `path`, and returns true; the main program is named by the
/// path of its executable file. False, both left alone, when no loaded image
/// contains the address.
bool FindImageContaining(const void* address, void*& baseAddress, std::string& path);

/// The absolute path of the running program's executable file; "" when the
/// system cannot tell.
std::string GetMainExecutablePath();

} // namespace Platform
