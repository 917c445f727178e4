/*
 * Files factories under pairs of class and interface identifiers and checks which lookups then
 * give an object. Local registries with recording factories show how keys are built, typed
 * factories are called directly to show which pair they accept, and the process-wide registry is
 * filled by static initialisers before the tests use it. Created objects come back as void*, so
 * each test must cast them to exactly the interface it asked for before it deletes them.
 */
#include "Orvex/Core/Runtime/ObjectsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Orvex::Runtime::CObjectsFactory;
using Orvex::Runtime::CreateObject;
using Orvex::Runtime::IObjectFactory;
using Orvex::Runtime::RegisterObjectFactory;
using Orvex::Runtime::TObjectFactory;

// Identifiers made up for these tests only: the registry is process-wide, so
// they must not collide with the program's own classes.
const char* const SquareId = "{5C0E81A2-7D33-4e1b-9A60-0D1F2E3C4B01}";
const char* const CircleId = "{5C0E81A2-7D33-4e1b-9A60-0D1F2E3C4B02}";
const char* const ShapeId = "{5C0E81A2-7D33-4e1b-9A60-0D1F2E3C4B10}";
const char* const ColourId = "{5C0E81A2-7D33-4e1b-9A60-0D1F2E3C4B11}";

class ITestShape
{
public:
    static const char* const InterfaceId;
    virtual int GetCorners() const = 0;
    // Shapes are deleted through this interface, so the destructor has to be virtual for the
    // square or circle part to be destroyed too.
    virtual ~ITestShape() = default;
};
// The identifier members are defined ahead of the registrations below, because statics in one file
// are initialised from top to bottom.
const char* const ITestShape::InterfaceId = ShapeId;

class CTestSquare : public virtual ITestShape
{
public:
    static const char* const TypeId;
    int GetCorners() const override { return 4; }
};
const char* const CTestSquare::TypeId = SquareId;

class CTestCircle : public virtual ITestShape
{
public:
    static const char* const TypeId;
    int GetCorners() const override { return 0; }
};
const char* const CTestCircle::TypeId = CircleId;

// The square is creatable as itself and as a shape, the circle only as a shape.
const bool s_SquareRegistered = RegisterObjectFactory<CTestSquare, CTestSquare>();
const bool s_SquareShapeRegistered = RegisterObjectFactory<CTestSquare, ITestShape>();
const bool s_CircleShapeRegistered = RegisterObjectFactory<CTestCircle, ITestShape>();

/// Records the identifiers it is asked for and answers with its own address.
class CRecordingFactory : public virtual IObjectFactory
{
public:
    void* Create(const char* typeId, const char* interfaceId) const override
    {
        // A std::string cannot be built from a null pointer, and the marker keeps a null
        // identifier distinct from an empty one in the record.
        calls.emplace_back(typeId != nullptr ? typeId : "(null)", interfaceId != nullptr ? interfaceId : "(null)");
        return const_cast<CRecordingFactory*>(this);
    }
    void* Create(const char* typeId) const override { return Create(typeId, typeId); }

    // Mutable because Create is const yet has to record its calls.
    mutable std::vector<std::pair<std::string, std::string>> calls;
};

// Takes ownership of an object created for ShapeId. A cast from void* adjusts no address, and with
// virtual inheritance the ITestShape part need not lie at the start of the object, so a pointer
// created for SquareId must not be passed here.
std::unique_ptr<ITestShape> AsShape(void* object)
{
    return std::unique_ptr<ITestShape>(static_cast<ITestShape*>(object));
}

