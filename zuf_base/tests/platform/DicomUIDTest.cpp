/*
 * Checks the UIDs that UDicomUID builds from UUIDs: the prefix 2.25. followed by the whole 128-bit
 * value in decimal. Given UUIDs are converted and compared with a Python peer's answers, while
 * newly made UIDs are parsed back into a number to inspect their bits. A ScopedGuidGenerator
 * replaces the identifier source where a test needs a known UUID or none.
 */
#include "ScopedGuidGenerator.h"
#include "UDicomUID.h"
#include "UGUID.h"
#include "UuidUidPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>


TEST(DicomUIDTest, AUUIDIsReadAsOneDecimalNumber)
{
    const char* const uuids[] = {
        // The example the UID rules give for this form.
        "F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6",
        "00000000-0000-0000-0000-000000000001",
        "00000000-0000-4000-8000-000000000000",
        "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF",
        "80000000-0000-0000-0000-000000000000",
        "01234567-89AB-CDEF-FEDC-BA9876543210",
    };
    const std::vector<std::string> expected = PythonUuidUids(std::vector<std::string>(std::begin(uuids), std::end(uuids)));
    // The loop indexes both lists by the same position, so a short answer from the peer has to
    // stop the test here.
    ASSERT_EQ(expected.size(), std::size(uuids));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(uuids[i]);
        const std::string uid = UDicomUID::FromUUID(UGUID(uuids[i]));
        EXPECT_EQ(uid, expected[i]);
        EXPECT_LE(uid.size(), static_cast<size_t>(UDicomUID::MaxUUIDDerivedLength));
    }
    EXPECT_EQ(UDicomUID::FromUUID(UGUID("F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6")),
              "2.25.329800735698586629295641978511506172918");
    // The largest 128-bit value has 39 decimal digits; with the five characters of the prefix that
    // makes 44.
    EXPECT_EQ(UDicomUID::FromUUID(UGUID("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF")).size(),
              static_cast<size_t>(UDicomUID::MaxUUIDDerivedLength));
    EXPECT_EQ(UDicomUID::FromUUID(UGUID(0)), "");
}

TEST(DicomUIDTest, NewUIDsComeFromNewRandomIdentifiers)
{
    std::set<std::string> made;
    for (int i = 0; i < 2000; ++i)
    {
        const std::string uid = UDicomUID::NewUUIDDerived();
        ASSERT_EQ(uid.rfind("2.25.", 0), 0u) << uid;
        ASSERT_NE(uid[5], '0') << uid;
        // The number is rebuilt in 128 bits because the version is the 13th of 32 hex digits, with
        // 19 digits (76 bits) below it.
        unsigned __int128 value = 0;
        for (char c : uid.substr(5))
        {
            ASSERT_TRUE(c >= '0' && c <= '9') << uid;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        // The version (4) and variant (10) bits of a random UUID.
        EXPECT_EQ(static_cast<unsigned>((value >> 76) & 0xF), 4u) << uid;
        EXPECT_EQ(static_cast<unsigned>((value >> 62) & 0x3), 2u) << uid;
        made.insert(uid);
    }
    // The set drops duplicates, so one repeated UID would leave fewer than 2000.
    EXPECT_EQ(made.size(), 2000u);

    // The installed identifier generator is the one source.
    ScopedGuidGenerator fixed(
        [](unsigned char* bytes) { ScopedGuidGenerator::Write("01234567-89AB-4DEF-8EDC-BA9876543210", bytes); });
    EXPECT_EQ(UDicomUID::NewUUIDDerived(), PythonUuidUid("01234567-89AB-4DEF-8EDC-BA9876543210"));
}

TEST(DicomUIDTest, NoIdentifierGivesNoUID)
{
    // All-zero bytes form the nil UUID, expected to give an empty string instead of 2.25.0.
    ScopedGuidGenerator none([](unsigned char* bytes) { std::memset(bytes, 0, UGUID::ByteSize()); });
    EXPECT_EQ(UDicomUID::NewUUIDDerived(), "");
}
