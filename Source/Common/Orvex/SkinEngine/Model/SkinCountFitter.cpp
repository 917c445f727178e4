/*
 * Parses a skin into a model without a window, then restores a state into that model and writes
 * the counts its collections took back into the state, so Load has to run before FitCounts.
 */
#include "Orvex/SkinEngine/Model/SkinCountFitter.h"

#include "Orvex/Core/Command.h"

#include <memory>

namespace Orvex::SkinEngine {

void CSkinCountFitter::Load(const char* path, const Containers::IConstNamedAttributes& variables)
{
    Containers::ForEachAttribute(
        variables, [this](const char* name, const char* value) { m_Factory.GetVariables().SetValue(name, value); });
    m_Model.GetExposure().AddUsedId("*");
    // Cleared first, since clearing later would drop the handlers registered below.
    m_Parser.ClearElementHandlers();
    m_Parser.SetRootElement("SKIN");
    m_Factory.RegisterParseHandlers();
    using COpen = Core::TArgReturnCommand<CSkinModelFactory, bool, const Containers::IConstNamedAttributes&>;
    m_Parser.SetElementStartHandler("SKIN", std::make_unique<COpen>(&m_Factory, &CSkinModelFactory::OpenModel));
    m_Parser.SetElementEndHandler("SKIN", std::make_unique<Core::TReturnCommand<CSkinModelFactory, bool>>(
                                              &m_Factory, &CSkinModelFactory::CloseModel));
    m_Factory.InitParserVariables();
    // A skin that fails to parse still holds the collections it built; the
    // open that shows it says what failed.
    m_Parser.Parse(path);
}

void CSkinCountFitter::FitCounts(CSkinModel::CState& state, std::vector<CSkinModel::SCountTaken>& taken)
{
    // A count of 10 for a collection that may hold 4 is restored as 4 and listed in `taken`, from
    // which TakeCounts corrects the state.
    m_Model.SetState(state, taken);
    state.TakeCounts(taken);
}

} // namespace Orvex::SkinEngine
