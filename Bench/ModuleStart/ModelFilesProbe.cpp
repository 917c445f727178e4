// xerces-c initialised, then the plug-in model's files read once by its SAX2
// reader with the empty default handler, in a process of its own as at an
// instance's first start (nothing of xerces-c warm yet): prints the
// milliseconds of each, "INITIALISE READ". The shares of an instance's
// creation that belong to xerces-c and to the model's files.
// Usage: model_files_probe FILE...
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    const auto initialising = std::chrono::steady_clock::now();
    xercesc::XMLPlatformUtils::Initialize();
    const auto start = std::chrono::steady_clock::now();
    {
        xercesc::DefaultHandler handler;
        for (int file = 1; file < argc; ++file)
        {
            const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
            reader->setContentHandler(&handler);
            reader->setErrorHandler(&handler);
            reader->parse(argv[file]);
        }
    }
    const auto end = std::chrono::steady_clock::now();
    xercesc::XMLPlatformUtils::Terminate();
    std::printf("%.3f %.3f\n", std::chrono::duration<double, std::milli>(start - initialising).count(),
                std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}
