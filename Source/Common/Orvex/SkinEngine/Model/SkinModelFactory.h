#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orvex/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Reverse.h"
#include "Orvex/SkinEngine/Model/ConnectCommand.h"
#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"
#include "Orvex/SkinEngine/Model/RefreshTimeObjects.h"
#include "Orvex/SkinEngine/Model/RemovalWatch.h"
#include "Orvex/SkinEngine/Model/SkinCollection.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Orvex/SkinEngine/Model/WaitingModelSections.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex::SkinEngine {

/// Builds the objects of a MODEL section (of a model file, or of a skin whose
/// root plays the MODEL element) into a skin model: parameters, curves,
/// surfaces, strings, actions, formulas, links, connections, animations,
/// histories and collections, each from its element's attributes.
///
/// A file is read in two passes. The pre-parse records in the exposure which
/// identifiers the file uses and creates nothing; the main parse creates what
/// is used, registers it and queues its connections by identifier. When the
/// MODEL element ends the queues run (FOREACH sources, collection counts,
/// links), the persistent and exposed identifiers are applied and the model is
/// enabled. So an element may name objects defined after it, in another file
/// of the model or in the parent model. A MODEL section inside another (a
/// skin's, whose root opens the model) leaves its linking to the one around
/// it where that changes no answer (`MayWaitForEnclosingModel`): a skin of
/// many sections joins its declarations once, as one section would.
///
/// With a parent model (the model of a collection item) identifiers are looked
/// up in, and usage asked of, the parent; the item's objects join the parent's
/// dictionary when the item's MODEL ends.
///
/// Problems go to the message log (0 error, 1 warning, 2 information); a
/// handler's false result fails the parse without stopping it.
/// Thread: the parsing thread, one at a time. Real-time safe: no.
/// Ownership: log, parser, model and parent model are borrowed and must
/// outlive the factory; the factory must outlive every parse that uses its
/// handlers. What it creates belongs to the model.
class CSkinModelFactory : private virtual CWaitingModelSections::ILinker
{
public:
    using CAttributes = Containers::IConstNamedAttributes;

    /// Registers the main-parse handlers with `parser`.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, CSkinModel* model, CSkinModel* parentModel);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    /// Drops the commands still queued, unrun.
    ~CSkinModelFactory();

    /// Identifiers resolve in, and usage is asked of, `parentModel` when set.
    void SetParentModel(CSkinModel* parentModel);
    /// The item budget the collections of this model share with the
    /// collection whose item it is (see `CSkinModelCollectionItemFactory`).
    void SetItemBudget(std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> budget)
    {
        m_ItemBudget = std::move(budget);
    }
    /// Null outside a collection item.
    const std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget>& GetItemBudget() const
    {
        return m_ItemBudget;
    }
    /// Where the COLLECTION and FOREACH collections this factory builds are
    /// listed, for the collection item whose body it reads: the item retires
    /// their items when it retires. Null (nothing listed) outside an item.
    /// Ownership: borrowed; it must outlive the factory's parse.
    void SetItemCollections(std::vector<CSkinCollectionBase*>* collections) { m_ItemCollections = collections; }

    void RegisterPreParseHandlers();
    void RegisterParseHandlers();

    /// Records which identifiers the file at `path` uses; true when it parsed.
    bool PreParseModel(const char* path);
    /// Builds the model of the file at `path`. With `preParse` on a factory
    /// that has not pre-parsed, the file's own usage decides what is built;
    /// otherwise every identifier counts as used from then on. False, with
    /// "Fatal error: model parsing failed" logged, when a pass failed; what was
    /// built stays.
    bool ParseModel(const char* path, bool preParse);

    /// The variables each parse starts with (the factory's user fills them).
    Containers::CNamedAttributes& GetVariables() { return m_Variables; }
    void InitParserVariables();

    /// Forgets the persistent and exposed identifiers, the pre-parse, the
    /// queued commands (unrun) and the sections waiting to be linked.
    void Reset();