TEST(ObjectsFactoryTests, KeyIsTypeIdHyphenInterfaceIdWithNothingBetween)
{
    CObjectsFactory registry;
    CRecordingFactory factory;
    ASSERT_TRUE(registry.Register("{T-1}", "{I-2}", &factory));

    struct Lookup
    {
        const char* typeId;
        const char* interfaceId;
        bool found;
    };
    // The registered key is "{T-1}-{I-2}". "{T" and "1}-{I-2}" also join to it, since the
    // identifiers contain hyphens themselves. A trailing hyphen, a trailing space or swapped
    // identifiers give another text and miss, and a null interface gives just "{T-1}-".
    const Lookup lookups[] = {
        {"{T-1}", "{I-2}", true},  {"{T-1}-{I", "2}", true}, // same key "{T-1}-{I-2}", split elsewhere
        {"{T", "1}-{I-2}", true},  {"{T-1}", "{I-2}-", false}, {"{T-1} ", "{I-2}", false},
        {"{I-2}", "{T-1}", false}, {"{T-1}", nullptr, false},
    };
    for (const Lookup& lookup : lookups)
    {
        SCOPED_TRACE(std::string(lookup.typeId) + " / " + (lookup.interfaceId ? lookup.interfaceId : "(null)"));
        // Cleared for each lookup, so that the count below is one for a hit and zero for a miss.
        factory.calls.clear();
        void* made = registry.Create(lookup.typeId, lookup.interfaceId);
        EXPECT_EQ(made, lookup.found ? &factory : nullptr);
        // An assertion rather than an expectation, because calls[0] is read next.
        ASSERT_EQ(factory.calls.size(), lookup.found ? 1u : 0u);
        if (lookup.found)
        {
            // The factory sees the caller's identifiers, not a re-split key.
            EXPECT_EQ(factory.calls[0].first, lookup.typeId);
            EXPECT_EQ(factory.calls[0].second, lookup.interfaceId);
        }
    }
}

TEST(ObjectsFactoryTests, NullIdentifierCountsAsEmptyText)
{
    CObjectsFactory registry;
    CRecordingFactory factory;
    ASSERT_TRUE(registry.Register("{T}", nullptr, &factory));
    // Null and "" both give the key "{T}-", so this is a duplicate and is refused even though the
    // factory is the same.
    EXPECT_FALSE(registry.Register("{T}", "", &factory));
    EXPECT_EQ(registry.Create("{T}", ""), &factory);
    EXPECT_EQ(registry.Create("{T}", nullptr), &factory);
}

TEST(ObjectsFactoryTests, SecondRegistrationIsRefusedAndFirstFactoryKeepsWorking)
{
    CObjectsFactory registry;
    CRecordingFactory first;
    CRecordingFactory second;
    ASSERT_TRUE(registry.Register(SquareId, ShapeId, &first));
    EXPECT_FALSE(registry.Register(SquareId, ShapeId, &second));
    // This pair is still free, so the refusal comes from the null factory alone. The last lookup
    // of the test confirms that nothing was filed for it.
    EXPECT_FALSE(registry.Register(SquareId, ColourId, nullptr));

    EXPECT_EQ(registry.Create(SquareId, ShapeId), &first);
    EXPECT_EQ(second.calls.size(), 0u);
    EXPECT_EQ(registry.Create(SquareId, ColourId), nullptr);
}

