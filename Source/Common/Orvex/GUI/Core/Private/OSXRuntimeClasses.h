#pragma once

#include "Orvex/Core/CharString.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Runtime.h"

#include <functional>

namespace Orvex::GUI::OSXGUIUtils {

// Building the classes this module makes at run time. Every class name starts
// with the module prefix, the module's load address formatted with "%p_",
// so that two loaded copies of the module never share a class; every class
// is registered through the module's class registry, which disposes of it
// when the module unloads.
// Thread: the GUI thread in practice; the runtime and the registry take their
// own locks. Real-time safe: no.

/// The module prefix followed by `name`, as a new text from array new that
/// the caller owns (attach it to a `CCharString`); null for null.
char* MakeUniqueClassName(const char* name);
/// The module prefix, `name`, "_" and the name of `superclass`: the name of a
/// class built under a desktop class that callers choose, such as the view
/// class "CWidget" under "NSView". Empty for a null name or superclass.
Core::CCharString MakeUniqueSubclassName(const char* name, Platform::Objects::Class superclass);

/// A new class `className` under the registered class named `superclassName`
/// ("NSObject" when that is null), not yet registered; null for a null or
/// taken class name or an unknown superclass.
Platform::Objects::Class AllocateObjCClass(const char* className, const char* superclassName);
/// Registers the class with the runtime through the module's class registry;
/// false for null.
bool RegisterObjCClass(Platform::Objects::Class cls);
/// The class named `MakeUniqueSubclassName(name, superclass)`: the one
/// already registered, or else the class `build` makes under that name,
/// registered. Null when the name cannot be made or building or registering
/// fails.
Platform::Objects::Class FindOrBuildSubclass(const char* name, Platform::Objects::Class superclass,
                                             const std::function<Platform::Objects::Class(const char*)>& build);

/// Adds a pointer-width instance variable that holds a framework object the
/// desktop object does not own; `types` describes the pointer. False as the
/// runtime's AddIvar.
bool AddPointerIvar(Platform::Objects::Class cls, const char* name, const char* types);

// Adding methods with the type strings of their signatures; each returns
// whether the method was added (the class had none of its own for the
// selector).

/// "v@:@": one object argument (an input event, a notification, a sender).
bool AddObjectArgMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                        void (*implementation)(Platform::Objects::id, Platform::Objects::SEL,
                                               Platform::Objects::id));
/// "v@:c": one BOOL argument.
bool AddCharArgMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                      void (*implementation)(Platform::Objects::id, Platform::Objects::SEL,
                                             Platform::Objects::BOOL));
/// "v@:B": one bool argument.
bool AddBoolArgMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                      void (*implementation)(Platform::Objects::id, Platform::Objects::SEL, bool));
/// "v@:": no argument.
bool AddVoidMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                   void (*implementation)(Platform::Objects::id, Platform::Objects::SEL));
/// "@@:{_NSPoint=ff}": a point argument, an object result.
bool AddPointToObjectMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                            Platform::Objects::id (*implementation)(Platform::Objects::id, Platform::Objects::SEL,
                                                                    Platform::Objects::SPoint));
/// "c@:": a BOOL result.
bool AddBoolMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                   Platform::Objects::BOOL (*implementation)(Platform::Objects::id, Platform::Objects::SEL));
/// "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}": a rectangle argument.
bool AddRectArgMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                      void (*implementation)(Platform::Objects::id, Platform::Objects::SEL,
                                             Platform::Objects::SRect));
/// "c@:@": one object argument, a BOOL result.
bool AddObjectArgBoolMethod(Platform::Objects::Class cls, Platform::Objects::SEL selector,
                            Platform::Objects::BOOL (*implementation)(Platform::Objects::id, Platform::Objects::SEL,
                                                                      Platform::Objects::id));

} // namespace Orvex::GUI::OSXGUIUtils
