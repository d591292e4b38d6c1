#include "CaptureLogOutput.h"
#include "FirstUseRace.h"
#include "UID.h"
#include "UIDGenerator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace
{
// Stand-ins for framework objects: the registry only keeps their addresses
// and reads their own id through the installed reader.
struct FakeObject
{
    int id;
};

UObject* AsObject(FakeObject& f)
{
    return reinterpret_cast<UObject*>(&f);
}

int ReadFakeId(const UObject* obj)
{
    return reinterpret_cast<const FakeObject*>(obj)->id;
}

// True when an assertion report carried exactly this comment.
bool HasComment(ScopedCaptureLog& log, const std::string& comment)
{
    for (const auto& l : log.LinesOf("zuvavir.exception"))
        if (l.text.find("\nComment:" + comment + "\n") != std::string::npos)
            return true;
    return false;
}

// The registry and its reader are process-wide. A test of the registry
// starts with a fresh registry and the reader it names, and leaves a fresh
// registry (no ids of its stand-ins) and the reader it found.
class ScopedFreshRegistry
{
public:
    explicit ScopedFreshRegistry(UID::ObjectIdReader reader) : mPrevious(UID::SetObjectIdReader(reader))
    {
        UID::ResetForTesting();
    }
    ~ScopedFreshRegistry()
    {
        UID::ResetForTesting();
        UID::SetObjectIdReader(mPrevious);
    }

    ScopedFreshRegistry(const ScopedFreshRegistry&) = delete;
    ScopedFreshRegistry& operator=(const ScopedFreshRegistry&) = delete;

private:
    UID::ObjectIdReader mPrevious;
};

class UIDTest : public ::testing::Test
{
protected:
    ScopedFreshRegistry registry{&ReadFakeId};
};
} // namespace

// --- one generator ---------------------------------------------------------

TEST(UIDGeneratorTest, HandsOutInOrderAndReusesTheLastReleasedFirst)
{
    ScopedCaptureLog log;
    UIDGenerator gen(0x9000, 0xBFFF);
    EXPECT_EQ(gen.GetNewID(), 0x9000);
    EXPECT_EQ(gen.GetNewID(), 0x9001);
    EXPECT_EQ(gen.GetNewID(), 0x9002);

    EXPECT_TRUE(gen.ReleaseID(0x9001));
    EXPECT_TRUE(gen.ReleaseID(0x9000));
    EXPECT_EQ(gen.GetNewID(), 0x9000);
    EXPECT_EQ(gen.GetNewID(), 0x9001);
    EXPECT_EQ(gen.GetNewID(), 0x9003);

    // Three released, handed back in reverse order of release.
    for (int id : {0x9002, 0x9000, 0x9003})
        EXPECT_TRUE(gen.ReleaseID(id));
    EXPECT_EQ(gen.GetNewID(), 0x9003);
    EXPECT_EQ(gen.GetNewID(), 0x9000);
    EXPECT_EQ(gen.GetNewID(), 0x9002);
    EXPECT_EQ(gen.GetNewID(), 0x9004);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(UIDGeneratorTest, ValidityIsTheInclusiveRange)
{
    UIDGenerator gen(10, 12);
    struct Case
    {
        int id;
        bool valid;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}, Case{12, true}, Case{13, false},
                          Case{-11, false}, Case{0, false}})
        EXPECT_EQ(gen.IsValidID(c.id), c.valid) << c.id;
}

TEST(UIDGeneratorTest, UsedUpRangeRefusesNewIds)
{
    ScopedCaptureLog log;
    UIDGenerator gen(10, 12);
    EXPECT_EQ(gen.GetNewID(), 10);
    EXPECT_EQ(gen.GetNewID(), 11);
    EXPECT_EQ(gen.GetNewID(), 12);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(gen.GetNewID(), UIDGenerator::NoID);
    EXPECT_EQ(log.AssertCount("IsValidID(newid)"), 1);
    EXPECT_TRUE(HasComment(log, "Get New ID : 13"));

    // Asking again neither moves on nor hands out anything.
    EXPECT_EQ(gen.GetNewID(), UIDGenerator::NoID);
    EXPECT_EQ(log.AssertCount("IsValidID(newid)"), 2);
    EXPECT_TRUE(HasComment(log, "Get New ID : 13"));
    EXPECT_FALSE(HasComment(log, "Get New ID : 14"));

    // A released id is served again, and only once.
    EXPECT_TRUE(gen.ReleaseID(11));
    EXPECT_EQ(gen.GetNewID(), 11);
    EXPECT_EQ(gen.GetNewID(), UIDGenerator::NoID);
    EXPECT_EQ(log.AssertCount("IsValidID(newid)"), 3);
}