    /// The MODEL element's start and end.
    bool OpenModel(const CAttributes& attributes);
    bool CloseModel();

    /// Records the value of the attribute `name`, when present, as used.
    void ExposeAttributeId(const CAttributes& attributes, const char* name);
    void AddPersistentId(const char* id);

    /// Hands the pending COLLECTION (FOREACH) its item factory; with none
    /// pending, the item factory is dropped. True.
    bool SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory);
    bool SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory);
    /// Whether a COLLECTION (FOREACH) waits for its item factory: its open
    /// step succeeded and no factory was handed to it yet.
    bool IsCollectionPending() const { return m_PendingCollection != nullptr; }
    bool IsForEachPending() const { return m_PendingForEach != nullptr; }
    /// COLLECTION and FOREACH open, in the MODEL section and among the
    /// widgets alike: the body starts recording and the collection waits,
    /// pending, for its item factory.
    bool OpenCollection(const CAttributes& attributes);
    bool OpenForEach(const CAttributes& attributes);

    /// Attribute readers shared with the skin's own elements.
    bool ReadParamInfo(DataModel::Objects::IParamInfo& info, const CAttributes& attributes, const char* prefix);
    bool ReadObjectInfo(DataModel::IObjectInfo& info, const CAttributes& attributes, const char* prefix);
    /// "value_format" accepts printf flags, width and precision only
    /// ([-+ 0#]*[0-9]*(.[0-9]*)?); anything else is warned about and the
    /// format stays.
    bool ReadValueFormat(DataModel::Objects::CParamValueToText& valueToText, const CAttributes& attributes);

    /// Property parameters: apply the attribute to the object, then publish
    /// "<id>.<prefix>enabled", "<id>.<prefix>reverse" or "<id>.refresh_time_ms"
    /// (or "<id>.<name>") when the element has an id that is used.
    bool ExposeEnable(Core::IEnable& object, const CAttributes& attributes, const char* prefix);
    bool ExposeReverse(DataModel::IReverse& object, const CAttributes& attributes, const char* prefix);
    bool ExposeRefreshTime(Core::IRefreshTime& object, const CAttributes& attributes, const char* name);

    /// The dictionary identifiers resolve in, and the usage record asked,
    /// both the parent model's when set.
    ISkinDynamicObjectsDictionary* GetDictionary() const;
    ISkinModelExposure& GetExposure() const;
    /// Queues a command to run when the model closes, before its objects are
    /// linked. Ownership: the factory takes the command.
    void Queue(IDeferredConnection* command);

    /// The name "<id>.<suffix>" when the element has a non-empty id and that
    /// name is used (its usage in `usage`); else false.
    bool GetPropertyName(const CAttributes& attributes, const char* suffix, Core::CCharString& name,
                         std::uint32_t& usage) const;
    /// Copies `info` into the wrapper's description and registers the wrapper,
    /// owned by the model, under `name`: writable wrappers as parameters,
    /// read-only ones, and writable ones when `readOnly`, as read-only
    /// parameters (skins read them, never set them). The model's result.
    template <class TWrapper>
    bool AddPropertyParam(const char* name, std::uint32_t usage, TWrapper* wrapper,
                          const DataModel::Objects::CParamInfo& info, bool readOnly = false)
    {
        wrapper->GetInfo().Copy(info);
        if constexpr (std::is_base_of_v<ParamWrapper, TWrapper>)
        {
            if (!readOnly)
                return m_Model->AddParam(name, static_cast<ParamWrapper*>(wrapper), usage, true);
        }
        return m_Model->AddParam(name, static_cast<ConstParamWrapper*>(wrapper), usage, true);
    }

