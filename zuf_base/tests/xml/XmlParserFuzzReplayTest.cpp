#include "XmlParserFuzz.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The XML fuzz target's seeds and the inputs once found failing.
TEST(XmlParserFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("XmlParserFuzz"), fuzz_replay::DataFolder("xml")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(xml_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