TEST(ObjectsFactoryTests, FactoryCreatesOnlyItsOwnPairComparedByteForByte)
{
    const TObjectFactory<CTestSquare, ITestShape> asShape;
    const TObjectFactory<CTestSquare, CTestSquare> asSquare;
    EXPECT_STREQ(asShape.GetInterfaceId(), ShapeId);
    // CTestSquare inherits InterfaceId from ITestShape, yet a factory for the class itself must
    // report the class's own TypeId and not the inherited ShapeId.
    EXPECT_STREQ(asSquare.GetInterfaceId(), SquareId);

    // The same digits as SquareId and ShapeId in another letter case, for example 4E1B for 4e1b.
    // They must not match.
    const std::string upperSquare = "{5C0E81A2-7D33-4E1B-9A60-0D1F2E3C4B01}";
    const std::string lowerShape = "{5c0e81a2-7d33-4e1b-9a60-0d1f2e3c4b10}";
    struct Case
    {
        const IObjectFactory* factory;
        const char* typeId;
        const char* interfaceId;
        bool created;
    };
    const Case cases[] = {
        {&asShape, SquareId, ShapeId, true},
        {&asShape, SquareId, SquareId, false},
        {&asShape, CircleId, ShapeId, false},
        {&asShape, SquareId, ColourId, false},
        {&asShape, upperSquare.c_str(), ShapeId, false},
        {&asShape, SquareId, lowerShape.c_str(), false},
        {&asShape, nullptr, ShapeId, false},
        {&asShape, SquareId, nullptr, false},
        {&asSquare, SquareId, SquareId, true},
        {&asSquare, SquareId, ShapeId, false},
    };
    // The loop variable has to be a reference: the trace below gets the index of the case by
    // subtracting the array's start from its address.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        void* made = c.factory->Create(c.typeId, c.interfaceId);
        EXPECT_EQ(made != nullptr, c.created);
        if (made == nullptr)
            continue;
        // The factory decides what the void* points to: an ITestShape from asShape, a CTestSquare
        // from asSquare. Each must be cast back to that same type before deletion.
        if (c.factory == &asShape)
            EXPECT_EQ(AsShape(made)->GetCorners(), 4);
        else
            delete static_cast<CTestSquare*>(made);
    }

    // The one-identifier form works only where the interface is the class itself.
    EXPECT_EQ(asShape.Create(SquareId), nullptr);
    std::unique_ptr<CTestSquare> square(static_cast<CTestSquare*>(asSquare.Create(SquareId)));
    EXPECT_NE(square, nullptr);
}

TEST(ObjectsFactoryTests, FactoryFiledUnderAnotherKeyCreatesNothing)
{
    CObjectsFactory registry;
    TObjectFactory<CTestSquare, ITestShape> factory;
    // The registry accepts both keys although the factory makes neither pair. A lookup then finds
    // the factory, which compares the identifiers passed on to it with its own and returns null.
    ASSERT_TRUE(registry.Register(CircleId, ShapeId, &factory));
    ASSERT_TRUE(registry.Register(SquareId, ColourId, &factory));
    EXPECT_EQ(registry.Create(CircleId, ShapeId), nullptr);
    EXPECT_EQ(registry.Create(SquareId, ColourId), nullptr);
}

TEST(ObjectsFactoryTests, ProcessWideRegistryCreatesByIdentifiers)
{
    EXPECT_TRUE(s_SquareRegistered);
    EXPECT_TRUE(s_SquareShapeRegistered);
    EXPECT_TRUE(s_CircleShapeRegistered);
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument. The pair was filed during static initialisation, so filing it again is
    // refused.
    EXPECT_FALSE((RegisterObjectFactory<CTestSquare, ITestShape>()));

    EXPECT_EQ(AsShape(CreateObject(SquareId, ShapeId))->GetCorners(), 4);
    EXPECT_EQ(AsShape(CreateObject(CircleId, ShapeId))->GetCorners(), 0);
    std::unique_ptr<CTestSquare> square(static_cast<CTestSquare*>(CreateObject(SquareId, SquareId)));
    EXPECT_NE(square, nullptr);

    EXPECT_EQ(CreateObject(SquareId, ColourId), nullptr);
    // An interface identifier in the place of the class identifier finds nothing, since no class
    // is filed under it.
    EXPECT_EQ(CreateObject(ShapeId, ShapeId), nullptr);
    EXPECT_EQ(CreateObject("{5C0E81A2-7D33-4E1B-9A60-0D1F2E3C4B02}", ShapeId), nullptr);
}

TEST(ObjectsFactoryTests, OneIdentifierCreateFindsOnlyTheClassRegisteredUnderItsOwnId)
{
    const CObjectsFactory& registry = CObjectsFactory::GetInstance();
    EXPECT_EQ(&registry, &CObjectsFactory::GetInstance());

    // One identifier stands for both halves of the key, so this finds the square's registration as
    // itself, not the one as a shape.
    std::unique_ptr<CTestSquare> square(static_cast<CTestSquare*>(registry.Create(SquareId)));
    EXPECT_NE(square, nullptr);
    // The circle is filed only as a shape.
    EXPECT_EQ(registry.Create(CircleId), nullptr);
}

} // namespace