private:
    /// The model's declarations, which place the objects of all its
    /// sections.
    CDeclaredPropagation& Propagation() const { return m_Model->GetDeclaredPropagation(); }
    using CUsageQuery = std::uint32_t (ISkinModelExposure::*)(const char*) const;
    using CStart = bool (CSkinModelFactory::*)(const CAttributes&);
    using CEnd = bool (CSkinModelFactory::*)();

    void SetStart(const char* element, CStart handler);
    void SetEnd(const char* element, CEnd handler);

    void Log(int level, std::initializer_list<const char*> pieces) const;
    /// Forgets the persistent and exposed identifiers, the pre-parse and the
    /// queued commands (unrun) of the section that closed.
    void ForgetSection();
    /// Whether the section closing now may leave its linking to the MODEL
    /// element around it: nothing reads the model before that one closes, so
    /// linking every section there, each as its own close would, gives each
    /// the values it would get now, and joins their declarations once. Not in
    /// a collection item's model.
    bool MayWaitForEnclosingModel() const;
    /// Whether linking the sections waiting could bring into the dictionary
    /// what it does not hold now: a waiting section builds collections, or a
    /// link of the skin writes a count, which what the sections link may move.
    bool LinkingMayBringNames() const;
    /// Links every waiting section now, as the closes of the sections
    /// waiting would have; what they stop is told with the model's close.
    bool LinkWaitingSectionsNow();
    /// The linking steps the waiting sections ask for (`ILinker`): joining
    /// the declarations, telling of links hearing only ends; a section's
    /// items and counts, made after, with a parent model, the section's
    /// objects join its dictionary; its persistent and exposed identifiers,
    /// in the order listed, warning of each that cannot be; enabling the
    /// model.
    void JoinDeclarations() override;
    bool BuildCollections(CWaitingModelSections::SSection& section) override;
    void StoreObjectsInformation(const CWaitingModelSections::SSection& section) override;
    void FinishLinking() override;
    /// Warns of changes the model's links, connections and formulas stop:
    /// paths they declare (`reach`) deeper or longer than a change can run,
    /// but those the sections before told already (`told`), and the steps
    /// that linking the model stopped.
    void WarnOfStoppedChanges(const DataModel::SPropagationReach& reach, const DataModel::SPropagationReach& told);
    /// Queues the connection of `member` of `object` (declared by TClass) to
    /// the object `id` names; `watch`, which makes `object` let go of it,
    /// connects it again when an object comes back under `id`.
    template <class TObject, class TClass, class TTarget>
    void QueueConnect(CRemovalWatch& watch, TObject* object, void (TClass::*member)(TTarget*), const char* id);
    template <class TObject, class TClass, class TTarget>
    void QueueConnectByRef(CRemovalWatch& watch, TObject* object, void (TClass::*member)(TTarget&), const char* id);
    /// Declares what the link of `declaration` writes to depend on the order
    /// of what it hears when its element asks so: a trigger bound, a
    /// difference, a change on modification only, or one of the link's own
    /// parameters `settings` (such as "enabled") published for a change to
    /// set.
    void DeclareOrderSensitivity(CDeclaredPropagation::Declaration declaration, const CAttributes& attributes,
                                 std::initializer_list<const char*> settings);
    void ReadFlags(const CAttributes& attributes, const char* id);
    void ExposeIdList(const char* ids);
    void ExposeFlaggedId(const CAttributes& attributes);
    static void AppendId(Core::CCharString& ids, const char* id);
    /// Watches the dictionary for the removal of the objects `ids` name, to
    /// which `object` is bound (`object->Unbind`).
    template <class T>
    CRemovalWatch& UnbindOnRemoval(T* object, std::vector<std::string> ids);
    /// Calls `unbind` when an object `ids` names leaves the dictionary. The
    /// model owns the watch.
    CRemovalWatch& WatchRemovals(std::vector<std::string> ids, CRemovalWatch::CUnbind unbind);
    /// The ";"-separated identifiers of the attributes `names`, in order.
    static std::vector<std::string> ListedIds(const CAttributes& attributes,
                                              std::initializer_list<const char*> names);
    /// Logs that the formula of `element` `id` does not build: where the
    /// element stands, the formula and the first reason in `why`.
    void LogInvalidFormula(const char* element, const char* kind, const char* id, const char* formula,
                           const CoreUtilities::CMemMessageLog& why) const;
    template <class TFormula, class TRegister, class TReadInfo>
    bool OpenFormula(const CAttributes& attributes, CUsageQuery usageOf, TRegister registerFormula,
                     TReadInfo readInfo);

    // Pre-parse (SkinModelFactory.cpp).
    bool PreParseLink(const CAttributes& attributes);
    bool PreParseMultiLink(const CAttributes& attributes);
    bool PreParseParamConnection(const CAttributes& attributes);
    bool PreParseObject(const CAttributes& attributes);
    bool PreParseFunctionInvokeAction(const CAttributes& attributes);
    bool PreParseOverTimeObject(const CAttributes& attributes);
    bool PreParseCurveValueParam(const CAttributes& attributes);
    bool PreParseSurfaceFromCurveOverTime(const CAttributes& attributes);
    bool PreParseSurfaceValueParam(const CAttributes& attributes);
    bool PreParseFormulaParam(const CAttributes& attributes);
    bool PreParseFormulaCurve(const CAttributes& attributes);
    bool PreParseFormulaSurface(const CAttributes& attributes);
    template <class TFormula>
    bool PreParseFormula(const CAttributes& attributes);
    bool PreParseObjectList(const CAttributes& attributes);
    bool PreParseOpenCollection(const CAttributes& attributes);
    bool PreParseCloseCollection();
    bool PreParseOpenForEach(const CAttributes& attributes);
    bool PreParseCloseForEach();
    bool PreParseCloseRecorded(bool forEach);

    // Object elements (SkinModelFactoryObjects.cpp).
    /// Whether an element with the id `id` is to be built: no answer when it
    /// is, else the handler's result (false for an empty id, `emptyMessage`
    /// logged when given; true when the id is not used).
    std::optional<bool> CheckId(const char* id, const char* emptyMessage, CUsageQuery usageOf,
                                std::uint32_t& usage) const;
    bool OpenParam(const CAttributes& attributes);
    bool OpenCurve(const CAttributes& attributes);
    bool OpenString(const CAttributes& attributes);
    bool OpenFunctionInvokeAction(const CAttributes& attributes);
    bool OpenParamAnimator(const CAttributes& attributes);
    bool OpenCurveFromParamOverTime(const CAttributes& attributes);
    bool OpenSurfaceFromCurveOverTime(const CAttributes& attributes);
    /// The rest of CURVE_FROM_PARAM_OVER_TIME and SURFACE_FROM_CURVE_OVER_TIME
    /// once the history is made.
    template <class THistory>
    bool OpenHistory(const CAttributes& attributes, THistory* history, typename THistory::Source& placeholder,
                     std::uint32_t usage, const char* sourceAttribute);
    bool OpenCurveValueParam(const CAttributes& attributes);
    bool OpenSurfaceValueParam(const CAttributes& attributes);
    bool OpenFormulaParam(const CAttributes& attributes);
    bool OpenFormulaCurve(const CAttributes& attributes);
    bool OpenFormulaSurface(const CAttributes& attributes);

    // Link elements (SkinModelFactoryLinks.cpp).
    /// Notes whether `written`, the identifiers a link or connection
    /// writes, names a collection's count.
    void NoteCountWrites(const Core::CCharString& written);
    bool ReadLinkIds(const CAttributes& attributes, Core::CCharString& from, Core::CCharString& to);
    bool ReadConnectionIds(const CAttributes& attributes, Core::CCharString& id1, Core::CCharString& id2);
    bool ReadEnds(const CAttributes& attributes, const char* first, const char* second, const char* what,
                  Core::CCharString& firstValue, Core::CCharString& secondValue);
    template <class TLink>
    TLink* OpenSingleLink(const CAttributes& attributes, TLink* link);
    template <class TLink>
    bool InitMultiLink(const CAttributes& attributes, TLink& link);
    bool OpenParamLink(const CAttributes& attributes);
    bool OpenParamToStringLink(const CAttributes& attributes);
    bool OpenParamMultiLink(const CAttributes& attributes);
    bool OpenParamConnection(const CAttributes& attributes);
    bool OpenCurveLink(const CAttributes& attributes);
    bool OpenCurveMultiLink(const CAttributes& attributes);
    bool OpenStringLink(const CAttributes& attributes);
    bool OpenStringMultiLink(const CAttributes& attributes);
    bool OpenParamAnimatedLink(const CAttributes& attributes);

    // Collections and id lists (SkinModelFactoryCollections.cpp).
    bool CloseCollection();
    bool CloseForEach();
    /// Stops the recording; an item factory over the recorded body, or null.
    std::unique_ptr<ISkinCollectionItemFactory> NewItemFactory();
    /// Lists `collection` with the item whose body this factory reads, if any.
    void ListItemCollection(CSkinCollectionBase& collection);
    bool OpenPersistentObjects(const CAttributes& attributes);
    bool OpenExposedObjects(const CAttributes& attributes);

    // Property parameters (SkinModelFactoryProperties.cpp).
    template <class THistory>
    bool AddPausedParam(const CAttributes& attributes, THistory& history);
    bool AddAliveParam();
    template <class TLink>
    bool AddModeParam(const CAttributes& attributes, TLink& link);
    bool AddCountParam(const char* id, CSkinCollection& collection, int min, int max, int count);
    bool AddCountParam(const char* id, CForEachSkinCollection& collection);

    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> m_PreLinkCommands;
    std::vector<std::unique_ptr<Core::ICommand>> m_CollectionCountCommands;
    Core::CCharString m_PersistentIds;
    Core::CCharString m_ExposedIds;
    /// Whether a link or connection of the skin read so far writes a
    /// collection's count, which makes or drops items whenever what it reads
    /// moves.
    bool m_CountsWritten = false;
    /// The MODEL sections closed inside another whose linking waits for the
    /// sections after it (`MayWaitForEnclosingModel`), with the connections
    /// queued.
    CWaitingModelSections m_WaitingSections;
    /// The MODEL elements (and skin roots) open.
    int m_OpenModels = 0;
    /// Whether a COLLECTION or FOREACH was opened since the last `Reset`.
    bool m_HasCollections = false;
    /// Since sections linked inside a model still open: how far a change
    /// could run when they started, told with the model's own close.
    std::optional<DataModel::SPropagationReach> m_Untold;
    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    CSkinModel* m_Model;
    CSkinModel* m_ParentModel = nullptr;
    bool m_PreParsed = false;
    CForEachSkinCollection* m_PendingForEach = nullptr;
    CSkinCollection* m_PendingCollection = nullptr;
    Containers::CNamedAttributes m_Variables;
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> m_ItemBudget;
    std::vector<CSkinCollectionBase*>* m_ItemCollections = nullptr;
    /// The model's objects that refresh themselves, listed from the first
    /// section with a time for the whole model on.
    std::unique_ptr<CRefreshTimeObjects> m_RefreshTimeObjects;
};

template <class TObject, class TClass, class TTarget>
void CSkinModelFactory::QueueConnect(CRemovalWatch& watch, TObject* object, void (TClass::*member)(TTarget*),
                                     const char* id)
{
    Queue(new TConnectCommand<TClass, TTarget>(GetDictionary(), static_cast<TClass*>(object), member, id));
    watch.RebindWith(id, std::make_unique<TConnectCommand<TClass, TTarget>>(
                             GetDictionary(), static_cast<TClass*>(object), member, id));
}

template <class TObject, class TClass, class TTarget>
void CSkinModelFactory::QueueConnectByRef(CRemovalWatch& watch, TObject* object, void (TClass::*member)(TTarget&),
                                          const char* id)
{
    Queue(new TConnectByRefCommand<TClass, TTarget>(GetDictionary(), static_cast<TClass*>(object), member, id));
    watch.RebindWith(id, std::make_unique<TConnectByRefCommand<TClass, TTarget>>(
                             GetDictionary(), static_cast<TClass*>(object), member, id));
}

} // namespace Orvex::SkinEngine
