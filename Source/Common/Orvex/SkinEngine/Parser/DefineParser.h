#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/SkinEngine/Parser/TextMap.h"

#include <memory>

namespace Orvex::SkinEngine {

/// The element definitions of a parse: a defined element name stands for the
/// element named by its "base_type" attribute, carrying the definition's other
/// attributes as defaults. Every definition held has a "base_type" that differs
/// from its own name.
///
/// Stored form: "itemsCount" (int), then "item0", "item1", ... (objects
/// holding "name" and "value", the definition's attributes with "base_type").
/// Thread: the parsing thread. Real-time safe: no (allocates).
/// Ownership: the log is borrowed (null: nothing is reported).
class CDefineParser : public virtual Serialization::ISerializable
{
public:
    explicit CDefineParser(Core::IMessageLog* log);
    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;
    ~CDefineParser() override;

    /// Replaces any definition of `name` by `attributes` (copied). Replacing
    /// warns, also when the new definition is refused, which leaves the name
    /// undefined.
    void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    /// Stores a copy of `attributes` as the definition of `name`; refused with
    /// an error (false) without "base_type" or with a "base_type" equal to
    /// `name`.
    bool AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);
    /// Nothing when `name` is not defined.
    void Undefine(const char* name);

    /// Gives `attributes` every attribute of the definition of `name` it lacks
    /// ("base_type" included) and returns the base type; null, with
    /// `attributes` unchanged, when `name` is not defined.
    /// Ownership: the text returned stays the definition's, valid until the
    /// definitions change.
    const char* ApplyDefinition(const char* name, Containers::INamedAttributes& attributes) const;
    /// The base type of `name`, or null when it is not defined.
    const char* GetBaseType(const char* name) const;

    /// Where a defined name leads through its chain of base types.
    struct SChain
    {
        /// The first link without a definition, where the element is
        /// handled; null when the chain stopped before it.
        const char* base = nullptr;
        /// The link the chain came back to; null when it does not.
        const char* repeated = nullptr;
        /// True when the chain reached the reserved name and stopped there.
        bool reachesReserved = false;
        /// What the chain's definitions give an element that lacks it, the
        /// nearest definition first ("base_type" included).
        Containers::CNamedAttributes defaults;
    };
    /// The chain from `name`, walked once until the definitions or
    /// `reserved` (null: none) change; null when `name` is not defined.
    /// Ownership: the definitions'; valid until they change.
    const SChain* ResolveChain(const char* name, const char* reserved) const;
    bool IsEmpty() const { return m_Definitions.empty(); }
    void Clear();
    /// Exchanges the definitions with those of `other`.
    void Swap(CDefineParser& other);

    /// Writes the count, then each definition; stops at the first that fails
    /// (false), else the count's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Adds the definitions read to those present, each as `AddDefinition`
    /// stores it; a name already defined keeps its definition. Stops at the
    /// first definition that cannot be read (false).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    const Containers::CNamedAttributes* Find(const char* name) const;

    SChain WalkChain(const char* name, const char* reserved) const;

    Core::IMessageLog* m_Log;
    TTextMap<std::unique_ptr<Containers::CNamedAttributes>> m_Definitions;
    mutable TTextMap<SChain> m_Chains;
    mutable std::string m_ChainsReserved;
};

} // namespace Orvex::SkinEngine
