#pragma once

#include <cstddef>

namespace Platform::Objects {

// The object runtime of the desktop platform: classes made at run time by name
// under a superclass, methods keyed by selector with a type string, named
// pointer-width instance variables, instances, and the checks the framework
// makes on them. The desktop's own classes ("NSObject", "NSView", "NSEvent",
// ...) live in the same runtime, so run-time classes derive from them and
// override their methods.
//
// Classes are found by name only once registered. A class is disposed of only
// when no instance and no subclass of it is left; the desktop's own classes
// live as long as the process.
//
// Thread: any; the runtime's tables take their own lock. Real-time safe: no.
// Ownership: the runtime owns classes and selectors; instances are reference
// counted (Object.h).

class CObject;
class CClass;
struct SSelector;

/// An instance of any class of the runtime.
using id = CObject*;
/// A class of the runtime.
using Class = CClass*;
/// A selector: the unique object of a method name.
using SEL = const SSelector*;
/// A method implementation: a function whose first two parameters are the
/// receiver (`id`) and the selector, cast to this type for storage. It is
/// called back through the exact type its type string names (Message.h).
using IMP = void (*)();

/// The desktop's yes/no value, a signed byte ("c" in type strings).
using BOOL = signed char;
constexpr BOOL YES = 1;
constexpr BOOL NO = 0;

/// The selector of `name`, made on first use; null for a null name.
SEL RegisterSelector(const char* name);
/// The name of a selector; null for null.
const char* GetSelectorName(SEL selector);

/// A new class `name` under `superclass`, not yet registered: methods and
/// instance variables are added, then `RegisterClassPair`. Null when an
/// argument is null, a class of that name exists (registered or not), or the
/// superclass is not registered.
Class AllocateClassPair(Class superclass, const char* name);
/// Makes an allocated class usable: found by `GetClass`, instances can be made
/// and subclasses allocated. Nothing for null or a registered class.
void RegisterClassPair(Class cls);
/// Frees a class made by `AllocateClassPair`, registered or not. False, and
/// nothing done, for null, for one of the desktop's own classes, and while
/// instances or subclasses of it exist.
bool DisposeClassPair(Class cls);

/// The registered class of that name; null when there is none or for null.
Class GetClass(const char* name);
/// The class name; null for null.
const char* GetClassName(Class cls);
/// The superclass; null for a root class or null.
Class GetSuperclass(Class cls);

/// Adds a method to the class itself. False for null arguments or when the
/// class already has its own method for the selector (an inherited one is
/// overridden). `types` is the return type, "@:" and the argument types.
bool AddMethod(Class cls, SEL selector, IMP implementation, const char* types);
/// Adds a named instance variable of at most pointer width to a class that is
/// not registered yet. False for null arguments, a larger size, a registered
/// class, or a name that the class or a superclass already has. `types` is
/// kept only as a description.
bool AddIvar(Class cls, const char* name, std::size_t size, unsigned alignmentLog2, const char* types);

/// True when instances of the class (through itself or a superclass) have a
/// method for the selector.
bool ClassRespondsToSelector(Class cls, SEL selector);
/// The type string of the method that instances of the class run for the
/// selector; null when there is none. Valid as long as the class.
const char* GetMethodTypes(Class cls, SEL selector);

/// A new instance of a registered class with a reference count of 1 and every
/// instance variable null; null for null or an unregistered class. The object
/// is of the C++ kind of the nearest desktop class above the class.
id CreateInstance(Class cls);

/// The class of an object; null for null.
Class GetObjectClass(id object);
/// Gives a live object another class and returns the one it had. Nothing, and
/// null returned, for null arguments, an unregistered class, or a class whose
/// instances are of another C++ kind (a view stays a view).
Class SetObjectClass(id object, Class cls);

/// Sets the instance variable `name` that the object's class or a superclass
/// declares. False when the object is null or has no such variable.
bool SetInstanceVariable(id object, const char* name, void* value);
/// Reads the instance variable `name` into `value` (null when never set).
/// False, `value` set to null, when the object is null or has no such variable.
bool GetInstanceVariable(id object, const char* name, void** value);

/// True when the object is an instance of `cls` or of a subclass of it.
bool IsKindOfClass(id object, Class cls);
/// True when the object's class responds to the selector; false for null.
bool RespondsToSelector(id object, SEL selector);

} // namespace Platform::Objects
