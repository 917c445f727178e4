/*
 * Ties interface types to fixed identifier strings at compile time, with no state and no code to
 * run. The primary template is only declared, and each specialisation supplies one `Value`, picked
 * by the exact type: a class derived from a listed interface, or a const-qualified form of it,
 * does not pick up its identifier.
 */
#pragma once

#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Collection.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel {

/// The identifier under which a dynamic object offers the interface I
/// (`Runtime::IDynamicObject::GetInterface`): models file their objects under
/// these and lookups by identifier ask for them, so they never change. Only
/// the interfaces that models hand out have one; asking for another does not
/// compile.
template <class I>
struct TInterfaceId;

template <>
struct TInterfaceId<Core::IValueChangedEventProvider>
{
    // A plain character pointer, so `==` on two of these compares addresses; matching identifiers
    // means comparing their text.
    static constexpr const char* Value = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
};

template <>
struct TInterfaceId<Core::IRefreshTime>
{
    // Upper and lower case hex digits are mixed here, so a case-sensitive comparison matches only
    // while the spelling is kept exactly.
    static constexpr const char* Value = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
};

template <>
struct TInterfaceId<ConstParamObject>
{
    static constexpr const char* Value = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
};

// The writable form has an identifier of its own, so the text of the read-only one does not match
// it.
template <>
struct TInterfaceId<ParamObject>
{
    static constexpr const char* Value = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
};

template <>
struct TInterfaceId<ConstCurveObject>
{
    static constexpr const char* Value = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
};

template <>
struct TInterfaceId<CurveObject>
{
    static constexpr const char* Value = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
};

template <>
struct TInterfaceId<ConstSurfaceObject>
{
    static constexpr const char* Value = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
};

template <>
struct TInterfaceId<SurfaceObject>
{
    static constexpr const char* Value = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
};

template <>
struct TInterfaceId<ConstStringObject>
{
    static constexpr const char* Value = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
};

template <>
struct TInterfaceId<StringObject>
{
    static constexpr const char* Value = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
};

// Keyed on the read-only description; `Objects::IParamInfo` is a different type and gets nothing
// from this entry.
template <>
struct TInterfaceId<Objects::IConstParamInfo>
{
    static constexpr const char* Value = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
};

template <>
struct TInterfaceId<Objects::IConstAction>
{
    static constexpr const char* Value = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
};

template <>
struct TInterfaceId<IConstCollection>
{
    static constexpr const char* Value = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
};

// An object to be found as either collection kind has to answer to both identifiers, since neither
// text matches the other.
template <>
struct TInterfaceId<ICollection>
{
    static constexpr const char* Value = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
};

} // namespace Orvex::DataModel
