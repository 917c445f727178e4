#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <vector>

namespace Orvex::SkinEngine {

/// What the collections of a skin that no window shows may hold, for the
/// counts of a state read while the skin is not open: without it such a
/// state would keep, and write out again, counts the skin cuts at every open.
/// It builds the skin's model alone, as an open builds it but without the
/// window and its widgets: the skin's root plays the MODEL element, widget
/// elements are skipped and every identifier counts as used. Objects that
/// the host publishes into an open skin are not there, so links to them do
/// not resolve; the collections and their bounds stand all the same. What
/// the parse says stays in the fitter's own log, which nobody reads: the
/// skin's report belongs to its open.
/// Thread: any, one at a time; it shares nothing with a window.
/// Real-time safe: no.
/// Ownership: the fitter owns the model it builds.
class CSkinCountFitter
{
public:
    CSkinCountFitter() = default;
    CSkinCountFitter(const CSkinCountFitter&) = delete;
    CSkinCountFitter& operator=(const CSkinCountFitter&) = delete;

    /// Builds the model of the skin at `path`, each parse starting with
    /// `variables` (the window's predefined ones). Once per fitter.
    void Load(const char* path, const Containers::IConstNamedAttributes& variables);
    /// Restores `state` into the model built and gives each count that asked
    /// for more items than its collection may hold the count the collection
    /// took (`CSkinModel::CState::TakeCounts`); `taken` (emptied first) lists
    /// them as `CSkinModel::SetState` does. A count of a collection the skin
    /// does not hold stays as it is.
    void FitCounts(CSkinModel::CState& state, std::vector<CSkinModel::SCountTaken>& taken);

private:
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{nullptr, nullptr, &m_Log};
    CSkinModelFactory m_Factory{&m_Log, &m_Parser, &m_Model, nullptr};
};

} // namespace Orvex::SkinEngine
