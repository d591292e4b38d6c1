// The text translation table and the string address table.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UStringHashTable.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Lets the tests pass string literals to NLSTranslate, which takes a non-const pointer. The result
// is either the argument itself or a pointer into the block given to NLSSetup, so it is neither
// freed nor written to.
char* Tr(const char* text)
{
    return NLSTranslate(const_cast<char*>(text));
}

// Lives in the executable's constant data; two addresses 4096 apart share a
// bucket of the address table.
extern const char g_ConstantBlock[3 * 4096];
const char g_ConstantBlock[3 * 4096] = {1, 2, 3};

// Needed for its address, which lies in the executable's code and not in its constants.
int FunctionInCode()
{
    return 42;
}
} // namespace

TEST(NLSTranslate, EveryTextTranslatesToItselfBeforeSetup)
{
    ScopedNlsTable translations;
    char text[] = "Yes";
    // On char pointers EXPECT_EQ compares addresses, so this asks for the very pointer passed in
    // and not just equal text.
    EXPECT_EQ(NLSTranslate(text), text);
    EXPECT_EQ(NLSTranslate(nullptr), nullptr);
    EXPECT_EQ(NLSTranslate2(text), text);
}

TEST(NLSTranslate, TranslatesSourceTextsCaseSensitively)
{
    ScopedNlsTable translations;
    // Sources and translations alternate: "Yes" starts at 0, "Oui" at 4, "No" at 8 and "Non" at
    // 11. The literal's own zero byte ends "Non", so sizeof is the right size here.
    static const char block[] = "Yes\0Oui\0No\0Non"; // 15 bytes with the zero bytes
    static_assert(sizeof(block) == 15);
    ScopedCaptureLog log;
    NLSSetup(block, sizeof(block));
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(Tr("Yes"), block + 4); // a pointer into the block
    EXPECT_STREQ(Tr("Yes"), "Oui");
    EXPECT_STREQ(Tr("No"), "Non");
    EXPECT_STREQ(NLSTranslate2(const_cast<char*>("No")), "Non");
    char lower[] = "yes";
    EXPECT_EQ(NLSTranslate(lower), lower);
    char empty[] = "";
    EXPECT_EQ(NLSTranslate(empty), empty);
    char oui[] = "Oui"; // translations are not keys
    EXPECT_EQ(NLSTranslate(oui), oui);
}

TEST(NLSTranslate, ANewSetupReplacesTheTable)
{
    ScopedNlsTable translations;
    static const char french[] = "Yes\0Oui\0";
    static const char german[] = "No\0Nein\0";
    // This literal ends in a written zero byte and the implicit one. Subtracting 1 leaves out the
    // second, which would otherwise stand as a further, empty text after the pair.
    NLSSetup(french, sizeof(french) - 1);
    EXPECT_STREQ(Tr("Yes"), "Oui");
    NLSSetup(german, sizeof(german) - 1);
    // The second setup does not merge with the first: "Yes" is in the old block alone, so it falls
    // back to itself.
    EXPECT_STREQ(Tr("Yes"), "Yes");
    EXPECT_STREQ(Tr("No"), "Nein");
    // Test programs drop the table between cases.
    NLSResetForTesting();
    EXPECT_STREQ(Tr("No"), "No");
}

TEST(NLSTranslate, ARepeatedSourceKeepsItsFirstTranslation)
{
    ScopedNlsTable translations;
    static const char block[] = "Save\0Sichern\0Save\0Speichern\0Open\0Offnen\0";
    ScopedCaptureLog log;
    NLSSetup(block, sizeof(block) - 1);
    // The second "Save" pair is reported and dropped, while the pair after it is still loaded.
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_STREQ(Tr("Save"), "Sichern");
    EXPECT_STREQ(Tr("Open"), "Offnen");
}

