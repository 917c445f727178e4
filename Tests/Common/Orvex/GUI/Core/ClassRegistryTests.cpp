/*
 * Checks how Objective-C classes made at run time are named, registered and disposed of. Their
 * names start with the load address of the module that builds them, which keeps modules with the
 * same code apart in the process-wide class table. The first test works within the test program
 * itself; the second loads a separate module twice, builds its classes through an exported
 * function and expects them to be gone after each unload.
 */
#include "Orvex/Core/System/ModuleInfo.h"
#include "Orvex/GUI/Core/OSXThreadInvoker.h"
#include "Orvex/GUI/Core/ObjCClassRegistry.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Objects/Object.h"
#include "Platform/RunLoops/Thread.h"
#include "Platform/Views/View.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace Orvex::GUI {
namespace {

using namespace Platform::Objects;

std::string PrefixOf(const void* baseAddress)
{
    // A 64-bit address takes at most 18 characters with its 0x, so with the underscore and the
    // terminator the buffer has ample room.
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "%p_", baseAddress);
    return prefix;
}

TEST(ObjCClassRegistry, ClassNamesStartWithTheModulesLoadAddress)
{
    const std::string prefix = PrefixOf(System::CModuleInfo::GetModule().GetBaseAddress());
    Core::CCharString name;
    name.Attach(OSXGUIUtils::MakeUniqueClassName("CWidgetBase_ObjCAreaTrackerClass"));
    EXPECT_EQ(prefix + "CWidgetBase_ObjCAreaTrackerClass", name.GetString());
    EXPECT_EQ(prefix + "CWidget_NSView",
              OSXGUIUtils::MakeUniqueSubclassName("CWidget", Platform::Views::CView::GetClass()).GetString());
    // The two helpers treat null differently: a null class name gives a null pointer, a null
    // superclass gives an empty string.
    EXPECT_EQ(nullptr, OSXGUIUtils::MakeUniqueClassName(nullptr));
    EXPECT_STREQ("", OSXGUIUtils::MakeUniqueSubclassName("CWidget", nullptr).GetString());

    class CNothing : public Core::ICommand
    {
    public:
        void Execute() override {}
    } nothing;
    COSXThreadInvoker invoker(Platform::RunLoops::CThread::GetCurrent());
    // The command does nothing; the call is there so that the invoker's callback class has to
    // exist by the lookup that follows.
    EXPECT_TRUE(invoker.Invoke(&nothing, false));
    EXPECT_NE(nullptr, GetClass((prefix + "COSXThreadInvoker_ObjCCallback").c_str()))
        << "the thread-hop class, without superclass suffix";

    EXPECT_FALSE(CObjCClassRegistry::GetInstance().Register(nullptr));
    EXPECT_FALSE(OSXGUIUtils::RegisterObjCClass(nullptr));
    EXPECT_EQ(nullptr, OSXGUIUtils::AllocateObjCClass(nullptr, nullptr));
    // An unknown superclass name makes the allocation fail, whereas a null one, as below, falls
    // back to the root class.
    EXPECT_EQ(nullptr, OSXGUIUtils::AllocateObjCClass("ClassRegistryTest_Orphan", "NoSuchClass"));
    Class registered = OSXGUIUtils::AllocateObjCClass("ClassRegistryTest_Plain", nullptr);
    ASSERT_NE(nullptr, registered);
    EXPECT_EQ(CObject::GetRootClass(), GetSuperclass(registered)) << "NSObject without a superclass name";
    EXPECT_TRUE(OSXGUIUtils::RegisterObjCClass(registered));
    EXPECT_EQ(registered, GetClass("ClassRegistryTest_Plain"));
}

using FBuildClasses = const char* const* (*)();

TEST(ObjCClassRegistry, AModuleDisposesOfItsClassesWhenItUnloadsAndRegistersThemAgainWhenReloaded)
{
    // The second round would fail if the first had left classes behind. Prefix and names are
    // worked out anew each time, as the module may load at another address.
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        void* module = dlopen(ORVEX_GUI_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, module) << dlerror();
        auto build = reinterpret_cast<FBuildClasses>(dlsym(module, "ClassModule_BuildClasses"));
        ASSERT_NE(nullptr, build);
        Dl_info info{};
        // dladdr returns 0 on failure. On success dli_fbase is the load address of the image that
        // contains the builder, the same address its class names carry.
        ASSERT_NE(0, dladdr(reinterpret_cast<void*>(build), &info));
        const std::string prefix = PrefixOf(info.dli_fbase);

        std::vector<std::string> names;
        // The strings belong to the module and last only until the next build or the unload, so
        // they are copied for the comparisons after both.
        for (const char* const* name = build(); *name != nullptr; ++name)
            names.emplace_back(*name);
        // The last name holds the prefix twice because its superclass's name already has one: with
        // "0x1000_" it reads "0x1000_CWidget_0x1000_OSXGUIUtils_Flipped_NSView".
        const std::vector<std::string> expected{prefix + "COSXActionTarget", prefix + "OSXGUIUtils_Flipped_NSView",
                                                prefix + "CWidget_NSView",
                                                prefix + "CWidget_" + prefix + "OSXGUIUtils_Flipped_NSView"};
        EXPECT_EQ(expected, names);
        std::vector<Class> classes;
        for (const std::string& name : names)
        {
            classes.push_back(GetClass(name.c_str()));
            EXPECT_NE(nullptr, classes.back()) << name;
        }
        // The framework objects' instance variables of the Part's classes.
        for (const auto& [index, variable] : std::vector<std::pair<int, const char*>>{{0, "m_callbackMember"},
                                                                                      {2, "m_GUIWidgetBaseMember"},
                                                                                      {2, "m_GUIWidgetMember"},
                                                                                      {3, "m_GUIWidgetMember"}})
        {
            // The index follows the order of the expected names: 0 is the action target, 2 and 3
            // are the widget views.
            id instance = CreateInstance(classes[index]);
            int marker = 0;
            void* read = nullptr;
            // The variable is used as a plain address, so a local marker will do; the instance is
            // released before the marker goes out of scope.
            EXPECT_TRUE(SetInstanceVariable(instance, variable, &marker)) << names[index] << " " << variable;
            EXPECT_TRUE(GetInstanceVariable(instance, variable, &read));
            EXPECT_EQ(&marker, read);
            Release(instance);
        }
        std::vector<std::string> again;
        for (const char* const* name = build(); *name != nullptr; ++name)
            again.emplace_back(*name);
        EXPECT_EQ(names, again) << "built once, found by name afterwards";
        EXPECT_EQ(classes[0], GetClass(again[0].c_str()));

        ASSERT_EQ(0, dlclose(module));
        // RTLD_NOLOAD yields a handle only for a module that is still loaded. Without this check,
        // a module that stayed in memory would look like a failure to dispose of its classes.
        EXPECT_EQ(nullptr, dlopen(ORVEX_GUI_CLASS_MODULE, RTLD_NOW | RTLD_NOLOAD)) << "the module really unloaded";
        for (const std::string& name : names)
            EXPECT_EQ(nullptr, GetClass(name.c_str())) << name;
    }
}

} // namespace
} // namespace Orvex::GUI
