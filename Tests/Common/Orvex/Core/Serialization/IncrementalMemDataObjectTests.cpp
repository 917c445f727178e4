/*
 * Writes a source object into snapshots, each optionally based on an earlier one, and checks that
 * a snapshot knows whether its values equal those of its base. Equal values are shared with the
 * base instead of being lost with it. The Snapshot helper writes a whole source at once, after
 * which IsUnchanged gives the verdict. Before the base is destroyed, the sharing test calls
 * DropPrevious on the snapshot that was built on it.
 */
#include "Orvex/Core/Serialization/IncrementalMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::Serialization {
namespace {

/// Writes a fixed set of items, one of each kind, and a nested object holding
/// one float; fields left at their defaults write equal values every time.
class CSnapshotSource : public virtual ISerialize
{
public:
    bool flag = true;
    int count = 3;
    float gain = 0.5f;
    double frequency = 440.0;
    std::string label = "peak";
    unsigned char block[2] = {1, 2};
    float nestedGain = 1.f;
    // When false, "count" is left out altogether, which is not the same as writing another number.
    bool writeCount = true;

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = stream.Write("flag", flag);
        if (writeCount)
            written = stream.Write("count", count) && written;
        written = stream.Write("gain", gain) && written;
        written = stream.Write("frequency", frequency) && written;
        written = stream.Write("label", label.c_str()) && written;
        written = stream.Write("block", block, 2) && written;
        // The nested object is a temporary that lives only for this call, so the snapshot has to
        // take its items during the write.
        written = stream.Write("band", CNested(nestedGain)) && written;
        return written;
    }

private:
    class CNested : public virtual ISerialize
    {
    public:
        explicit CNested(float gain) : m_Gain(gain) {}
        // The same name as the "gain" of the outer object. The two do not clash, because this one
        // belongs to the "band" object.
        bool Serialize(IWriteDataStream& stream) const override { return stream.Write("gain", m_Gain); }

    private:
        float m_Gain;
    };
};

/// Reads the nested "band" object's gain.
class CNestedGainReader : public virtual IDeSerialize
{
public:
    float gain = 0.f;
    bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("gain", gain); }
};

std::unique_ptr<CIncrementalMemDataObject> Snapshot(const CSnapshotSource& source,
                                                    const CIncrementalMemDataObject* previous)
{
    // The base is only borrowed and may be null for a first snapshot.
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(previous);
    source.Serialize(*snapshot);
    return snapshot;
}

TEST(IncrementalMemDataObject, FirstSnapshotIsNeverUnchangedAndReadsEveryKind)
{
    const CSnapshotSource source;
    const auto first = Snapshot(source, nullptr);
    // Without a base there is nothing to be equal to, so the answer is false whatever was written.
    EXPECT_FALSE(first->IsUnchanged());

    bool flag = false;
    int count = 0;
    double frequency = 0.0;
    char* label = nullptr;
    void* block = nullptr;
    int length = 0;
    CNestedGainReader band;
    EXPECT_TRUE(first->Read("flag", flag));
    EXPECT_TRUE(first->Read("count", count));
    EXPECT_TRUE(first->Read("frequency", frequency));
    ASSERT_TRUE(first->Read("label", label));
    ASSERT_TRUE(first->Read("block", block, length));
    EXPECT_TRUE(first->Read("band", band));
    EXPECT_TRUE(flag);
    EXPECT_EQ(3, count);
    EXPECT_EQ(440.0, frequency);
    EXPECT_STREQ("peak", label);
    EXPECT_EQ(2, length);
    EXPECT_EQ(1.f, band.gain);
    float wrongKind = 0.f;
    // Values are read back only as the kind they were written as: an int is not converted to a
    // float.
    EXPECT_FALSE(first->Read("count", wrongKind));
    delete[] label;
    // The reads of the text and the block handed over new arrays. The block has to be deleted as
    // unsigned char, not as void*.
    delete[] static_cast<unsigned char*>(block);
}

