#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"

#include <memory>

namespace Orvex::SkinEngine {

// A recorded run of elements (a TEMPLATE body, a REPEAT body, the content of a
// collection) and its playback into an element handler as if the elements
// stood at the place of the element that plays them.
// Thread: the parsing thread. Real-time safe: no.

/// A playback suspended where the template's inner content goes.
class IParsedTemplateInstance
{
public:
    /// Plays the rest of the template; true when it finished (it always does:
    /// a template has one inner-content point).
    virtual bool Resume() = 0;
    virtual ~IParsedTemplateInstance() = default;
};

/// A recorded template. Deleting it deletes its whole recording; it must
/// outlive every instance made from it.
class IParsedTemplate
{
public:
    /// Plays the template into `handler`: each recorded element is started and
    /// ended with its attribute values expanded against `attributes` over the
    /// template's defaults ("$name$" references). Stops at the inner-content
    /// point and returns the suspended playback, or returns null when the
    /// whole template was played.
    /// Ownership: the caller owns the instance returned; `attributes` may go
    /// when the call returns.
    virtual std::unique_ptr<IParsedTemplateInstance> Instantiate(const Containers::IConstNamedAttributes& attributes,
                                                                 IParserElementHandler& handler) = 0;
    /// How many `Instantiate` calls of this template are running: the depth of
    /// its use inside its own body.
    virtual int GetInstantiationDepth() const = 0;
    virtual ~IParsedTemplate() = default;
};

/// The templates of a recorder by name, with their stored form.
class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
    /// The template named `name` (byte comparison), or null.
    /// Ownership: the map's.
    virtual IParsedTemplate* GetTemplate(const char* name) const = 0;
    /// Takes the template named `name` out of the map; null when there is none.
    /// Ownership: the caller's from then on.
    virtual std::unique_ptr<IParsedTemplate> RemoveTemplate(const char* name) = 0;
};

} // namespace Orvex::SkinEngine
