/*
 * Binds objects and member functions into command objects and runs them, mostly through their
 * interfaces. The target records each call in a log, a counter or a sum, which the tests then
 * compare. Later tests store an argument inside a command and use commands as listeners that pass
 * one provider's event on to another.
 */
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Core;

namespace {

class CTarget
{
public:
    virtual ~CTarget() = default;

    virtual void Touch() { log += "base;"; }
    void Look() const { ++looks; }
    void Add(int amount) { total += amount; }
    void Report(int amount) const { log += "report " + std::to_string(amount) + ";"; }
    int Total() { return total; }
    bool IsAbove(int limit) { return total > limit; }
    void Rename(const std::string& name) { log += name + ";"; }

    // Mutable so that the const members can record their calls too.
    mutable std::string log;
    mutable int looks = 0;
    int total = 0;
};

class CDerivedTarget : public CTarget
{
public:
    void Touch() override { log += "derived;"; }
};

} // namespace

TEST(CommandTests, MemberCommandsCallTheirBoundMember)
{
    CDerivedTarget target;

    TCommand<CTarget> touch(&target, &CTarget::Touch);
    ICommand& command = touch;
    // The pointer is to the base member, yet the call is dispatched on the object, so the log gets
    // "derived;".
    command.Execute(); // a virtual member runs the override

    const CTarget& constTarget = target;
    TConstCommand<CTarget> look(&constTarget, &CTarget::Look);
    look.Execute();
    look.Execute();

    TArgCommand<CTarget, int> add(&target, &CTarget::Add);
    TIArgCommand<int>& argCommand = add;
    argCommand.Execute(5);
    argCommand.Execute(2);

    TConstArgCommand<CTarget, int> report(&constTarget, &CTarget::Report);
    report.Execute(3);

    TReturnCommand<CTarget, int> total(&target, &CTarget::Total);
    TIReturnCommand<int>& returnCommand = total;

    TArgReturnCommand<CTarget, bool, int> isAbove(&target, &CTarget::IsAbove);
    TIArgReturnCommand<bool, int>& argReturnCommand = isAbove;

    EXPECT_EQ(target.log, "derived;report 3;");
    EXPECT_EQ(target.looks, 2);
    // The sum is read when the command runs, not when it is bound: 5 + 2 = 7. The limit test is
    // strict, so 7 is above 6 but not above 7.
    EXPECT_EQ(returnCommand.Execute(), 7);
    EXPECT_TRUE(argReturnCommand.Execute(6));
    EXPECT_FALSE(argReturnCommand.Execute(7));
}

TEST(CommandTests, WrapperPassesItsStoredArgument)
{
    CTarget target;
    // Each wrapper keeps its own argument, which turns a command with an argument into a plain
    // ICommand. Two runs with 3 and one with 10 give 16.
    TArgCommandWrapper<TArgCommand<CTarget, int>> addThree(&target, &CTarget::Add, 3);
    TArgCommandWrapper<TArgCommand<CTarget, int>> addTen(&target, &CTarget::Add, 10);
    ICommand& command = addThree;
    command.Execute();
    command.Execute();
    addTen.Execute();
    EXPECT_EQ(target.total, 16);

    const CTarget& constTarget = target;
    TArgCommandWrapper<TConstArgCommand<CTarget, int>> report(&constTarget, &CTarget::Report, 4);
    report.Execute();
    EXPECT_EQ(target.log, "report 4;");
}

TEST(CommandTests, WrapperKeepsAReferenceArgumentByAddress)
{
    CTarget target;
    std::string name = "first";
    // For a reference parameter the wrapper refers to the caller's variable, so it sees the later
    // change, and the variable must outlive the wrapper.
    TArgCommandWrapper<TArgCommand<CTarget, const std::string&>> rename(&target, &CTarget::Rename, name);
    name = "second";
    rename.Execute();
    EXPECT_EQ(target.log, "second;");
}

TEST(CommandTests, ConstCommandsChainOneProviderToAnother)
{
    CTarget counter;
    TCommand<CTarget> count(&counter, &CTarget::Touch);

    CEventProvider source;
    CEventProvider chained;
    chained.AddListener(count);
    // The command calls Notify on the second provider, so one notification of the source runs
    // through it to the counter.
    TConstCommand<INotify> forward(&chained, &INotify::Notify);
    source.AddListener(forward);
    source.Notify();
    source.Notify();
    EXPECT_EQ(counter.log, "base;base;");

    TArgEventProvider<int> argSource;
    TArgEventProvider<int> argChained;
    TArgCommand<CTarget, int> add(&counter, &CTarget::Add);
    argChained.AddListener(add);
    // The argument travels through both providers unchanged, giving 4 + 5 = 9.
    TConstArgCommand<TIArgNotify<int>, int> argForward(&argChained, &TIArgNotify<int>::Notify);
    argSource.AddListener(argForward);
    argSource.Notify(4);
    argSource.Notify(5);
    EXPECT_EQ(counter.total, 9);
}
