#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Destroy.h"
#include "Orvex/Core/Disconnect.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/SerializableNamedTypedPointer.h"
#include "Orvex/Core/Serialization/SerializableNamedValue.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/CaptureObjectTimerProxy.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/Collection.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/DataModel/ProxyValueUpdate.h"
#include "Orvex/Math/Function.h"
#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"
#include "Orvex/SkinEngine/Model/ModelWriters.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

#include <cstdint>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {

// The forms in which objects of each kind reach a model, besides the plain
// read-only and writable objects: wrappers (which present other objects and
// are disconnected when the model is cleared), thread-crossing proxies (which
// apply their pending value before a saved state is restored) and timer
// proxies (whose refresh time the model offers too).
using ConstParamWrapper = DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using ParamWrapper = DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using ConstParamProxy = DataModel::TIConstCaptureObjectProxy<DataModel::ConstParamObject>;
using ParamProxy = DataModel::TICaptureObjectProxy<DataModel::ConstParamObject, DataModel::ParamObject>;
using ConstParamTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<DataModel::ConstParamObject>;
using ParamTimerProxy = DataModel::TICaptureObjectTimerProxy<DataModel::ConstParamObject, DataModel::ParamObject>;
using ConstCurveWrapper =
    DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using ConstCurveProxy = DataModel::TIConstCaptureObjectProxy<DataModel::ConstCurveObject>;
using CurveProxy = DataModel::TICaptureObjectProxy<DataModel::ConstCurveObject, DataModel::CurveObject>;
using ConstCurveTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<DataModel::ConstCurveObject>;
using ConstStringWrapper = DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;
using StringWrapper = DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;
using ConstStringProxy = DataModel::TIConstCaptureObjectProxy<DataModel::ConstStringObject>;
using StringProxy = DataModel::TICaptureObjectProxy<DataModel::ConstStringObject, DataModel::StringObject>;
using ConstStringTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<DataModel::ConstStringObject>;
using ConstSurfaceWrapper =
    DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using ConstSurfaceProxy = DataModel::TIConstCaptureObjectProxy<DataModel::ConstSurfaceObject>;
using SurfaceProxy = DataModel::TICaptureObjectProxy<DataModel::ConstSurfaceObject, DataModel::SurfaceObject>;
using ConstSurfaceTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<DataModel::ConstSurfaceObject>;