TEST(NLSTranslate, BadBlocksAreReported)
{
    ScopedNlsTable translations;
    ScopedCaptureLog log;
    // One log spans the whole test, so the counts below are running totals and the order of the
    // setups matters.
    NLSSetup(nullptr, 10);
    EXPECT_EQ(log.AssertCount("table"), 1);
    static const char one[] = "alone";
    NLSSetup(one, 0);
    EXPECT_EQ(log.AssertCount("size > 0"), 1);
    NLSSetup(one, sizeof(one)); // a single text
    EXPECT_EQ(log.AssertCount("0 == num_of_entry % 2"), 1);
    EXPECT_EQ(log.AssertCount("size"), 1);
    EXPECT_STREQ(Tr("alone"), "alone");

    // An odd number of texts is read up to the last complete pair.
    static const char odd[] = "a\0b\0c";
    NLSSetup(odd, sizeof(odd));
    // The total is 2: one report from the single text above and one from this block of three.
    EXPECT_EQ(log.AssertCount("0 == num_of_entry % 2"), 2);
    EXPECT_STREQ(Tr("a"), "b");
    EXPECT_STREQ(Tr("c"), "c");

    // Bytes after the last zero byte are not a text.
    static const char tail[] = {'k', 0, 'v', 0, 'x', 'y'};
    NLSSetup(tail, sizeof(tail));
    EXPECT_STREQ(Tr("k"), "v");
    EXPECT_STREQ(Tr("xy"), "xy");
}

TEST(NLSTranslate, ReserveChoosesASizeKeepingTheTableBelowTwoThirdsFull)
{
    // A size must be more than 1.5 times the number of keys. 8000 keys need over 12000 entries, so
    // 10949 is too small and 21911 is chosen. 7299 keys need over 10948.5, which 10949 just meets.
    EXPECT_EQ(UStringHashTable::SizeFor(8000), 21911u);
    EXPECT_EQ(UStringHashTable::SizeFor(0), 10949u);
    EXPECT_EQ(UStringHashTable::SizeFor(7299), 10949u);
    EXPECT_EQ(UStringHashTable::SizeFor(7300), 21911u); // 10949 / 7300 is not above 1.5
    EXPECT_EQ(UStringHashTable::SizeFor(2000000000u), 4000000000u);

    UStringHashTable table;
    EXPECT_EQ(table.TableSize(), 0u);
    table.Reserve(8000);
    EXPECT_EQ(table.TableSize(), 21911u);
    table.Insert("k", "v");
    table.Reserve(10); // smaller: the array is kept, every entry cleared
    // TableSize gives the size chosen for the latest request, not the length of the larger array
    // that was kept.
    EXPECT_EQ(table.TableSize(), 10949u);
    EXPECT_EQ(table.Find("k"), nullptr);
}

TEST(NLSTranslate, HashesFollowTheCoefficientTable)
{
    // An independent build of the coefficient table and the hash.
    std::vector<uint32_t> coefficients(1280);
    uint64_t seed = 0x00100001;
    // The group index g must run fastest, because the seed sequence is shared: it fills one entry
    // in each of the five groups before moving to the next byte value. Each coefficient uses two
    // seed steps, the first for its high 16 bits. The first two steps give 2446790 and 1062626, so
    // coefficient 0 is 0x55C636E2.
    for (unsigned i = 0; i < 256; ++i)
        for (unsigned g = 0; g < 5; ++g)
        {
            seed = (seed * 125 + 3) % 0x2AAAAB;
            const uint64_t a = seed & 0xFFFF;
            seed = (seed * 125 + 3) % 0x2AAAAB;
            coefficients[g * 256 + i] = static_cast<uint32_t>(a << 16 | (seed & 0xFFFF));
        }
    // The kind selects a group of 256 coefficients and the byte an entry in it. Reading bytes as
    // unsigned keeps those above 127 from becoming negative indexes. s1 is updated before s2,
    // which uses the new value, and both wrap at 32 bits.
    auto hash = [&](const std::string& key, unsigned kind) {
        uint32_t s1 = 0x7FED7FED, s2 = 0xEEEEEEEE;
        for (unsigned char c : key)
        {
            s1 = coefficients[kind * 256 + c] ^ (s1 + s2);
            s2 = c + s1 + s2 * 33 + 3;
        }
        return s1;
    };
    for (const char* key : {"Yes", "yes", "Measurement", "\xC4\xE3\xBA\xC3", "a"})
        for (unsigned kind = 0; kind < 3; ++kind)
            EXPECT_EQ(UStringHashTable::Hash(key, kind), hash(key, kind)) << key << kind;
    for (unsigned kind = 0; kind < 3; ++kind)
        EXPECT_EQ(UStringHashTable::Hash("", kind), 0x7FED7FEDu);
    EXPECT_NE(UStringHashTable::Hash("Yes", 0), UStringHashTable::Hash("Yes", 1));
}

