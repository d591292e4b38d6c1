#include "ExamModeXmlFuzz.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The exam-mode configuration fuzz target's seeds: over-long names, missing
// attributes and versions, an external entity and a file that is not XML.
TEST(ExamModeXmlFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ExamModeXmlFuzz")});
    ASSERT_FALSE(inputs.empty());
    TempFolder folder;
    ScopedAssertRecorder asserts;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(exam_mode_xml_fuzz::RunOne(folder.File("ExamMode.xml"), fuzz_replay::Data(bytes), bytes.size()))
            << input;
    }
}