TEST(UIDGeneratorTest, ReleasingTwiceHandsTheIdOutOnce)
{
    ScopedCaptureLog log;
    UIDGenerator gen(0x9000, 0xBFFF);
    const int a = gen.GetNewID();
    const int b = gen.GetNewID();
    EXPECT_TRUE(gen.ReleaseID(a));
    EXPECT_FALSE(gen.ReleaseID(a));
    EXPECT_EQ(log.AssertCount("IsHandedOut(id)"), 1);

    EXPECT_EQ(gen.GetNewID(), a);
    EXPECT_EQ(gen.GetNewID(), b + 1);

    // Registered, released with its object, then released again both ways.
    FakeObject obj{b};
    gen.RegisterID(b, AsObject(obj));
    EXPECT_TRUE(gen.ReleaseID(b, AsObject(obj)));
    EXPECT_FALSE(gen.ReleaseID(b, AsObject(obj)));
    EXPECT_FALSE(gen.ReleaseID(b));
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(log.AssertCount("IsHandedOut(id)"), 2);
    EXPECT_EQ(gen.GetNewID(), b);
    EXPECT_EQ(gen.GetNewID(), b + 2);

    // An id the generator never handed out cannot be released into it.
    EXPECT_FALSE(gen.ReleaseID(0x9100));
    EXPECT_EQ(log.AssertCount("IsHandedOut(id)"), 3);
    EXPECT_EQ(gen.GetNewID(), b + 3);
}

