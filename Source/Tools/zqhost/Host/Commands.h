#pragma once

namespace ZQHost {

// The subcommands of zqhost. Each takes the arguments from its own name on
// (`arguments[0]` is "info", "process", "generate", "validate" or "editor"), prints its
// results on standard output and its errors on standard error, and returns the
// exit status: 0 on success, 1 when the job failed, 2 for a wrong command line.
// Thread: the main thread. Real-time safe: no.

/// Lists the plug-in's names, identifiers, effect types and controls.
int RunInfoCommand(int count, char** arguments);

/// Runs a sound file through one plug-in instance.
int RunProcessCommand(int count, char** arguments);

/// Writes the built-in test signal to a sound file.
int RunGenerateCommand(int count, char** arguments);

/// Checks the plug-in as a strict host would; fails when any check fails.
int RunValidateCommand(int count, char** arguments);

/// Opens the plug-in's editor off screen, plays a script of input on it and
/// writes pictures of it and the state it left.
int RunEditorCommand(int count, char** arguments);

/// Exit statuses.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

} // namespace ZQHost
