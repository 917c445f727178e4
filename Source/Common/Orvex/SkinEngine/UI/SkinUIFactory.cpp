/*
 * Drives the two passes over a skin file by swapping the element handlers of one shared parser.
 * PreParse installs the recording handlers; Parse then installs the building ones, which call back
 * into this factory for SKIN and into the element handler for the rest. m_PreParsed carries the
 * outcome of the first pass to the second.
 */
#include "Orvex/SkinEngine/UI/SkinUIFactory.h"

#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/SkinWindow.h"

namespace Orvex::SkinEngine {

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                               GUI::CResourcesManager* resources)
    : m_Log(log), m_Parser(parser), m_Window(window),
      m_Handler(log, parser, &window->GetSkinUI(), resources, nullptr)
{
    ResetState();
    RegisterSkinHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    ResetState();
}

bool CSkinUIFactory::PreParse(const char* path)
{
    m_PreParsed = true;
    // The parser may still hold the building handlers from the constructor or an earlier Parse,
    // which must not run in this pass.
    m_Parser->ClearElementHandlers();
    m_Parser->SetRootElement("SKIN");
    m_Log->Log(2, "Pre-Parsing the model...", 0);
    m_Handler.RegisterPreParseHandlers();
    m_Handler.GetModelFactory().InitParserVariables();
    m_PreParsed = m_Parser->Parse(path);
    return m_PreParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    // The flag does not remember a path, so a PreParse and the Parse that relies on it must name
    // the same skin.
    bool parsed = m_PreParsed || PreParse(path);
    if (parsed)
    {
        m_Log->Log(2, "Parsing the skin...", 0);
        m_Parser->ClearElementHandlers();
        m_Parser->SetRootElement("SKIN");
        RegisterSkinHandlers();
        m_Handler.GetModelFactory().InitParserVariables();
        parsed = m_Parser->Parse(path);
    }
    // Cleared on failure too, so the next Parse records the identifiers afresh.
    m_PreParsed = false;
    if (!parsed)
        m_Log->Log(0, "Fatal error: skin parsing failed", 0);
    return parsed;
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    using COpen = Core::TArgReturnCommand<CSkinUIFactory, bool, const Containers::IConstNamedAttributes&>;
    m_Parser->SetElementStartHandler("SKIN", std::make_unique<COpen>(this, &CSkinUIFactory::OpenSkin));
    m_Parser->SetElementEndHandler(
        "SKIN", std::make_unique<Core::TReturnCommand<CSkinUIFactory, bool>>(this, &CSkinUIFactory::CloseSkin));
    m_Handler.RegisterElementHandlers();
}

void CSkinUIFactory::ResetState()
{
    m_Handler.SetHandlerState(m_Handler.MakeDefaultState());
    m_Handler.StartPictureBudget();
    m_Handler.Clear();
}

} // namespace Orvex::SkinEngine