TEST(UIDGeneratorTest, ReleaseByIdDropsTheRegistration)
{
    ScopedCaptureLog log;
    UIDGenerator gen(0x9000, 0xBFFF);
    FakeObject obj{0x9000};
    EXPECT_EQ(gen.GetNewID(), 0x9000);
    gen.RegisterID(0x9000, AsObject(obj));
    EXPECT_TRUE(gen.Exist(0x9000));
    EXPECT_TRUE(gen.ReleaseID(0x9000));
    EXPECT_FALSE(gen.Exist(0x9000));
    EXPECT_EQ(gen.FromID(0x9000), nullptr);
    EXPECT_EQ(gen.GetNewID(), 0x9000);

    // Handed out but never registered: released all the same.
    EXPECT_EQ(gen.GetNewID(), 0x9001);
    EXPECT_TRUE(gen.ReleaseID(0x9001));
    EXPECT_EQ(gen.GetNewID(), 0x9001);

    EXPECT_FALSE(gen.ReleaseID(0x8FFF));
    EXPECT_FALSE(gen.ReleaseID(0xC000));
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(UIDGeneratorTest, RegistrationRules)
{
    ScopedCaptureLog log;
    UIDGenerator gen(0x9000, 0xBFFF);
    FakeObject first{0x9000};
    FakeObject second{0x9000};
    const int id = gen.GetNewID();

    // Outside the range: ignored without a word.
    gen.RegisterID(0x8FFF, AsObject(first));
    gen.RegisterID(0xC000, AsObject(first));
    EXPECT_FALSE(gen.Exist(0x8FFF));
    EXPECT_EQ(gen.FromID(0xC000), nullptr);
    EXPECT_EQ(log.AssertCount(), 0);

    gen.RegisterID(id, AsObject(first));
    EXPECT_TRUE(gen.Exist(id));
    EXPECT_EQ(gen.FromID(id), AsObject(first));

    // Registered already: reported, the first owner stays.
    gen.RegisterID(id, AsObject(second));
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(gen.FromID(id), AsObject(first));

    // Release by another object: reported, nothing changes.
    EXPECT_FALSE(gen.ReleaseID(id, AsObject(second)));
    EXPECT_EQ(log.AssertCount("false"), 2);
    EXPECT_TRUE(gen.Exist(id));
    // Release of an id that is not registered: reported too.
    EXPECT_FALSE(gen.ReleaseID(id + 1, nullptr));
    EXPECT_EQ(log.AssertCount("false"), 3);
    // Outside the range: false without a report.
    EXPECT_FALSE(gen.ReleaseID(0x8FFF, AsObject(first)));
    EXPECT_EQ(log.AssertCount(), 3);

    EXPECT_TRUE(gen.ReleaseID(id, AsObject(first)));
    EXPECT_FALSE(gen.Exist(id));

    // Registered without object: it exists but names no object.
    const int bare = gen.GetNewID();
    gen.RegisterID(bare, nullptr);
    EXPECT_TRUE(gen.Exist(bare));
    EXPECT_EQ(gen.FromID(bare), nullptr);
    EXPECT_TRUE(gen.ReleaseID(bare, nullptr));
    EXPECT_FALSE(gen.Exist(bare));
}

TEST(UIDGeneratorTest, IdsRegisteredStraightAwayAreNeverHandedOutAgain)
{
    ScopedCaptureLog log;
    UIDGenerator gen(100, 110);
    FakeObject fixed{103};

    // Ahead of the counter: the counter passes over it.
    gen.RegisterID(103, AsObject(fixed));
    EXPECT_EQ(gen.GetNewID(), 100);
    EXPECT_EQ(gen.GetNewID(), 101);
    EXPECT_EQ(gen.GetNewID(), 102);
    EXPECT_EQ(gen.GetNewID(), 104);

    // Waiting on the free list: registering takes it off.
    EXPECT_TRUE(gen.ReleaseID(101));
    EXPECT_TRUE(gen.ReleaseID(100));
    FakeObject other{101};
    gen.RegisterID(101, AsObject(other));
    EXPECT_EQ(gen.GetNewID(), 100);
    EXPECT_EQ(gen.GetNewID(), 105);

    // Registered ahead, released, reused from the free list: the counter
    // still does not give it out a second time.
    FakeObject ahead{108};
    gen.RegisterID(108, AsObject(ahead));
    EXPECT_TRUE(gen.ReleaseID(108, AsObject(ahead)));
    EXPECT_EQ(gen.GetNewID(), 108);
    EXPECT_EQ(gen.GetNewID(), 106);
    EXPECT_EQ(gen.GetNewID(), 107);
    EXPECT_EQ(gen.GetNewID(), 109);
    // The one handed out from the free list is out: it may be released once.
    EXPECT_TRUE(gen.ReleaseID(108));
    EXPECT_FALSE(gen.ReleaseID(108));
    EXPECT_EQ(log.AssertCount("IsHandedOut(id)"), 1);
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(UIDGeneratorTest, CopyCarriesCounterFreeListAndRegistrations)
{
    UIDGenerator gen(0x9000, 0xBFFF);
    FakeObject obj{0x9001};
    gen.GetNewID();
    gen.GetNewID();
    gen.GetNewID();
    gen.RegisterID(0x9001, AsObject(obj));
    EXPECT_TRUE(gen.ReleaseID(0x9002));
    EXPECT_TRUE(gen.ReleaseID(0x9000));

    UIDGenerator copy(gen);
    EXPECT_EQ(copy.FromID(0x9001), AsObject(obj));
    EXPECT_EQ(copy.GetNewID(), 0x9000);
    EXPECT_EQ(copy.GetNewID(), 0x9002);
    EXPECT_EQ(copy.GetNewID(), 0x9003);

    // The original goes on by itself.
    EXPECT_TRUE(gen.ReleaseID(0x9001, AsObject(obj)));
    EXPECT_TRUE(copy.Exist(0x9001));
    EXPECT_EQ(gen.GetNewID(), 0x9001);
    EXPECT_EQ(gen.GetNewID(), 0x9000);
}

TEST(UIDGeneratorTest, EveryIdOfTheRangeOnceThenNone)
{
    ScopedCaptureLog log;
    UIDGenerator gen(0xC000, 0xFFFF);
    std::set<int> seen;
    for (int i = 0; i < 0x4000; ++i)
    {
        const int id = gen.GetNewID();
        ASSERT_TRUE(gen.IsValidID(id)) << id;
        ASSERT_TRUE(seen.insert(id).second) << id;
    }
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(gen.GetNewID(), UIDGenerator::NoID);
    EXPECT_TRUE(HasComment(log, "Get New ID : 65536"));
}

// --- the registry ----------------------------------------------------------

TEST_F(UIDTest, FreshRegistryHandsOutFromBothRanges)
{
    UID* reg = UID::GetInstance();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg, UID::GetInstance());
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9000);
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9001);
    EXPECT_EQ(reg->GetNewLocalID(), 0xC000);
    EXPECT_EQ(reg->GetNewLocalID(), 0xC001);
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9002);
}