/// The registry of the named objects of one skin, one model file, one item of
/// a skin collection or the plug-in: parameters, curves, surfaces, strings,
/// actions and collections, each under an identifier, with the subsets of
/// persistent objects (whose values make the saved state) and exposed objects,
/// the links and other objects to disconnect or pause, and the objects it owns.
///
/// Registration (the Add operations) takes an identifier, the object, a usage
/// mask (`ISkinModelExposure`: 1 the object, 2 its description sub-objects,
/// 4, 8 and 16 a parameter's ".default", ".min" and ".max" parameters) and
/// whether the model takes the object over. An owned object belongs to the
/// model from the call on, whatever the result: it is deleted at once when
/// the mask is 0, otherwise at the next `Reset`, newest first. A false result
/// means an identifier was taken (logged by the objects dictionary), the
/// identifier or the object was null, or a sub-object was refused.
///
/// An object leaves the model when its identifier is removed (`RemoveObject`:
/// an item of a collection goes and takes its objects out of the enclosing
/// model). One rule holds for everything bound to a model object by its
/// identifier, wherever it lives (widgets, links, connections, formulas,
/// FOREACH sources, range parameters, persistence): it lets go of the object
/// when the removal is announced (the objects dictionary's removed event,
/// which comes while the object is still alive) and never touches it again;
/// nothing keeps an object alive past its owner. A binding that let go is
/// bound again, as when the model was built, when an object comes back under
/// the same identifier (the item is added again).
///
/// Thread: one at a time, the thread that owns the model (the GUI thread for
/// a skin, the message-loop thread for the plug-in's models); every
/// notification runs on the thread of the change. Real-time safe: no.
/// Ownership: the timer provider, the thread invoker, the log and objects
/// added without the owned flag are borrowed; such objects must stay alive
/// until they are removed or the model is reset, and listed ones until the
/// next `Clear`.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    /// "" when never set.
    virtual const char* GetName() const = 0;
    /// Copies the text; null sets "".
    virtual void SetName(const char* name) = 0;

    /// The objects, never registered, that stand in for each kind until an
    /// object built over another one is connected to it.
    virtual DataModel::Objects::CCaptureParam& GetPlaceholderParam() = 0;
    virtual DataModel::CurveObject& GetPlaceholderCurve() = 0;
    virtual DataModel::StringObject& GetPlaceholderString() = 0;
    virtual DataModel::SurfaceObject& GetPlaceholderSurface() = 0;
    virtual DataModel::Objects::CAction& GetPlaceholderAction() = 0;

    /// Those of the model's thread, for the timed objects built into it.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    /// Parameters. A `CCaptureParam`'s ".default", ".min" and ".max"
    /// parameters also write its description; those of every other parameter
    /// only read it.
    virtual bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, std::uint32_t usage,
                          bool owned) = 0;
    virtual bool AddParam(const char* id, ParamWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, ParamProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, ParamTimerProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, DataModel::ConstParamObject* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, ConstParamWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, ConstParamProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddParam(const char* id, ConstParamTimerProxy* object, std::uint32_t usage, bool owned) = 0;

    virtual bool AddCurve(const char* id, DataModel::CurveObject* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddCurve(const char* id, CurveProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddCurve(const char* id, DataModel::ConstCurveObject* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddCurve(const char* id, ConstCurveWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddCurve(const char* id, ConstCurveProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddCurve(const char* id, ConstCurveTimerProxy* object, std::uint32_t usage, bool owned) = 0;

    virtual bool AddString(const char* id, DataModel::StringObject* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddString(const char* id, StringWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddString(const char* id, StringProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddString(const char* id, DataModel::ConstStringObject* object, std::uint32_t usage,
                           bool owned) = 0;
    virtual bool AddString(const char* id, ConstStringWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddString(const char* id, ConstStringProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddString(const char* id, ConstStringTimerProxy* object, std::uint32_t usage, bool owned) = 0;

    /// Surfaces are shown read-only, but through a writable thread-crossing
    /// proxy.
    virtual bool AddSurface(const char* id, SurfaceProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddSurface(const char* id, DataModel::ConstSurfaceObject* object, std::uint32_t usage,
                            bool owned) = 0;
    virtual bool AddSurface(const char* id, ConstSurfaceWrapper* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddSurface(const char* id, ConstSurfaceProxy* object, std::uint32_t usage, bool owned) = 0;
    virtual bool AddSurface(const char* id, ConstSurfaceTimerProxy* object, std::uint32_t usage, bool owned) = 0;

    /// Always entered and kept, whatever the skin uses; collections are
    /// disconnected when the model is cleared.
    virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* object, bool owned) = 0;
    virtual bool AddCollection(const char* id, DataModel::IConstCollection* object, bool owned) = 0;
    virtual bool AddCollection(const char* id, DataModel::ICollection* object, bool owned) = 0;

    /// Objects without a name: links (paused while a state is restored) and
    /// other objects to disconnect when the model is cleared. Null is ignored.
    virtual void AddLink(DataModel::IDisconnectAndPause* link, bool owned) = 0;
    virtual void AddDisconnect(Core::IDisconnect* object, bool owned) = 0;
    /// Destroys `object` at the next `Reset`, before what was handed over
    /// earlier. Null is ignored.
    virtual void TakeOwnership(Core::IDestroy* object) = 0;

    virtual ISkinModelExposure& GetExposure() = 0;

    /// Adds the object of `id` to the persistent objects, whose changes from
    /// then on notify the persistent-changed provider and, with
    /// `notifyStateChange`, the state-changed provider. False for an unknown,
    /// already persistent or null `id`; nothing is logged.
    virtual bool MakePersistent(const char* id, bool notifyStateChange) = 0;
    /// Adds the object of `id` to the exposed objects; false as above.
    virtual bool ExposeObject(const char* id) = 0;

    /// The dictionaries: entries of the exposed and persistent ones point at
    /// those of the all-objects one and own nothing.
    virtual const CDynamicObjectsDictionary& GetExposedObjects() const = 0;
    virtual CDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual const CDynamicObjectsDictionary& GetPersistentObjects() const = 0;
    virtual CDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual const CDynamicObjectsDictionary& GetAllObjects() const = 0;
    virtual CDynamicObjectsDictionary& GetObjectsDictionary() = 0;

    /// Takes `id` out of the three dictionaries and stops following it; its
    /// sub-objects keep their own identifiers, but its range parameters no
    /// longer read its description (they read their own default), and
    /// whatever else was bound to it lets go (see the class), so that a
    /// borrowed object may go now. An owned object stays owned until the next
    /// `Reset`. Nothing for an unknown or null `id`.
    virtual void RemoveObject(const char* id) = 0;

    virtual Core::IEventProvider& GetPersistentChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetStateChangedEventProvider() = 0;
};

/// The skin model. Built disabled and empty; `SetState` and the model factory
/// enable it, `Clear` disables it.
/// Thread, real-time safety and ownership: see `ISkinModel`.
class CSkinModel : public virtual ISkinModel
{
public:
    /// A collection that a restored state asked for more items than it may
    /// have, and the count it took instead.
    struct SCountTaken
    {
        Core::CCharString id;
        int count = 0;
    };

    /// The saved values of a model's persistent objects: each writable
    /// parameter, curve and surface, each string and each writable
    /// collection's count, by identifier. It refers to no model and can be
    /// applied to any. Stored as "version" 2 and five lists (Serialize).
    /// Thread: one at a time. Real-time safe: no.
    /// Ownership: the state owns the functions of its curves and surfaces.
    class CState : public virtual Serialization::ISerializable
    {
    public:
        CState() = default;
        CState(const CState&) = delete;
        CState& operator=(const CState&) = delete;
        ~CState() override { Clear(); }

        /// Deletes the functions, then empties the lists and the names of
        /// what was passed over; the place stays.
        void Clear();
        /// Where the state is kept in its file ("GUI/state"; "" for
        /// nowhere, the default), which names its lists in what a read tells:
        /// "GUI/state/paramStates". Kept until set again.
        void SetPlace(const char* place);
        /// Exchanges the contents of the two states.
        void Swap(CState& other) noexcept;
        /// Writes every item even after a failure; true when all were written.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Clears the state first. A state of version 1 or without a version
        /// reads no collection counts. A list reads every item it holds, in
        /// the order of their indices, wherever its gaps are and whatever
        /// its count says (items at or past the count too), at the cost of
        /// what it holds: an item is one whose key is the list's item name
        /// and a plain decimal index ("param2", not "param02"); of a key
        /// held twice the first is read. An item gives a value only when its
        /// number is the whole text of a finite one (a curve's or surface's
        /// content included; a text item gives any text): one that gives
        /// none, or cannot be read, is passed over and the items after it
        /// still read, as if the state did not hold it. What is passed over
        /// is named (`GetPassedOver`): such an item, each run of indices the
        /// list does not hold below the highest it holds, and a count that
        /// differs from the number of items held, as it is written. A
        /// collection count gives a
        /// value only when it is a whole number, and takes at most the
        /// largest count any collection may have (`GetCountsCut`); the skin's
        /// collection may take fewer where the count restores
        /// (`CSkinModel::SetState`).
        /// False, with what was read, when a list is missing or its count is
        /// no whole number or below 0 (`GetUnreadable`): nothing then says
        /// what the state names.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        /// What the last read passed over, in the order read, each once; of
        /// each list, first its count, as written, where it differs from the
        /// number of items the list holds ("GUI/state/paramStates count 3
        /// (holds 1 item)", "... count 9223372036854775808 (holds 1 item)"),
        /// then, in the order of their indices, each item that gives no value
        /// by its object's identifier, and each run of places that give no
        /// value and name no object, held or not, by its list and places
        /// ("GUI/state/paramStates item 2", "... items 4 to 63"). A list is
        /// named by its path in the file (`SetPlace`).
        const std::vector<Core::CCharString>& GetPassedOver() const { return m_PassedOver; }
        /// The lists the last read could not read, by their paths: missing,
        /// or with a count that is no whole number or below 0.
        const std::vector<Core::CCharString>& GetUnreadable() const { return m_Unreadable; }
        /// The identifiers of the collections whose count that restores (the
        /// last the state gives for one) asked more items than any collection
        /// may hold, and which were given the most it may
        /// (`CSkinModelCollectionItemFactory::MaxItems`), each once, in the
        /// order read. A count given before another for the same collection
        /// restores nothing and is not listed.
        const std::vector<Core::CCharString>& GetCountsCut() const { return m_CountsCut; }
        /// The counts cut (`GetCountsCut`), each with the count it was given,
        /// which the state no longer lists as cut: once told, a restore of
        /// the state into a skin tells only what that skin's collections
        /// take below it.
        std::vector<SCountTaken> TakeCountsCut();
        /// Whether the state holds no value: no item of any list.
        bool IsEmpty() const;

    private:
        friend class CSkinModel;

        /// Reads the list object `name` into `list`, passing over what gives
        /// nothing. False, the list noted unreadable, when it is missing or
        /// its count is no whole number or below 0.
        template <class List>
        bool ReadList(const Serialization::IReadDataStream& stream, const char* name, List& list,
                      const char* itemName);
        /// The path of the list `list` in the file, from the place.
        Core::CCharString MakeListPath(const char* list) const;
        /// Keeps the first of the names passed over that are the same.
        void ListEachPassedOverOnce();
        /// Takes each collection count past the largest to it, noting its
        /// collection once where that count is the one that restores.
        void CutCountsToLargest();
        /// The identifier of the collection a count item of the name `name`
        /// restores: the name without its ".count" (without its last 6
        /// characters; the empty text for a shorter name).
        static std::string_view CountedCollection(const char* name);

        std::list<Serialization::TSerializableNamedValue<float>> m_Params;
        std::list<Serialization::TSerializableNamedTypedPointer<Math::IFunction>> m_Curves;
        std::list<Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>> m_Surfaces;
        std::list<Serialization::TSerializableNamedValue<char*>> m_Strings;
        std::list<Serialization::TSerializableNamedValue<int>> m_CollectionCounts;
        std::vector<Core::CCharString> m_PassedOver;
        std::vector<Core::CCharString> m_Unreadable;
        std::vector<Core::CCharString> m_CountsCut;
        Core::CCharString m_Place;
    };

    /// Any of the three may be null. The log receives the objects
    /// dictionary's messages (taken identifiers, failed lookups).
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;
    /// Clears and resets the model (owned objects die newest first).
    ~CSkinModel() override;

    /// Writes the current state as the object "state".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads the object "state" and, only when that read succeeds, applies it.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const char* GetName() const override { return m_Name.GetString(); }
    void SetName(const char* name) override { m_Name = name; }

    DataModel::Objects::CCaptureParam& GetPlaceholderParam() override { return m_PlaceholderParam; }
    DataModel::CurveObject& GetPlaceholderCurve() override { return m_PlaceholderCurve; }
    DataModel::StringObject& GetPlaceholderString() override { return m_PlaceholderString; }
    DataModel::SurfaceObject& GetPlaceholderSurface() override { return m_PlaceholderSurface; }
    DataModel::Objects::CAction& GetPlaceholderAction() override { return m_PlaceholderAction; }
    System::ITimerProvider* GetTimerProvider() const override { return m_TimerProvider; }
    System::IThreadInvoker* GetThreadInvoker() const override { return m_ThreadInvoker; }
    /// Where the model's collections post the items they took away, to be
    /// destroyed once the event being handled has run its course: an invoker
    /// that runs a command at the next turn of the model's thread, where the
    /// thread invoker may hold posted commands back for a while (a window
    /// paces its updates). The thread invoker until one is set. Not owned.
    System::IThreadInvoker* GetDisposalInvoker() const
    {
        return m_DisposalInvoker != nullptr ? m_DisposalInvoker : m_ThreadInvoker;
    }
    void SetDisposalInvoker(System::IThreadInvoker* invoker) { m_DisposalInvoker = invoker; }

    bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, std::uint32_t usage,
                  bool owned) override;
    bool AddParam(const char* id, ParamWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, ParamProxy* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, ParamTimerProxy* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, DataModel::ConstParamObject* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, ConstParamWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, ConstParamProxy* object, std::uint32_t usage, bool owned) override;
    bool AddParam(const char* id, ConstParamTimerProxy* object, std::uint32_t usage, bool owned) override;

    bool AddCurve(const char* id, DataModel::CurveObject* object, std::uint32_t usage, bool owned) override;
    bool AddCurve(const char* id, CurveProxy* object, std::uint32_t usage, bool owned) override;
    bool AddCurve(const char* id, DataModel::ConstCurveObject* object, std::uint32_t usage, bool owned) override;
    bool AddCurve(const char* id, ConstCurveWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddCurve(const char* id, ConstCurveProxy* object, std::uint32_t usage, bool owned) override;
    bool AddCurve(const char* id, ConstCurveTimerProxy* object, std::uint32_t usage, bool owned) override;

    bool AddString(const char* id, DataModel::StringObject* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, StringWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, StringProxy* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, DataModel::ConstStringObject* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, ConstStringWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, ConstStringProxy* object, std::uint32_t usage, bool owned) override;
    bool AddString(const char* id, ConstStringTimerProxy* object, std::uint32_t usage, bool owned) override;

    bool AddSurface(const char* id, SurfaceProxy* object, std::uint32_t usage, bool owned) override;
    bool AddSurface(const char* id, DataModel::ConstSurfaceObject* object, std::uint32_t usage, bool owned) override;
    bool AddSurface(const char* id, ConstSurfaceWrapper* object, std::uint32_t usage, bool owned) override;
    bool AddSurface(const char* id, ConstSurfaceProxy* object, std::uint32_t usage, bool owned) override;
    bool AddSurface(const char* id, ConstSurfaceTimerProxy* object, std::uint32_t usage, bool owned) override;

    bool AddAction(const char* id, DataModel::Objects::IConstAction* object, bool owned) override;
    bool AddCollection(const char* id, DataModel::IConstCollection* object, bool owned) override;
    bool AddCollection(const char* id, DataModel::ICollection* object, bool owned) override;

    void AddLink(DataModel::IDisconnectAndPause* link, bool owned) override;
    /// How a change travels between the model's objects, as all its MODEL
    /// sections declare it; emptied with the links.
    CDeclaredPropagation& GetDeclaredPropagation() { return m_Propagation; }
    void AddDisconnect(Core::IDisconnect* object, bool owned) override;
    void TakeOwnership(Core::IDestroy* object) override;

    ISkinModelExposure& GetExposure() override { return m_Exposure; }
    bool MakePersistent(const char* id, bool notifyStateChange) override;
    bool ExposeObject(const char* id) override;

    const CDynamicObjectsDictionary& GetExposedObjects() const override { return m_ExposedObjects; }
    CDynamicObjectsDictionary& GetExposedObjects() override { return m_ExposedObjects; }
    const CDynamicObjectsDictionary& GetPersistentObjects() const override { return m_PersistentObjects; }
    CDynamicObjectsDictionary& GetPersistentObjects() override { return m_PersistentObjects; }
    const CDynamicObjectsDictionary& GetAllObjects() const override { return m_AllObjects; }
    CDynamicObjectsDictionary& GetObjectsDictionary() override { return m_AllObjects; }

    void RemoveObject(const char* id) override;

    Core::IEventProvider& GetPersistentChangedEventProvider() override { return m_PersistentChanged; }
    Core::IEventProvider& GetStateChangedEventProvider() override { return m_StateChanged; }

    /// Disables the model, stops following its persistent objects and
    /// disconnects every listed object (first the disconnectable ones, then
    /// the links) and forgets them. The objects stay registered and owned.
    void Clear();
    /// `Clear`, then empties the three dictionaries and destroys the owned
    /// objects, the one handed over last first. Name, exposure and
    /// placeholders stay.
    void Reset();

    bool IsEnabled() const override { return m_Enabled; }
    /// Notifies only when the state changes.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    /// Fills `state` (emptied first) with the values of the persistent
    /// objects, in the persistent dictionary's order.
    void GetState(CState& state) const;
    /// Applies `state` with the model disabled and its links paused: collection
    /// counts first (`RestoreCounts`), then, the links of the
    /// items that exist now paused too (`AddItemModel`), every persistent
    /// writable parameter, curve and string the state does not name back to
    /// its default, then the parameters, curves, surfaces and strings of the
    /// state. Unknown names and objects of another kind are skipped. An
    /// object the state names more than once is set once, where the state
    /// names it last, to that value.
    /// Then the links resume, first to last, the model's own before the
    /// items', as one action, and the saved values they moved that the
    /// person's order decided are set back (`SetSavedValuesBack`); a count
    /// that several links write keeps its restored count, and its items,
    /// while they resume and values are set back (`HoldCounts`). Ends
    /// enabled. A count that asked more items than its collection may have
    /// takes the most it may, and the log names the collection.
    void SetState(const CState& state);
    /// `SetState`, which logs nothing of the counts and gives the caller, in
    /// `taken` (emptied first), each collection whose restored count asked
    /// more items than it may have (`RestoreCount`, `CState::GetCountsCut`)
    /// and the count it took, in the state's order: for the caller to tell.
    void SetState(const CState& state, std::vector<SCountTaken>& taken);

    /// Lists `item`, the model of a collection item whose objects join this
    /// model (items of items hang from the outermost model too), until
    /// `RemoveItemModel`: its links pause and resume with the model's own
    /// while a state is restored. Ownership: borrowed.
    void AddItemModel(CSkinModel& item);
    /// Nothing for a model not listed.
    void RemoveItemModel(CSkinModel& item);

    /// Replaces the log of the objects dictionary; returns the previous one.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) { return m_AllObjects.SetMessageLog(log); }

    /// Takes over, through `adapter` as `TakeOwnership` does, `param`: a
    /// ".default", ".min" or ".max" parameter that reads the description of
    /// the object `id`. Removing `id` by name disconnects it, so that the
    /// object may go before the model is reset.
    void AdoptRangeParam(const char* id, Core::IDisconnect& param, Core::IDestroy* adapter);

private:
    /// Connects the persistence commands to the change provider of `object`
    /// (value changed, or the change provider of a writable collection).
    void Hook(Runtime::IDynamicObject& object, Core::ICommand& command);
    void Unhook(Runtime::IDynamicObject& object);

    void OnPersistentChanged() { m_PersistentChanged.Notify(); }
    void OnStateChanged() { m_StateChanged.Notify(); }
    void OnObjectAdded(ISkinDynamicObjectsDictionary::Entry& entry) { m_Propagation.NoteAdded(entry.id); }

    /// Pauses or resumes the model's own links, first to last.
    void PauseOwnLinks(bool paused);
    /// Pauses or resumes the links of the items listed, item by item in the
    /// order listed.
    void PauseItemLinks(bool paused);

    /// Gives `collection` the `count` of a state restored (a negative one
    /// counts as 0); one beyond the largest it may have now takes that
    /// largest. Refused whole, the count would leave the items as they are,
    /// and the same state would be refused at every restore. The count it
    /// took.
    static int RestoreCount(DataModel::ICollection& collection, int count);

    /// Sets every persistent writable parameter, curve and string whose name
    /// `state` does not hold to its default.
    void ResetUnnamedObjects(const CState& state);

    /// A state's item of a parameter, of a string and of a collection count.
    using SavedParam = Serialization::TSerializableNamedValue<float>;
    using SavedString = Serialization::TSerializableNamedValue<char*>;
    using SavedCount = Serialization::TSerializableNamedValue<int>;

    /// A state's item that `SetState` restored, and the object it set, null
    /// where the model held none.
    template <class Saved>
    struct SRestored
    {
        const Saved* item;
        const void* setOn;
    };

    /// The identifier of the collection the count item `item` restores.
    static Core::CCharString CountedCollectionId(const SavedCount& item);

    /// The links of the model and of its items together, as they stand when
    /// asked: the model's own join knows neither the items' links nor the
    /// items built since it was made. Collected anew once items came or went
    /// since they were last asked for.
    class CWritersNow
    {
    public:
        explicit CWritersNow(const CSkinModel& model) : m_Model(model) {}
        const CModelWriters& Get();

    private:
        const CSkinModel& m_Model;
        CModelWriters m_Writers;
        /// `m_Model.m_ItemModelChanges` when they were collected.
        std::size_t m_Collected = 0;
        bool m_Any = false;
    };

    /// Whether several links write the count parameter of the count item
    /// `item`, in the model or its items; then, where the model's own links
    /// write it, its rank in `rank`, else `rank` stays.
    bool IsCountWrittenBySeveral(const SavedCount& item, CWritersNow& writers, long long& rank) const;

    /// Holds (`ICollection::HoldCount`) each collection of `counts` that
    /// still stands and whose count several links write, so that it keeps
    /// its restored count, and its items, while they resume. Returns them by
    /// identifier, to let go of with `ReleaseCounts`.
    std::vector<std::pair<Core::CCharString, DataModel::ICollection*>> HoldCounts(
        const std::vector<SRestored<SavedCount>>& counts, CWritersNow& writers);
    /// Lets go of each collection `held` names that is still there.
    void ReleaseCounts(const std::vector<std::pair<Core::CCharString, DataModel::ICollection*>>& held);

    /// Gives each collection `state` counts its saved count (`RestoreCount`),
    /// in the state's order, an item's collection that is not there yet once
    /// the count of the collection holding the item has built it. Returns
    /// each count restored with its collection, and adds to `taken` each
    /// collection whose count asked more items than it may have, with the
    /// count it took.
    std::vector<SRestored<SavedCount>> RestoreCounts(const CState& state, std::vector<SCountTaken>& taken);

    /// Once the links resumed, sets back to its saved value each parameter
    /// of `params` and string of `strings` that several links write, in this
    /// model or its items (which writer wrote last was the person's doing,
    /// which resuming them in the order declared cannot repeat), or that one
    /// such target reaches (what its writer heard while they resumed is
    /// nobody's doing), keeping every other one that resuming gave back;
    /// where the resume stopped at a bound (`resumeStopped`), every one. An
    /// item that resuming took away or rebuilt takes its saved value too,
    /// but where one link writes what it hears into it: built in line with
    /// that, it stays as resuming brings a model's object. So does the count
    /// of each collection of `counts` that resuming took away or rebuilt (an
    /// item's, at any depth), and each count that several links write that
    /// did not hold (a collection rebuilt, or one that cannot hold), as a
    /// parameter they write: before the values of the items it builds.
    /// `writers`: those of the model and its items, as they stand.
    /// What judges moves does not hear a value set back as one.
    void SetSavedValuesBack(const std::vector<SRestored<SavedParam>>& params,
                            const std::vector<SRestored<SavedString>>& strings,
                            const std::vector<SRestored<SavedCount>>& counts, bool resumeStopped,
                            CWritersNow& writers);
    /// Fills `writers` anew with the links of the model and of its items.
    void CollectWriters(CModelWriters& writers) const;

    /// The range parameters of each identifier, while they read its
    /// description.
    std::unordered_multimap<Core::CCharString, Core::IDisconnect*, CoreUtilities::CCharStringHash,
                            CoreUtilities::CCharStringEquals>
        m_RangeParams;
    std::vector<DataModel::IDisconnectAndPause*> m_Links;
    /// In the order listed; null where an item went while they were walked
    /// through (`m_ItemWalks` deep).
    std::vector<CSkinModel*> m_ItemModels;
    /// Counts the items listed and taken away.
    std::size_t m_ItemModelChanges = 0;
    int m_ItemWalks = 0;
    CDeclaredPropagation m_Propagation;
    std::vector<Core::IDisconnect*> m_Disconnects;
    std::vector<DataModel::IProxyValueUpdate*> m_Proxies;
    /// Newest first.
    std::list<Core::IDestroy*> m_Owned;
    DataModel::Objects::CCaptureParam m_PlaceholderParam;
    DataModel::Objects::CCaptureCurve m_PlaceholderCurve;
    DataModel::Objects::CCaptureSurface m_PlaceholderSurface;
    DataModel::Objects::CCaptureString m_PlaceholderString;
    DataModel::Objects::CAction m_PlaceholderAction{nullptr, false};
    System::ITimerProvider* m_TimerProvider;
    System::IThreadInvoker* m_ThreadInvoker;
    System::IThreadInvoker* m_DisposalInvoker = nullptr;
    CDynamicObjectsDictionary m_PersistentObjects;
    CDynamicObjectsDictionary m_ExposedObjects;
    CDynamicObjectsDictionary m_AllObjects;
    Core::CCharString m_Name;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_PersistentChanged;
    Core::CEventProvider m_EnableChanged;
    Core::TCommand<CSkinModel> m_PersistentChangedCommand{this, &CSkinModel::OnPersistentChanged};
    Core::TCommand<CSkinModel> m_StateChangedCommand{this, &CSkinModel::OnStateChanged};
    Core::TArgCommand<CSkinModel, ISkinDynamicObjectsDictionary::Entry&> m_ObjectAddedCommand{
        this, &CSkinModel::OnObjectAdded};
    bool m_Enabled = false;
    CSkinModelExposure m_Exposure;
};

} // namespace Orvex::SkinEngine
