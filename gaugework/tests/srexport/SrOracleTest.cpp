// The walk's records against an independent reference of the grouping and
// slot rules (tests/data/srexport/sr_records_ref.py), which reads the same
// store file and definition file with Python's sqlite3: a generated store
// of a few hundred rows (one per item, qualifier and sequence) over several items, fetuses, sides, distances, mass
// numbers, value types and sequences, with units that convert 1:1.

#include "SrExportFixture.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace srexport_test;

namespace
{
// Draws are made one after another from a generator whose sequence the C++ standard fixes, so a
// seed gives the same rows on every run. n_rows must stay below the number of distinct keys, 8
// items x 108 qualifier texts x 8 sequences = 6912, or the loop never ends.
std::vector<StoreRow> GeneratedRows(unsigned n_seed, int n_rows)
{
    std::minstd_rand random(n_seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    struct Item
    {
        int32_t nId;
        int32_t nUnit;
    };
    // The list mixes in ids that take special paths: kSimpsonFirst and 55555 never make records,
    // and 113342 reports scan mode 0.
    const Item items[] = {{kLength, 3001}, {kWidth, 3001}, {kDist, 3001}, {kRatio, 13000}, {kSimpsonFirst, 3001},
                          {113342, 3001},  {55555, 3001},  {kTibia, 3001}};
    const char* fetuses[] = {"", "Fetus=A", "Fetus=B", "Fetus=C"};
    const char* sides[] = {"", "Loc=Left", "Loc=Right"};
    // The doubled empty entry leaves about half the rows without a distance.
    const char* dists[] = {"", "", "Dist=Far", "Dist=Near"};
    // Repeats weight the draw towards floats, 3 in 9; type 9 is unknown to the walk and leaves its
    // slot without text.
    const int32_t value_types[] = {0, 0, 0, 1, 5, 7, 2, 3, 9};
    std::vector<StoreRow> vec_rows;
    // A store holds one value per item, qualifier and sequence.
    std::set<std::tuple<int32_t, std::string, int32_t>> set_keys;
    while (static_cast<int>(vec_rows.size()) < n_rows)
    {
        const Item& item = items[pick(static_cast<int>(std::size(items)))];
        std::string str_qualifier;
        for (const char* sz_term : {fetuses[pick(4)], sides[pick(3)], dists[pick(4)],
                                    pick(10) == 0 ? (pick(2) == 0 ? "MassNo=1" : "MassNo=2") : ""})
        {
            if (sz_term[0] == '\0')
                continue;
            if (!str_qualifier.empty())
                str_qualifier += ";";
            str_qualifier += sz_term;
        }
        // Sequences 0 to 5 land in slots 1 to 6; 6 and 7 lie outside the slots.
        const int32_t n_sequence = pick(8);
        if (!set_keys.emplace(item.nId, str_qualifier, n_sequence).second)
            continue;
        const int32_t n_value_type = value_types[pick(static_cast<int>(std::size(value_types)))];
        std::ostringstream value;
        if (n_value_type == 2 && pick(2) == 0)
            value << "text " << pick(100);
        else
            value << (pick(4) == 0 ? "-" : "") << pick(300) << "." << pick(10) << pick(10);
        vec_rows.push_back({item.nId, str_qualifier, n_sequence, value.str(), n_value_type, item.nUnit, pick(3),
                            pick(6)});
    }
    return vec_rows;
}

// One line per record in walk order, so the comparison also covers the order in which records are
// made. The separators and field order must match what the reference script prints.
std::string Dump(const std::vector<UDcmSRMeasInfo>& records)
{
    std::ostringstream out;
    for (const UDcmSRMeasInfo& record : records)
    {
        if (record.m_nItemId <= 0)
            continue;
        // The rebuilt text has no MassNo, so a row stored as "Loc=Left;MassNo=1" prints as
        // "Loc=Left".
        out << record.m_nItemId << "\t" << UMeasDcmInterface::CreateQualifier(record) << "\t" << record.m_nValueType;
        // Slot 0, the final value, is left out; only the measurement slots are compared.
        for (size_t slot = 1; slot < UDcmSRMeasInfo::VALUE_SLOTS; ++slot)
            out << "\t" << record.m_strValues[slot] << "|" << record.m_nValidFlags[slot] << "|"
                << record.m_eUnits[slot] << "|" << record.m_nScanModes[slot];
        out << "\n";
    }
    return out.str();
}
} // namespace

TEST_F(SrExportTest, WalkAgreesWithThePythonReference)
{
    const std::string str_script = std::string(TEST_DATA_DIR) + "/srexport/sr_records_ref.py";
    for (unsigned n_seed : {7u, 1217u, 40961u})
    {
        const std::vector<StoreRow> vec_rows = GeneratedRows(n_seed, 300);
        Load(vec_rows);
        // Seed 7 gives 2 fetuses, so Fetus=C rows are filtered out; 1217 and 40961 give 3, which
        // keeps all of them.
        const int32_t n_fetus_count = static_cast<int32_t>(n_seed % 3) + 1;
        const std::string str_walk = Dump(Walk(n_fetus_count));
        std::string str_reference;
        ASSERT_EQ(RunProgram({"python3", str_script, m_strStoreFile, s_strDb, std::to_string(n_fetus_count)},
                             str_reference),
                  0);
        EXPECT_EQ(str_walk, str_reference) << "seed " << n_seed;
        // The store is varied enough to mean something.
        EXPECT_GT(std::count(str_walk.begin(), str_walk.end(), '\n'), 40) << n_seed;
        // MassNo rows are the ones that never join an earlier record, so each seed must produce
        // some.
        EXPECT_TRUE(std::any_of(vec_rows.begin(), vec_rows.end(), [](const StoreRow& row) {
            return row.strQualifier.find("MassNo") != std::string::npos;
        })) << n_seed;
    }
}