TEST_F(UIDTest, ResetForgetsEveryIdOfBothRanges)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    FakeObject global{reg->GetNewGlobalID()};
    reg->RegisterID(global.id, AsObject(global));
    FakeObject local{reg->GetNewLocalID()};
    reg->RegisterID(local.id, AsObject(local));
    FakeObject ahead{0x9100};
    reg->RegisterID(ahead.id, AsObject(ahead)); // registered straight away
    reg->GetNewGlobalID();
    reg->ReleaseID(global.id, AsObject(global)); // on the free list
    EXPECT_TRUE(reg->Exist(0x9100));

    UID::ResetForTesting();
    EXPECT_EQ(reg, UID::GetInstance());
    for (int id : {0x9000, 0x9001, 0x9100, 0xC000})
    {
        EXPECT_FALSE(reg->Exist(id)) << id;
        EXPECT_EQ(reg->FromID(id), nullptr) << id;
    }
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9000);
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9001);
    EXPECT_EQ(reg->GetNewLocalID(), 0xC000);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(UIDTest, GlobalIdsNameTheirObjects)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    const int id = reg->GetNewGlobalID();
    FakeObject obj{id};
    reg->RegisterID(id, AsObject(obj));
    EXPECT_TRUE(reg->Exist(id));
    EXPECT_EQ(reg->FromID(id), AsObject(obj));

    reg->ReleaseID(id, AsObject(obj));
    EXPECT_FALSE(reg->Exist(id));
    EXPECT_EQ(reg->FromID(id), nullptr);
    EXPECT_EQ(reg->GetNewGlobalID(), id);
    EXPECT_EQ(log.AssertCount(), 0);

    // A null object is reported and registered without object.
    const int bare = reg->GetNewGlobalID();
    reg->RegisterID(bare, nullptr);
    EXPECT_EQ(log.AssertCount("NULL != obj"), 1);
    EXPECT_TRUE(reg->Exist(bare));
    EXPECT_EQ(reg->FromID(bare), nullptr);
}

TEST_F(UIDTest, LocalIdsAreOnlyReserved)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    FakeObject obj{0xC005};
    reg->RegisterID(0xC005, AsObject(obj));
    EXPECT_TRUE(reg->Exist(0xC005));
    EXPECT_EQ(reg->FromID(0xC005), nullptr);

    // Released whatever object is named: the reservation has none.
    FakeObject stranger{1};
    reg->ReleaseID(0xC005, AsObject(stranger));
    EXPECT_FALSE(reg->Exist(0xC005));

    const int id = reg->GetNewLocalID();
    EXPECT_EQ(id, 0xC005);
    reg->RegisterID(id, nullptr);
    EXPECT_TRUE(reg->Exist(id));
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(UIDTest, AnObjectThatDidNotTakeTheIdHandsItBack)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    for (bool global : {true, false})
    {
        SCOPED_TRACE(global);
        const int id = global ? reg->GetNewGlobalID() : reg->GetNewLocalID();
        FakeObject other{id + 7};
        reg->RegisterID(id, AsObject(other));
        EXPECT_FALSE(reg->Exist(id));
        const int again = global ? reg->GetNewGlobalID() : reg->GetNewLocalID();
        EXPECT_EQ(again, id);

        // Handing it back twice frees it once.
        reg->RegisterID(again, AsObject(other));
        reg->RegisterID(again, AsObject(other));
        EXPECT_EQ(global ? reg->GetNewGlobalID() : reg->GetNewLocalID(), id);
        EXPECT_EQ(global ? reg->GetNewGlobalID() : reg->GetNewLocalID(), id + 1);
    }
    EXPECT_EQ(log.AssertCount("IsHandedOut(id)"), 2);
    EXPECT_EQ(log.AssertCount(), 2);
}

