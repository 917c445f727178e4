#pragma once

namespace ZQHost {

// The exit statuses of zqhost's commands. Each command takes the arguments
// from its own name on (`arguments[0]` is the command's name), prints its
// results on standard output and its errors on standard error, and returns
// one of these.

constexpr int ExitSuccess = 0;
/// The job failed.
constexpr int ExitFailure = 1;
/// A wrong command line.
constexpr int ExitUsage = 2;

} // namespace ZQHost