TEST(NLSTranslate, AFullTableRefusesMoreKeys)
{
    UStringHashTable table;
    ScopedCaptureLog log;
    // Without a Reserve there are no entries, so the insert is reported and stores nothing.
    table.Insert("k", "v");
    EXPECT_EQ(log.AssertCount("mTableSize > 0"), 1);
    EXPECT_EQ(table.Find("k"), nullptr);

    table.Reserve(0);
    std::vector<std::string> keys;
    // The strings are built before the first insert because the table hands back the value
    // pointers it was given. Growing the vector later could move short strings and leave those
    // pointers dangling. The one key beyond TableSize is the key that cannot fit.
    for (uint32_t i = 0; i < table.TableSize() + 1; ++i)
        keys.push_back("key" + std::to_string(i));
    for (uint32_t i = 0; i < table.TableSize(); ++i)
        table.Insert(keys[i].c_str(), keys[i].c_str());
    EXPECT_EQ(log.AssertCount("false"), 0);
    table.Insert(keys.back().c_str(), "late");
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(table.Find(keys.back().c_str()), nullptr); // probing wraps round and gives up
    for (uint32_t i = 0; i < table.TableSize(); i += 997)
        EXPECT_EQ(table.Find(keys[i].c_str()), keys[i].c_str());
}

TEST(NLSTranslate, LargeTablesLiveInTheLargeBufferPools)
{
    // The region holds both pools, 0x1400000 + 0x1E00000 = 0x3200000 bytes, and must outlive them,
    // so it is freed after lexit.
    std::unique_ptr<char, decltype(&free)> region(static_cast<char*>(aligned_alloc(4096, 0x3200000)), &free);
    const size_t sizes[2] = {0x1400000, 0x1E00000};
    const size_t keys[2] = {0xA00000, 0x1E00000};
    linit(region.get(), 2, sizes, keys);
    auto freeOfFirstPool = [] {
        std::map<uint64_t, LPoolDataSnap> snaps;
        LGetPoolsDataSnap(snaps);
        return snaps.at(0xA00000).free;
    };
    {
        UStringHashTable table;
        table.Reserve(50000); // 87719 entries of 24 bytes
        EXPECT_EQ(table.TableSize(), 87719u);
        // The array takes 87719 * 24 = 2105256 bytes from the first pool, which is looked up by
        // its key and not by its size.
        EXPECT_EQ(freeOfFirstPool(), 0x1400000u - 87719u * 24u);
        table.Insert("Yes", "Oui");
        EXPECT_STREQ(table.Find("Yes"), "Oui");
    }
    // The table's destructor has given the array back. The inner block makes that happen before
    // lexit takes the pools down.
    EXPECT_EQ(freeOfFirstPool(), 0x1400000u);
    lexit();
}

TEST(NLSTranslate, AddressTableHoldsOnlyAddressesOfTheExecutablesCodeAndConstants)
{
    ScopedNlsTable translations;
    InitializeStringAddrHashTable();
    int value1 = 1, value2 = 2, value3 = 3;
    const void* constant = &g_ConstantBlock[0];
    const void* sameBucket = &g_ConstantBlock[4096];
    const void* code = reinterpret_cast<const void*>(&FunctionInCode);
    InsertEntryIntoStringAddrHashTable(constant, &value1);
    InsertEntryIntoStringAddrHashTable(sameBucket, &value2);
    InsertEntryIntoStringAddrHashTable(code, &value3);
    EXPECT_EQ(FindEntryFromStringAddrHashTable(constant), &value1);
    // Entries sharing a bucket are told apart by their full address, so the second insert neither
    // replaces nor hides the first.
    EXPECT_EQ(FindEntryFromStringAddrHashTable(sameBucket), &value2);
    EXPECT_EQ(FindEntryFromStringAddrHashTable(code), &value3);
    // One byte past a stored address is a different key.
    EXPECT_EQ(FindEntryFromStringAddrHashTable(&g_ConstantBlock[1]), nullptr);

    auto heap = std::make_unique<int>(5);
    InsertEntryIntoStringAddrHashTable(heap.get(), &value1);
    EXPECT_EQ(FindEntryFromStringAddrHashTable(heap.get()), nullptr);
    InsertEntryIntoStringAddrHashTable(&value2, &value1); // the stack
    EXPECT_EQ(FindEntryFromStringAddrHashTable(&value2), nullptr);
    InsertEntryIntoStringAddrHashTable(nullptr, &value1);
    EXPECT_EQ(FindEntryFromStringAddrHashTable(nullptr), nullptr);

    // NLSSetup resets the address table.
    static const char block[] = "a\0b\0";
    NLSSetup(block, sizeof(block) - 1);
    EXPECT_EQ(FindEntryFromStringAddrHashTable(constant), nullptr);
    EXPECT_EQ(FunctionInCode(), 42);
}
