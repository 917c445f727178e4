/*
 * Exercises the object runtime from class creation to disposal: names, methods, typed sends,
 * instance variables, reference counts and autorelease pools, and then the string class built on
 * it. Tests make throwaway classes through a fixture that disposes of them afterwards, so
 * instances have to be released before a test ends. Classes are allocated, given their methods and
 * variables, and then registered, and instances can be made once that is done. Plain functions
 * serve as method bodies and report through a global pointer to the running test's list.
 */
#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"
#include "Platform/Objects/Runtime.h"
#include "Platform/Objects/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Objects {
namespace {

// Classes made by one test; disposed of at its end, subclasses first.
class RuntimeTest : public ::testing::Test
{
protected:
    // Runs after the test body. A superclass has to be registered before a subclass can be
    // allocated, so going backwards through the creation order reaches subclasses first. Disposal
    // fails while an instance is alive, so a leaked object shows up here too.
    ~RuntimeTest() override
    {
        for (auto cls = m_Made.rbegin(); cls != m_Made.rend(); ++cls)
            EXPECT_TRUE(DisposeClassPair(*cls)) << GetClassName(*cls);
    }

    // Returns the class unregistered, so that the test can still add methods and variables. The
    // test has to register it before making instances or subclasses.
    Class Make(const char* name, Class superclass = CObject::GetRootClass())
    {
        Class cls = AllocateClassPair(superclass, name);
        EXPECT_NE(nullptr, cls) << name;
        m_Made.push_back(cls);
        return cls;
    }

