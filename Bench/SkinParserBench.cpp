// A skin of 2,000 elements with templates and variables, read by the skin
// parser and by xerces-c's bare SAX2 parse with an empty handler in the same
// run: the parser's own work is the difference.
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"

#include <benchmark/benchmark.h>

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int SkinElements = 2000;

/// The widget elements the skin uses; each gets a handler that accepts it.
const char* const WidgetElements[] = {"SKIN", "ROW", "COLUMN", "KNOB", "TEXT", "IMAGE_BUTTON", "METER"};

/// The skin: variables and templates first, then rows of knobs, texts and
/// buttons, every fourth one a template instance, the values naming variables
/// and template parameters.
std::string MakeSkin()
{
    std::string skin = "<SKIN>\n";
    int elements = 1;
    for (const char* variable : {"knob_size", "text_color", "font", "meter_height", "skin_dir", "margin"})
    {
        skin += "<VARIABLE id=\"" + std::string(variable) + "\" value=\"" + variable + "_value\"/>\n";
        ++elements;
    }
    skin += "<TEMPLATE id=\"LABELED_KNOB\" label=\"\" param=\"\">"
            "<COLUMN h_margin=\"$margin$\"><KNOB param_id=\"$param$\" size=\"$knob_size$\" "
            "image=\"$skin_dir$/knob.png\"/><TEXT text=\"$label$\" color=\"$text_color$\" font=\"$font$\"/>"
            "</COLUMN></TEMPLATE>\n";
    elements += 4;
    for (int row = 0; elements < SkinElements - 1; ++row)
    {
        skin += "<ROW id=\"row" + std::to_string(row) + "\" spacing=\"$margin$\">";
        ++elements;
        for (int i = 0; i < 8 && elements < SkinElements - 1; ++i, ++elements)
        {
            const std::string id = "r" + std::to_string(row) + "_" + std::to_string(i);
            if (i % 4 == 0)
                skin += "<LABELED_KNOB param=\"dsp.input" + id + "\" label=\"Label " + id + "\"/>";
            else if (i % 4 == 1)
                skin += "<KNOB id=\"" + id + "\" param_id=\"dsp.input" + id +
                        "\" size=\"$knob_size$\" image=\"$skin_dir$/small_knob.png\"/>";
            else if (i % 4 == 2)
                skin +=
                    "<TEXT id=\"" + id + "\" text=\"value of " + id + "\" color=\"$text_color$\" font=\"$font$\"/>";
            else
                skin += "<METER id=\"" + id + "\" param_id=\"dsp.output" + id + "\" height=\"$meter_height$\"/>";
        }
        skin += "</ROW>\n";
    }
    skin += "<IMAGE_BUTTON id=\"last\" image=\"$skin_dir$/button.png\"/>\n</SKIN>\n";
    return skin;
}

/// The skin in a temporary file, removed at exit.
class CSkinFile
{
public:
    CSkinFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-skin-bench.XXXXXX.xml").string();
        const int descriptor = mkstemps(pattern.data(), 4);
        if (descriptor < 0)
            return;
        close(descriptor);
        m_Path = pattern;
        std::ofstream(m_Path) << MakeSkin();
    }
    CSkinFile(const CSkinFile&) = delete;
    CSkinFile& operator=(const CSkinFile&) = delete;
    ~CSkinFile()
    {
        if (!m_Path.empty())
            std::remove(m_Path.c_str());
    }

    const char* GetPath() const { return m_Path.c_str(); }

private:
    std::string m_Path;
};

const CSkinFile& GetSkinFile()
{
    static const CSkinFile file;
    return file;
}

/// A widget element's start and end handlers: they accept the element.
class CAccept
{
public:
    bool Open(const Orvex::Containers::IConstNamedAttributes&) { return true; }
    bool Close() { return true; }
};

/// Argument 1: the XML library stays initialised between parses, as while a
/// skin window parses its skin twice; 0: each parse initialises and
/// terminates it alone.
void SkinParse(benchmark::State& state)
{
    std::unique_ptr<Orvex::SkinEngine::CXMLPlatformUse> held;
    if (state.range(0) != 0)
        held = std::make_unique<Orvex::SkinEngine::CXMLPlatformUse>();
    Orvex::CoreUtilities::CMemMessageLog log;
    Orvex::SkinEngine::CSkinParser parser(&log);
    parser.SetRootElement("SKIN");
    CAccept accept;
    using CStart = Orvex::Core::TArgReturnCommand<CAccept, bool, const Orvex::Containers::IConstNamedAttributes&>;
    using CEnd = Orvex::Core::TReturnCommand<CAccept, bool>;
    for (const char* element : WidgetElements)
    {
        parser.SetElementStartHandler(element, std::make_unique<CStart>(&accept, &CAccept::Open));
        parser.SetElementEndHandler(element, std::make_unique<CEnd>(&accept, &CAccept::Close));
    }
    for (auto _ : state)
    {
        if (!parser.Parse(GetSkinFile().GetPath()) || log.GetCount() != 0)
        {
            state.SkipWithError("the skin does not parse cleanly");
            return;
        }
    }
    state.counters["elements"] = SkinElements;
}
BENCHMARK(SkinParse)->ArgName("library_held")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

/// The same file through xerces-c's SAX2 reader with the empty default
/// handler, the library initialised once.
void BareSAX2Parse(benchmark::State& state)
{
    const Orvex::SkinEngine::CXMLPlatformUse held;
    xercesc::DefaultHandler handler;
    for (auto _ : state)
    {
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->parse(GetSkinFile().GetPath());
    }
    state.counters["elements"] = SkinElements;
}
BENCHMARK(BareSAX2Parse)->Unit(benchmark::kMicrosecond);

} // namespace
