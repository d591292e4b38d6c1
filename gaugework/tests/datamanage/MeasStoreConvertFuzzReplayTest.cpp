// Damaged variants of real store files through the checks of the store
// converter's fuzz target. The seeds are made by sqlite3 from the test
// scripts, so no binary store is kept.

#include "CaptureLogOutput.h"
#include "FuzzReplay.h"
#include "MeasStoreConvertFuzz.h"
#include "MeasStoreFileSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace store_test;

TEST(MeasStoreConvertFuzz, DamagedStoresAreConvertedWholeOrLeftAsTheyWere)
{
    ScopedCaptureLog quiet;
    ScopedAssertRecorder asserts;
    // A damaged version number may ask for qualifier rewrites.
    ScopedStoreUpdateFile config;
    TempFolder folder;
    const std::string older = folder.File("older.PID");
    MakeOldStore(older);
    const std::string current = folder.File("current.PID");
    MakeStore(current, 10020, "INSERT INTO MeasData (ItemId, Qualifier, MeasSequence, Value) VALUES (6001,'',0,'1');");
    const std::vector<std::string> seeds = {fuzz_replay::Bytes(older), fuzz_replay::Bytes(current)};
    for (const std::string& seed : seeds)
        meas_convert_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    std::mt19937 random(5821);
    for (int round = 0; round < 40; ++round)
    {
        std::string bytes = seeds[random() % seeds.size()];
        // Damage where it hurts most: the header and the pages of the tables.
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e)
        {
            const std::size_t at = random() % bytes.size();
            bytes[at] = static_cast<char>(random() & 0xFF);
        }
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        meas_convert_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}
