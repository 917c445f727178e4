/*
 * Command line front end that loads the text, writes the PDF and reports through the exit status:
 * 0 for success or help, 1 when reading or writing fails, 2 for wrong arguments.
 */
#include "Tools/zqmanual/Pages/ManualPDF.h"
#include "Tools/zqmanual/Pages/ManualText.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char Help[] = "Usage: zqmanual [--picture PNG] TEXT OUT.pdf\n"
                    "Sets the user manual's TEXT in A4 pages and writes them as OUT.pdf, with the\n"
                    "PNG picture at the text's \"[picture]\" line.\n";

} // namespace

int main(int argc, char** argv)
{
    std::string picture;
    // Index of the TEXT argument; it moves to 3 when "--picture PNG" takes places 1 and 2. Options
    // are recognised only in front.
    int first = 1;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    {
        std::fputs(Help, stdout);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--picture") == 0)
    {
        picture = argv[2];
        first = 3;
    }
    if (argc - first != 2)
    {
        std::fputs(Help, stderr);
        return 2;
    }
    ZQManual::CManualText text;
    std::string error;
    // Writing is skipped when loading fails, so `error` holds the message of the step that failed.
    if (!text.Load(argv[first], error) || !ZQManual::WriteManualPDF(text, picture, argv[first + 1], error))
    {
        std::fprintf(stderr, "zqmanual: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