// Any value of any kind that differs makes the snapshot changed; nested objects
// are compared item by item.
TEST(IncrementalMemDataObject, IsUnchangedExactlyWhenEveryValueWrittenIsEqual)
{
    struct Case
    {
        const char* what;
        void (*change)(CSnapshotSource&);
        bool unchanged;
    };
    // Each case changes one thing against the default source. In the last one "count" is not
    // written at all, and the result is still unchanged, because only the values that were written
    // are compared with the base.
    const Case cases[] = {
        {"nothing", [](CSnapshotSource&) {}, true},
        {"bool", [](CSnapshotSource& s) { s.flag = false; }, false},
        {"int", [](CSnapshotSource& s) { s.count = 4; }, false},
        {"float", [](CSnapshotSource& s) { s.gain = 0.25f; }, false},
        {"double", [](CSnapshotSource& s) { s.frequency = 441.0; }, false},
        {"text", [](CSnapshotSource& s) { s.label = "shelf"; }, false},
        {"block", [](CSnapshotSource& s) { s.block[1] = 3; }, false},
        {"nested", [](CSnapshotSource& s) { s.nestedGain = 2.f; }, false},
        {"item no longer written", [](CSnapshotSource& s) { s.writeCount = false; }, true},
    };
    // The source is a temporary that is gone after this line, so the later comparisons run against
    // values the snapshot holds itself.
    const auto previous = Snapshot(CSnapshotSource(), nullptr);
    for (const Case& c : cases)
    {
        CSnapshotSource source;
        c.change(source);
        EXPECT_EQ(c.unchanged, Snapshot(source, previous.get())->IsUnchanged()) << c.what;
    }
}

// A shared value stays readable after the snapshot that first stored it is gone.
TEST(IncrementalMemDataObject, SharedValuesOutliveTheSnapshotThatStoredThem)
{
    CSnapshotSource source;
    auto first = Snapshot(source, nullptr);
    // Only this value differs, so the second snapshot stores its own gain and shares the label and
    // the band with the first.
    source.gain = 0.75f;
    const auto second = Snapshot(source, first.get());
    EXPECT_FALSE(second->IsUnchanged());
    // Must come before the first snapshot is destroyed, so that the second no longer refers to it.
    second->DropPrevious();
    first.reset();

    float gain = 0.f;
    char* label = nullptr;
    CNestedGainReader band;
    EXPECT_TRUE(second->Read("gain", gain));
    EXPECT_EQ(0.75f, gain);
    ASSERT_TRUE(second->Read("label", label));
    EXPECT_STREQ("peak", label);
    delete[] label;
    EXPECT_TRUE(second->Read("band", band));
    EXPECT_EQ(1.f, band.gain);
}

/// An object whose writing fails.
class CFailingSource : public virtual ISerialize
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // One item is written before the failure, so the test also covers an object that is only
        // partly there: none of it may be stored under "broken".
        stream.Write("partial", 1);
        return false;
    }
};

TEST(IncrementalMemDataObject, ObjectThatFailsToWriteIsNotStored)
{
    CIncrementalMemDataObject snapshot(nullptr);
    EXPECT_FALSE(snapshot.Write("broken", CFailingSource()));
    EXPECT_FALSE(snapshot.Exists("broken"));

    // A null text is accepted but comes back as the empty text, so a reader of the snapshot cannot
    // tell the two apart.
    EXPECT_TRUE(snapshot.Write("name", static_cast<const char*>(nullptr)));
    char* text = nullptr;
    ASSERT_TRUE(snapshot.Read("name", text));
    EXPECT_STREQ("", text);
    delete[] text;

    // Removing an item that is not there counts as success.
    EXPECT_TRUE(snapshot.Remove("absent"));
    snapshot.Clear();
    EXPECT_FALSE(snapshot.Exists("name"));
}

} // namespace
} // namespace Orvex::Serialization
