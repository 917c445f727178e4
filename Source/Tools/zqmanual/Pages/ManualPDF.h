#pragma once

#include "ManualText.h"

#include <string>

namespace ZQManual {

/// Writes `text` as an A4 PDF at `pdfPath`, the PNG at `picturePath` at its
/// picture block. The text's title becomes the document's title and every
/// page's footer. The file carries no dates, so the same text and picture
/// give the same bytes. The PDF appears only when all of it was written: it
/// is made in a temporary file beside `pdfPath` and renamed over it.
/// False, with `error` set and `pdfPath` as it was, when the picture cannot
/// be read, a picture is given without a picture block or the other way
/// round, or the file cannot be written.
/// Thread: any, one at a time. Real-time safe: no (files, drawing).
bool WriteManualPDF(const CManualText& text, const std::string& picturePath, const std::string& pdfPath,
                    std::string& error);

} // namespace ZQManual
