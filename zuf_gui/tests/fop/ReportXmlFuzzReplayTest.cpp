// The report XML fuzz target's seed inputs, and close variations of them,
// through the same checks the fuzz program makes.

#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "ReportXmlFuzz.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// Runs every kept input through the fuzz target's check as it is, then in 20 altered forms, all
// with the same adjuster and pictures folder. The seed is fixed, so a failing variation comes back
// on the next run with the same inputs.
TEST(ReportXmlFuzzReplayTest, KeptInputsAndTheirVariationsReplay)
{
    ScopedGbkCodePage codePage;
    ScopedLargeBufPools pools;
    ScopedAssertRecorder quiet;
    ScopedTempDir dir;
    const std::string pictures = dir / "pictures/";
    ScopedGuiConfigRoot config("[CONFIG]\nLogoTempDir=" + pictures + "\n");
    ScopedFreshPictures fresh;
    // Made after the configuration, because the folder for new pictures is taken from it on
    // construction.
    UReportImageParaAdjust adjust;
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ReportXmlFuzz")});
    // Without this, an empty or misplaced corpus folder would let the test pass with nothing
    // checked.
    EXPECT_GE(files.size(), 5u);
    std::mt19937 random(124);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        const std::string bytes = fuzz_replay::Bytes(file);
        report_xml_fuzz::CheckOneInput(dir.Path(), adjust, pictures, fuzz_replay::Data(bytes), bytes.size());
        for (int round = 0; round < 20; ++round)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, "<>/\"=\\%#{}^ file:///src", 3);
            report_xml_fuzz::CheckOneInput(dir.Path(), adjust, pictures, fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
