// The seed inputs of the OB table file fuzz target and random variations of
// them (fixed seed, so a failure replays), through the fuzz program's checks
// over a definition graph that knows the item, so that rows are read too.

#include "FuzzReplay.h"
#include "ObDefinitionsTestSupport.h"
#include "ObTableCSVFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using ob_test::ObDefinitionsTest;

TEST_F(ObDefinitionsTest, ObTableCSVFuzzInputsKeepTheirProperties)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ObTableCSVFuzz")});
    ASSERT_EQ(inputs.size(), 3u);
    const std::string path = m_folder.File("fuzz.csv");
    std::mt19937 random(5512);
    const std::string alphabet = "0123456789,.-+e \r\n\t\xA1\xC0GAFNoneRowSDMinMax()%~";
    int32_t n_imported = 0;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        ob_table_csv_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path, ob_test::kBPDId);
        for (int n = 0; n < 150; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            ob_table_csv_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path, ob_test::kBPDId);
            std::unique_ptr<UCustomObTable> p_bundle(
                UOBTableImporter::GetInstance()->ImportCustomObTable(path.c_str(), ob_test::kBPDId, true));
            n_imported += p_bundle != nullptr ? 1 : 0;
        }
    }
    // The variations reach the rows: some still import.
    EXPECT_GT(n_imported, 0);
}
