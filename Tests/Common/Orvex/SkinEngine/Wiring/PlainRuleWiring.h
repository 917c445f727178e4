#pragma once

#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/WiringValues.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orvex/Math/Function.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::WiringReference {

/// A wiring built by hand from its description under the plain rule of the
/// links, to hold a loaded model file against: the data model's own objects,
/// configured as their elements configure them and joined as the text
/// declares them, section by section, each join the call a model file's link
/// step makes; every change answered at once (`CImmediatePropagation`), at
/// the load, at a restore and at a click; a restore that pauses every link
/// first to last, sets the saved values and resumes every link first to
/// last, and nothing more: which values that gives back is what the model's
/// restore must give back too. Nothing that orders, holds or bounds a change
/// (the model factory's link step, declared propagation, the model's
/// restore) takes part. Thread: the test's. Ownership: every object and link
/// is its own.
class CPlainRuleWiring
{
public:
    /// Takes the objects the wiring marks `outside` from `outside`: those it
    /// only reads, of another model.
    using COutsideLookup = std::function<SReachableObject(const std::string& id)>;

    explicit CPlainRuleWiring(const RandomWiring::SWiring& wiring, COutsideLookup outside = nullptr);
    ~CPlainRuleWiring();
    CPlainRuleWiring(const CPlainRuleWiring&) = delete;
    CPlainRuleWiring& operator=(const CPlainRuleWiring&) = delete;

    /// Why the wiring could not be built; empty when it was.
    const std::string& Problem() const { return m_Problem; }

    /// The object or published property `id`; all null when there is none.
    SObjectFaces Find(const std::string& id) const;

    /// The values a restore brings back, by identifier: of every parameter,
    /// string and curve the wiring builds. Ownership: its own (copies).
    struct SSavedValues
    {
        std::vector<std::pair<std::string, float>> params;
        std::vector<std::pair<std::string, std::string>> strings;
        std::vector<std::pair<std::string, std::shared_ptr<const Math::IFunction>>> curves;
    };

    /// The values every parameter, string and curve of the wiring holds now,
    /// read from `from` when given (another build of the same wiring, such
    /// as the model a state was taken of), else from this one.
    SSavedValues Save(const COutsideLookup& from = nullptr) const;

    /// Pauses every link first to last, sets `saved`'s values and resumes
    /// every link first to last. `saved` is borrowed for the call.
    void Restore(const SSavedValues& saved);

    /// Back to the values the load left (`Restore` of what `Save` gave then).
    void Restore() { Restore(m_Loaded); }

    /// Sets the parameters and strings of `saved` that `ids` names, in the
    /// order of `saved`, as a person's edits: every change answered at once.
    void SetValues(const SSavedValues& saved, const std::set<std::string>& ids);

    /// A person's click on the button `id`: press, flip, let go.
    void Click(const std::string& id);

private:
    using CJoin = std::function<void()>;

    void BuildSection(int section);
    void BuildObject(const RandomWiring::SObject& object);
    void BuildWriter(const RandomWiring::SWriter& writer);
    void BuildDriver(const RandomWiring::SWriter& writer, const RandomWiring::SDriver& driver);
    void BuildParamLink(const RandomWiring::SWriter& settings, const std::string& from, const std::string& to);
    void BuildParamMultiLink(const RandomWiring::SWriter& writer);
    /// Queues the joins of `formula` to what it reads.
    template <class TFormula>
    void JoinFormula(TFormula& formula);
    template <class TLink>
    void Publish(const RandomWiring::SWriter& writer, TLink& link);
    /// Adds `created` as the link of `writer`: set as its element sets it
    /// before the link step, its joins to the writer's sources and targets
    /// (through `addSource` and `addTarget`) queued.
    template <class TLink, class TAddSource, class TAddTarget, class TSource, class TTarget>
    TLink& AddWriterLink(std::unique_ptr<TLink> created, const RandomWiring::SWriter& writer, TAddSource addSource,
                         TAddTarget addTarget, TSource* SReachableObject::*sourceFace,
                         TTarget* SReachableObject::*targetFace);
    /// The face `face` of `id`, or null, noting the problem.
    template <class T>
    T* Reach(const std::string& id, T* SReachableObject::*face);
    template <class TLink>
    TLink& AddLink(std::unique_ptr<TLink> link);

    const RandomWiring::SWiring& m_Wiring;
    const COutsideLookup m_Outside;
    std::string m_Problem;
    std::map<std::string, SReachableObject> m_Objects;
    std::vector<CJoin> m_Joins;
    // Destroyed by hand, in the order that leaves no listener on a dead
    // object.
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureString>> m_Strings;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureCurve>> m_Curves;
    std::vector<std::unique_ptr<DataModel::Objects::CFormulaParam>> m_FormulaParams;
    std::vector<std::unique_ptr<DataModel::Objects::CFormulaCurve>> m_FormulaCurves;
    std::vector<std::unique_ptr<DataModel::ParamObject>> m_Properties;
    /// In the order the text declares them: the order a restore pauses and
    /// resumes them in.
    std::vector<std::unique_ptr<DataModel::IDisconnectAndPause>> m_Links;
    SSavedValues m_Loaded;
};

} // namespace Orvex::SkinEngine::WiringReference