TEST_F(UIDTest, ARegisteredIdIsNotFreedByAnotherObject)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    const int id = reg->GetNewGlobalID();
    FakeObject owner{id};
    FakeObject other{id + 1};
    reg->RegisterID(id, AsObject(owner));
    reg->RegisterID(id, AsObject(other));
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(reg->FromID(id), AsObject(owner));
    EXPECT_EQ(reg->GetNewGlobalID(), id + 1);

    const int local = reg->GetNewLocalID();
    FakeObject localOwner{local};
    FakeObject localOther{5};
    reg->RegisterID(local, AsObject(localOwner));
    reg->RegisterID(local, AsObject(localOther));
    EXPECT_EQ(log.AssertCount("false"), 2);
    EXPECT_TRUE(reg->Exist(local));
    EXPECT_EQ(reg->GetNewLocalID(), local + 1);
}

TEST_F(UIDTest, IdsOutsideBothRangesAreNotKept)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    for (int id : {0, 1, 8192, 0x8FFF, 0x10000, 0x1000000, -10, -20})
    {
        SCOPED_TRACE(id);
        FakeObject obj{id};
        reg->RegisterID(id, AsObject(obj));
        EXPECT_FALSE(reg->Exist(id));
        EXPECT_EQ(reg->FromID(id), nullptr);
        reg->ReleaseID(id, AsObject(obj));
    }
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9000);
    EXPECT_EQ(reg->GetNewLocalID(), 0xC000);
}

TEST_F(UIDTest, UsedUpGlobalRangeDoesNotSpillIntoTheLocalRange)
{
    ScopedCaptureLog log;
    UID* reg = UID::GetInstance();
    std::set<int> seen;
    for (int i = 0; i < 0x3000; ++i)
    {
        const int id = reg->GetNewGlobalID();
        ASSERT_GE(id, UID::GlobalFirst);
        ASSERT_LE(id, UID::GlobalLast);
        ASSERT_TRUE(seen.insert(id).second);
    }
    EXPECT_EQ(log.AssertCount(), 0);

    const int none = reg->GetNewGlobalID();
    EXPECT_EQ(none, UIDGenerator::NoID);
    EXPECT_EQ(log.AssertCount("IsValidID(newid)"), 1);
    EXPECT_TRUE(HasComment(log, "Get New ID : 49152"));
    // Registering the failure result does nothing.
    FakeObject obj{none};
    reg->RegisterID(none, AsObject(obj));
    EXPECT_FALSE(reg->Exist(none));

    // The local range is untouched.
    EXPECT_EQ(reg->GetNewLocalID(), 0xC000);

    // A global id handed back is served again.
    FakeObject back{0x9ABC};
    reg->RegisterID(0x9ABC, AsObject(back));
    reg->ReleaseID(0x9ABC, AsObject(back));
    EXPECT_EQ(reg->GetNewGlobalID(), 0x9ABC);
}

TEST(UIDRegistryTest, WithoutAnObjectIdReaderTheRegistrationIsTrustedAndReported)
{
    ScopedCaptureLog log;
    ScopedFreshRegistry registry(nullptr);
    UID* reg = UID::GetInstance();
    FakeObject obj{12345};
    const int id = reg->GetNewGlobalID();
    reg->RegisterID(id, AsObject(obj));
    EXPECT_EQ(log.AssertCount("NULL != reader"), 1);
    EXPECT_EQ(reg->FromID(id), AsObject(obj));
}

// Only a new process has no registry yet, so the threads race in a child
// that starts the test program afresh: a "threadsafe" death test re-executes
// it to run this test alone.
TEST(UIDRegistryTest, FirstUseFromManyThreadsMakesOneRegistry)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UID* const one = FirstUseFromManyThreads([] { return UID::GetInstance(); });
            if (!one)
            {
                std::fprintf(stderr, "the threads got different registries\n");
                std::exit(1);
            }
            const int first = one->GetNewGlobalID();
            std::fprintf(stderr, "first global id %#x\n", first);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "first global id 0x9000\n");
    GTEST_FLAG_SET(death_test_style, style);
}
