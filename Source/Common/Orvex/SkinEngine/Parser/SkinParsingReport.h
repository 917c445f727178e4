#pragma once

#include "Orvex/Core/Utilities/MemMessageLog.h"

namespace Orvex::SkinEngine {

/// Shows what a parse wrote into `log` in one modal message box: an error box
/// ("Skin Parsing Error") when the log holds an error, else a warning box
/// ("Skin Parsing Warning") when it holds a warning and `showWarnings` is set,
/// else an information box ("Skin Parsing Info") when `showInformation` is
/// set. The box lists errors first, then warnings, then information, each in
/// logging order; a message logged more than once is listed once, followed by
/// "... and N more like it". Each level stops after a screenful (its first 20
/// different messages), and a last line such as "... and N more errors"
/// ("... and 1 more error") counts what the level did not list. Without an
/// error or a shown warning the information "Skin parsing successful" is
/// added to the log first; the log is otherwise left as it was.
/// `parentView` is the native view of the skin window, or null.
/// Thread: GUI. Real-time safe: no. Ownership: `log` stays the caller's.
void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, void* parentView, bool showWarnings,
                           bool showInformation);

} // namespace Orvex::SkinEngine