    Class MakeRegistered(const char* name, Class superclass = CObject::GetRootClass())
    {
        Class cls = Make(name, superclass);
        RegisterClassPair(cls);
        return cls;
    }

private:
    std::vector<Class> m_Made;
};

SEL Sel(const char* name)
{
    return RegisterSelector(name);
}

int BaseAnswer(id, SEL)
{
    return 1;
}

// Looks the superclass up from the object's own class, which suits objects whose class is the one
// that holds this method. With BaseAnswer further up the chain the result is 10 + 1 = 11.
int DerivedAnswer(id self, SEL selector)
{
    return 10 + SendSuper<int()>(self, GetSuperclass(GetObjectClass(self)), selector);
}

// Points at a list local to the running test, because method functions have no other way to reach
// it. A test sets it before sending messages and clears it before the list goes out of scope.
std::vector<std::string>* g_Calls = nullptr;

void RecordFlag(id, SEL, bool flag)
{
    g_Calls->push_back(flag ? "bool yes" : "bool no");
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

// Passes dealloc on to the root class, which this override would otherwise hide. Naming the root
// directly is right because the class using it derives straight from the root.
void RecordDealloc(id self, SEL selector)
{
    g_Calls->push_back("dealloc");
    SendSuper<void()>(self, CObject::GetRootClass(), selector);
}

TEST_F(RuntimeTest, ClassesAreFoundByNameOnceRegisteredAndNamesNeverClash)
{
    Class base = Make("RuntimeTest_Base");
    EXPECT_EQ(nullptr, GetClass("RuntimeTest_Base"));
    EXPECT_EQ(nullptr, AllocateClassPair(base, "RuntimeTest_Derived")) << "superclass not registered yet";
    // An unregistered class yields no instance, just as it can have no subclass.
    EXPECT_EQ(nullptr, CreateInstance(base));
    RegisterClassPair(base);
    EXPECT_EQ(base, GetClass("RuntimeTest_Base"));
    EXPECT_STREQ("RuntimeTest_Base", GetClassName(base));
    EXPECT_EQ(CObject::GetRootClass(), GetSuperclass(base));
    EXPECT_STREQ("NSObject", GetClassName(CObject::GetRootClass()));

    EXPECT_EQ(nullptr, AllocateClassPair(CObject::GetRootClass(), "RuntimeTest_Base"));
    EXPECT_EQ(nullptr, AllocateClassPair(CObject::GetRootClass(), "NSObject"));
    Class pending = Make("RuntimeTest_Pending");
    EXPECT_EQ(nullptr, AllocateClassPair(CObject::GetRootClass(), "RuntimeTest_Pending"))
        << "unregistered names count";
    RegisterClassPair(pending);

    EXPECT_EQ(nullptr, AllocateClassPair(nullptr, "RuntimeTest_Root"));
    EXPECT_EQ(nullptr, AllocateClassPair(base, nullptr));
    EXPECT_EQ(nullptr, GetClass(nullptr));
    EXPECT_EQ(nullptr, GetClassName(nullptr));
    EXPECT_EQ(nullptr, GetSuperclass(nullptr));
    // One name gives one selector, so selectors can be compared by value.
    EXPECT_EQ(Sel("frame"), Sel("frame"));
    EXPECT_STREQ("frame", GetSelectorName(Sel("frame")));
    EXPECT_EQ(nullptr, Sel(nullptr));
}

TEST_F(RuntimeTest, MethodsAreInheritedOverriddenAndReachTheSuperclass)
{
    Class base = Make("RuntimeTest_Answering");
    // The type string spells the signature: an int result, then the object and the selector.
    // AddTypedMethod, used for the override below, needs no such string.
    EXPECT_TRUE(AddMethod(base, Sel("answer"), reinterpret_cast<IMP>(&BaseAnswer), "i@:"));
    EXPECT_FALSE(AddMethod(base, Sel("answer"), reinterpret_cast<IMP>(&BaseAnswer), "i@:")) << "one per class";
    RegisterClassPair(base);
    // Adds no method of its own, so a lookup that starts here has to go on to the base class. The
    // super call from the derived class depends on that.
    Class middle = MakeRegistered("RuntimeTest_Middle", base);
    Class derived = Make("RuntimeTest_Overriding", middle);
    EXPECT_TRUE(AddTypedMethod(derived, Sel("answer"), &DerivedAnswer));
    RegisterClassPair(derived);

    id plain = CreateInstance(middle);
    id overriding = CreateInstance(derived);
    EXPECT_EQ(1, Send<int()>(plain, Sel("answer")));
    EXPECT_EQ(11, Send<int()>(overriding, Sel("answer")));
    // The search begins at the class passed in, not above it. Starting at the middle class skips
    // the override and finds the base's answer.
    EXPECT_EQ(1, SendSuper<int()>(overriding, middle, Sel("answer")));
    EXPECT_EQ(0, Send<int()>(nullptr, Sel("answer")));
    EXPECT_EQ(0, Send<int()>(plain, Sel("question"))) << "no method: neutral answer";

    EXPECT_TRUE(ClassRespondsToSelector(derived, Sel("answer")));
    EXPECT_TRUE(RespondsToSelector(plain, Sel("answer")));
    EXPECT_FALSE(RespondsToSelector(plain, Sel("question")));
    EXPECT_FALSE(RespondsToSelector(nullptr, Sel("answer")));
    EXPECT_TRUE(IsKindOfClass(overriding, base));
    EXPECT_TRUE(IsKindOfClass(overriding, CObject::GetRootClass()));
    EXPECT_FALSE(IsKindOfClass(plain, derived));
    EXPECT_FALSE(IsKindOfClass(nullptr, base));
    // Both instances must go before the fixture disposes of their classes.
    Release(plain);
    Release(overriding);
}

TEST_F(RuntimeTest, AMethodRunsOnlyWithTheSignatureOfItsTypeString)
{
    std::vector<std::string> calls;
    g_Calls = &calls;
    Class cls = Make("RuntimeTest_Typed");
    // The strings declare a bool parameter and a char-sized result. The sends below are checked
    // against these, and bool and BOOL may stand in for each other in both directions.
    AddMethod(cls, Sel("setFlag:"), reinterpret_cast<IMP>(&RecordFlag), "v@:B");
    AddMethod(cls, Sel("isFlag"), reinterpret_cast<IMP>(&AnswerYes), "c@:");
    RegisterClassPair(cls);
    id object = CreateInstance(cls);

    Send<void(bool)>(object, Sel("setFlag:"), true);
    Send<void(BOOL)>(object, Sel("setFlag:"), NO); // a BOOL where the method takes a bool
    Send<void(int)>(object, Sel("setFlag:"), 1);   // refused
    Send<void()>(object, Sel("setFlag:"));         // refused
    // Four sends leave two entries: the int argument and the missing argument never reached the
    // method.
    EXPECT_EQ((std::vector<std::string>{"bool yes", "bool no"}), calls);
    EXPECT_EQ(YES, Send<BOOL()>(object, Sel("isFlag")));
    EXPECT_TRUE(Send<bool()>(object, Sel("isFlag")));
    // A float is not what the method returns, so the send gives the neutral zero although the
    // method answers YES.
    EXPECT_EQ(0.0f, Send<float()>(object, Sel("isFlag")));
    Release(object);
    g_Calls = nullptr;
}

TEST_F(RuntimeTest, InstanceVariablesAreNamedPointersThatFollowAClassSwap)
{
    Class base = Make("RuntimeTest_Holder");
    EXPECT_TRUE(AddIvar(base, "m_first", sizeof(void*), 3, "^v"));
    EXPECT_FALSE(AddIvar(base, "m_first", sizeof(void*), 3, "^v"));
    // A variable wider than a pointer is refused.
    EXPECT_FALSE(AddIvar(base, "m_wide", 2 * sizeof(void*), 3, "^v"));
    RegisterClassPair(base);
    EXPECT_FALSE(AddIvar(base, "m_late", sizeof(void*), 3, "^v")) << "registered";
    Class wider = Make("RuntimeTest_WiderHolder", base);
    EXPECT_FALSE(AddIvar(wider, "m_first", sizeof(void*), 3, "^v")) << "the superclass has it";
    // Declared with 4 bytes, yet the test below stores a whole pointer in it and reads the same
    // pointer back.
    EXPECT_TRUE(AddIvar(wider, "m_second", 4, 2, "i"));
    RegisterClassPair(wider);

    int first = 1;
    int second = 2;
    // Starts out non-null, so that the null read below shows the call really wrote the variable's
    // initial value.
    void* read = &first;
    id object = CreateInstance(base);
    EXPECT_TRUE(GetInstanceVariable(object, "m_first", &read));
    EXPECT_EQ(nullptr, read);
    EXPECT_TRUE(SetInstanceVariable(object, "m_first", &first));
    EXPECT_FALSE(SetInstanceVariable(object, "m_second", &second));
    EXPECT_FALSE(GetInstanceVariable(object, "m_second", &read));
    EXPECT_EQ(nullptr, read);

    // Returns the former class. The wider class adds m_second, while the value already held in
    // m_first survives the swap.
    EXPECT_EQ(base, SetObjectClass(object, wider));
    EXPECT_EQ(wider, GetObjectClass(object));
    EXPECT_TRUE(SetInstanceVariable(object, "m_second", &second));
    EXPECT_TRUE(GetInstanceVariable(object, "m_first", &read));
    EXPECT_EQ(&first, read);
    EXPECT_TRUE(GetInstanceVariable(object, "m_second", &read));
    EXPECT_EQ(&second, read);
    EXPECT_EQ(wider, SetObjectClass(object, base));

    // A refused swap returns null and leaves the object's class as it was.
    EXPECT_EQ(nullptr, SetObjectClass(object, CString::GetClass())) << "a plain object never becomes a string";
    EXPECT_EQ(base, GetObjectClass(object));
    EXPECT_EQ(nullptr, SetObjectClass(nullptr, base));
    EXPECT_FALSE(SetInstanceVariable(nullptr, "m_first", &first));
    Release(object);
}

TEST_F(RuntimeTest, DeallocRunsExactlyAtTheLastRelease)
{
    std::vector<std::string> calls;
    g_Calls = &calls;
    Class cls = Make("RuntimeTest_Counted");
    AddTypedMethod(cls, Sel("dealloc"), &RecordDealloc);
    RegisterClassPair(cls);

    id object = CreateInstance(cls);
    // A new object starts with a count of 1, owned by its creator. After one Retain it takes two
    // Releases to reach dealloc, and the first of them must stay silent.
    EXPECT_EQ(1, GetRetainCount(object));
    EXPECT_EQ(object, Retain(object));
    EXPECT_EQ(2, GetRetainCount(object));
    Release(object);
    EXPECT_TRUE(calls.empty());
    Release(object);
    EXPECT_EQ(std::vector<std::string>{"dealloc"}, calls);
    Release(nullptr);
    EXPECT_EQ(0, GetRetainCount(nullptr));
    g_Calls = nullptr;
}

TEST_F(RuntimeTest, AClassIsDisposedOfOnlyWithoutInstancesOrSubclasses)
{
    // Allocated directly, not through Make, because this test disposes of both classes itself and
    // the fixture would try again at the end.
    Class base = AllocateClassPair(CObject::GetRootClass(), "RuntimeTest_Disposable");
    RegisterClassPair(base);
    Class derived = AllocateClassPair(base, "RuntimeTest_DisposableChild");
    RegisterClassPair(derived);
    id object = CreateInstance(base);

    EXPECT_FALSE(DisposeClassPair(base)) << "instance and subclass alive";
    EXPECT_TRUE(DisposeClassPair(derived));
    EXPECT_FALSE(DisposeClassPair(base)) << "instance alive";
    Release(object);
    EXPECT_TRUE(DisposeClassPair(base));
    EXPECT_EQ(nullptr, GetClass("RuntimeTest_Disposable"));
    EXPECT_FALSE(DisposeClassPair(CObject::GetRootClass()));
    EXPECT_FALSE(DisposeClassPair(nullptr));

    // Made through the fixture this time, which cleans it up.
    Class again = MakeRegistered("RuntimeTest_Disposable");
    EXPECT_EQ(again, GetClass("RuntimeTest_Disposable")) << "the name is free again";
}

TEST_F(RuntimeTest, AutoreleasedReferencesAreGivenBackWhenTheirPoolIsPopped)
{
    id kept = CObject::Create();
    const std::size_t outer = PushAutoreleasePool();
    Autorelease(Retain(kept));
    const std::size_t inner = PushAutoreleasePool();
    Autorelease(Retain(kept));
    Autorelease(Retain(kept));
    // One reference from creation, one waiting in the outer pool and two in the inner one. Popping
    // the inner pool takes 4 to 2, and popping the outer one leaves the creator's 1.
    EXPECT_EQ(4, GetRetainCount(kept));
    PopAutoreleasePool(inner);
    EXPECT_EQ(2, GetRetainCount(kept));
    PopAutoreleasePool(outer);
    EXPECT_EQ(1, GetRetainCount(kept));
    EXPECT_EQ(nullptr, Autorelease(nullptr));
    Release(kept);
}

TEST(String, HoldsUTF16AndGivesUTF8Back)
{
    struct SCase
    {
        const char* utf8;
        // Lengths and indexes count UTF-16 units, not characters. U+1F3B5 is the pair D83C DFB5,
        // so its string has length 2 and still comes back as four bytes of UTF-8.
        std::u16string characters;
        const char* back;
    };
    // Malformed bytes turn into U+FFFD, which is three bytes in UTF-8, so the text given back can
    // be longer than the input. The overlong pair becomes two replacements, one for each byte.
    const SCase cases[] = {
        {"plain", u"plain", "plain"},
        {nullptr, u"", ""},
        {"\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {"\xf0\x9f\x8e\xb5", u"\U0001F3B5", "\xf0\x9f\x8e\xb5"},
        {"a\xffz", u"a\uFFFDz", "a\xef\xbf\xbdz"},                 // a byte that starts nothing
        {"\xc3", u"\uFFFD", "\xef\xbf\xbd"},                       // a cut sequence
        {"\xc0\xaf", u"\uFFFD\uFFFD", "\xef\xbf\xbd\xef\xbf\xbd"}, // overlong
    };
    for (const SCase& item : cases)
    {
        CString* string = CString::Create(item.utf8);
        ASSERT_EQ(item.characters.size(), string->GetLength()) << (item.utf8 != nullptr ? item.utf8 : "null");
        for (std::size_t index = 0; index < item.characters.size(); ++index)
            EXPECT_EQ(item.characters[index], string->GetCharacterAt(index));
        // The index one past the last unit reads as a null character.
        EXPECT_EQ(u'\0', string->GetCharacterAt(item.characters.size()));
        EXPECT_STREQ(item.back, string->GetUTF8String());
        Release(string);
    }

    // A high surrogate with no low one after it also becomes U+FFFD. The length is passed because
    // the array has no terminator.
    const char16_t lone[] = {u'x', 0xD800, u'y'};
    CString* string = CString::Create(lone, 3);
    EXPECT_STREQ("x\xef\xbf\xbdy", string->GetUTF8String());
    EXPECT_TRUE(IsKindOfClass(string, CString::GetClass()));
    Release(string);
}

} // namespace
} // namespace Platform::Objects
