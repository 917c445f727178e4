#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <memory>

namespace Orvex::SkinEngine {

class CPlaybackReferences;
class CTemplateNode;

/// The receiver of parsed elements, whether they come from a file or are played
/// back from a recorded template: every element start is matched by one end of
/// the same name, in document order.
/// Thread: the parsing thread. Real-time safe: no.
class IParserElementHandler
{
public:
    /// An element opens. The receiver may change `attributes` (add defaults,
    /// expand references) before it hands them on.
    /// Ownership: the set and the name stay the caller's; valid during the call.
    /// Returns false when the element was refused; its children still follow.
    virtual bool OnElementStart(const char* name, Containers::INamedAttributes& attributes) = 0;
    /// The element opened last closes. Returns false when closing it failed.
    virtual bool OnElementEnd(const char* name) = 0;
    /// Offered right after the start of a played element that has recorded
    /// children: the receiver may take the children over whole, to play them
    /// later through `references` as they would be played now, instead of
    /// having them played. True when it took them: they are not played, and
    /// the element's end follows. None are taken by default.
    /// Ownership: the receiver may keep `element` and share `references`.
    virtual bool TakeRecordedChildren(const std::shared_ptr<const CTemplateNode>& /*element*/,
                                      const CPlaybackReferences& /*references*/)
    {
        return false;
    }
    /// Asked after each element start and end a playback hands over: true
    /// when the receiver has work of its own to run first (the playback of a
    /// template the element opened) and the playback must stop where it is
    /// and return, to be stepped on once that work is done. Never by default.
    virtual bool IsPlaybackHeld() const { return false; }
    virtual ~IParserElementHandler() = default;
};

} // namespace Orvex::SkinEngine
