/*
 * Runs the release-matrix parser and the manager on top of it against real XML files. A test
 * writes a matrix, binds the environment configuration to an ini file that names it, calls
 * Initialize on the shared manager and compares the answers with the XML. UseMatrix has to come
 * before Initialize, since the matrix path is found through that ini file. The manager and the
 * configuration are singletons that outlive a test, so the fixture resets them. File reads are
 * judged by the difference of a running counter, not by its value.
 */
#include "CaptureLogOutput.h"
#include "ExamModeXmlFiles.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeDef.h"
#include "UProbeExamModeFuncMng.h"
#include "UProbeExamModeFuncParse.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Each test writes its matrix, points the environment configuration at it
// and starts with an empty manager; all of it is put back afterwards.
class ReleaseMatrixTest : public ::testing::Test
{
protected:
    void SetUp() override { UProbeExamModeFuncMng::GetInstance()->ResetForTesting(); }
    void TearDown() override
    {
        UProbeExamModeFuncMng::GetInstance()->ResetForTesting();
        // m_Folder is destroyed after TearDown, so the binding to the ini file inside it is
        // dropped while the folder object still exists.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    void UseMatrix(const std::string& body)
    {
        const std::string matrix =
            WriteCheckedXml(m_Folder.File("matrix.xml"), "<?xml version=\"1.0\"?>\n" + body);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        const std::string ini = m_Folder.File("envconfig.ini");
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the file is bound.
        std::ofstream(ini) << "[CONFIG]\nPROBE_EXAM_MODE_FUNCTION=" << matrix << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }

    UProbeExamModeFuncMng* Mng() { return UProbeExamModeFuncMng::GetInstance(); }

    TempFolder m_Folder;
};

// Two regulations; probe 1 under two countries with different released exam
// modes; probe 2 not released; probe 3 released without released exam modes.
constexpr const char* kMatrix =
    "<Matrix>"
    " <Regulation value=\"FDA\">"
    "  <Country value=\"US\">"
    "   <Probe name=\"1\" caption=\"C5-2\" release=\"1\">"
    "    <ExamMode name=\"TEE_EXAM\" caption=\"TEE\" release=\"1\">"
    "     <Function name=\"PW\" caption=\"pw\" release=\"1\"/>"
    "     <Function name=\"CW\" caption=\"cw\" release=\"0\"/>"
    "     <Function name=\"PW\" caption=\"pw again\" release=\"1\"/>"
    "    </ExamMode>"
    "    <ExamMode name=\"IMT_EXAM\" caption=\"IMT\" release=\"0\"><Function name=\"AUTO\" release=\"1\"/></ExamMode>"
    "   </Probe>"
    "   <Probe name=\"2\" caption=\"L12\" release=\"0\">"
    "    <ExamMode name=\"THY_EXAM\" caption=\"Thyroid\" release=\"1\"/>"
    "   </Probe>"
    "   <Probe name=\" 3\" caption=\"P4\" release=\"1\"><ExamMode name=\"GYN_EXAM\" release=\"2\"/></Probe>"
    "  </Country>"
    "  <Country value=\"CA\">"
    "   <Probe name=\"1\" caption=\"C5-2 CA\" release=\"1\">"
    "    <ExamMode name=\"CAROTID_EXAM\" caption=\"Carotid\" release=\"1\"><Function name=\"B\" release=\"1\"/></ExamMode>"
    "   </Probe>"
    "  </Country>"
    "  <Country value=\"US\"/>"
    " </Regulation>"
    " <Regulation value=\"CE\"><Country value=\"DE\"/></Regulation>"
    " <Regulation value=\"FDA\"><Country value=\"MX\"/></Regulation>"
    "</Matrix>";
}  // namespace

// The second FDA block is dropped whole, not merged: its country MX is missing from the result.
// The repeated US is dropped too, and the countries keep their file order.
TEST_F(ReleaseMatrixTest, RegulationListSkipsRepeats)
{
    UseMatrix(kMatrix);
    std::map<std::string, std::vector<std::string>> regions;
    UProbeExamModeFuncParse().ParseRegulationCountry(regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions["FDA"], (std::vector<std::string>{"US", "CA"}));
    EXPECT_EQ(regions["CE"], std::vector<std::string>{"DE"});
}

TEST_F(ReleaseMatrixTest, ReleasedAndListedFunctionsOverEveryCountry)
{
    UseMatrix(kMatrix);
    const int reads_before = UProbeExamModeFuncParse::GetFileReadCount();
    ScopedCaptureLog log;
    // Neither of the first two strings occurs in the matrix, yet all three countries are loaded,
    // so these arguments do not filter the load.
    Mng()->Initialize("ignored", "ignored", "", "product");
    // Once for the regulation list and twice per country (US, CA, DE).
    EXPECT_EQ(UProbeExamModeFuncParse::GetFileReadCount() - reads_before, 1 + 2 * 3);

    // For a function to count as released, both it and its exam mode need release 1, while listed
    // needs just an entry under a released probe. AUTO is released inside the unreleased IMT_EXAM
    // and so gives false and true. The lower-case pw is a caption, not a name, and matches neither
    // way.
    struct Case
    {
        int probe;
        const UGUID* mode;
        const char* function;
        bool released;
        bool listed;
    };
    const Case cases[] = {
        {1, &UExamModeDef::s_GUID_TEE, "PW", true, true},
        {1, &UExamModeDef::s_GUID_TEE, "CW", false, true},
        {1, &UExamModeDef::s_GUID_TEE, "pw", false, false},
        {1, &UExamModeDef::s_GUID_CAROTID, "B", true, true},
        {1, &UExamModeDef::s_GUID_IMT, "AUTO", false, true},
        {2, &UExamModeDef::s_GUID_THY, "", false, false},
        {9, &UExamModeDef::s_GUID_TEE, "PW", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mng()->IsFunctionAvailable(c.probe, *c.mode, c.function), c.released) << c.probe << c.function;
        EXPECT_EQ(Mng()->IsAllFunctionAvailable(c.probe, *c.mode, c.function), c.listed) << c.probe << c.function;
    }

    std::vector<int> probes;
    EXPECT_TRUE(Mng()->GetAllProbeID(probes));
    // Probe 1 appears once despite its two countries, and the name " 3" is read as 3 in spite of
    // its leading space.
    EXPECT_EQ(probes, (std::vector<int>{1, 3}));

    std::vector<UGUID> modes;
    EXPECT_TRUE(Mng()->GetAllExamMode(modes));
    // The list ignores release flags: IMT has release 0, GYN has 2 and THY sits under an
    // unreleased probe, yet all three are expected. Sorting saves the test from hard-coding how
    // the identifiers compare.
    std::vector<UGUID> expected_modes = {UExamModeDef::s_GUID_TEE, UExamModeDef::s_GUID_IMT, UExamModeDef::s_GUID_THY,
                                         UExamModeDef::s_GUID_GYN, UExamModeDef::s_GUID_CAROTID};
    std::sort(expected_modes.begin(), expected_modes.end());
    EXPECT_EQ(modes, expected_modes) << "every listed exam mode, in identifier order";

    bool logged_probe = false;
    for (const CapturedLine& line : log.LinesOf("zuvavir.preset"))
        logged_probe = logged_probe || line.text.find(" support probe: C5-2 CA") != std::string::npos;
    EXPECT_TRUE(logged_probe);
}

TEST_F(ReleaseMatrixTest, ProbeLinksFollowIdentifierOrderAndAppend)
{
    UseMatrix(kMatrix);
    Mng()->Initialize("", "", "", "");
    std::vector<UExamMode2Probe> links;
    ASSERT_TRUE(UExamModeConfigMng::GetInstance()->GetInterface() != nullptr);
    // Both calls append to the same vector, first through the interface and then on the manager,
    // so each contributes two links.
    EXPECT_TRUE(UExamModeConfigMng::GetInstance()->GetInterface()->GetAllProbeMapExamMode(links));
    EXPECT_TRUE(Mng()->GetAllProbeMapExamMode(links));

    std::vector<UGUID> probe1 = {UExamModeDef::s_GUID_TEE, UExamModeDef::s_GUID_CAROTID};
    std::sort(probe1.begin(), probe1.end());
    ASSERT_EQ(links.size(), 4u) << "probe 1 twice; probe 2 is not released and probe 3 has no released exam mode";
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ(links[i].GetProbeIndex(), 1);
        // Positions restart at 0 in each call, so links 0 to 3 carry positions 0, 1, 0, 1.
        EXPECT_EQ(links[i].GetPosition(), static_cast<int>(i % 2));
        EXPECT_EQ(links[i].GetExamModeID(), probe1[i % 2]);
    }
    std::vector<UGUID> modes;
    EXPECT_TRUE(UExamModeConfigMng::GetInstance()->GetInterface()->GetAllExamMode(modes));
    EXPECT_EQ(modes.size(), 5u);
}

TEST_F(ReleaseMatrixTest, FallbackCountryStandsInForAnUnnamedCountry)
{
    UseMatrix("<M><Regulation value=\"R\"><Country/>"
              "<Country value=\"X\"><Probe name=\"5\" caption=\"X5\" release=\"1\">"
              "<ExamMode name=\"IVF_EXAM\" release=\"1\"><Function name=\"F\" release=\"1\"/></ExamMode></Probe></Country>"
              "</Regulation></M>");
    const int reads_before = UProbeExamModeFuncParse::GetFileReadCount();
    Mng()->Initialize("R", "X", "X", "");
    // The unnamed country becomes X and is read like the named one, so two entries at two reads
    // each plus the regulation list make 5.
    EXPECT_EQ(UProbeExamModeFuncParse::GetFileReadCount() - reads_before, 1 + 2 * 2);
    EXPECT_TRUE(Mng()->IsFunctionAvailable(5, UExamModeDef::s_GUID_IVF, "F"));
    std::vector<UExamMode2Probe> links;
    Mng()->GetAllProbeMapExamMode(links);
    EXPECT_EQ(links.size(), 1u) << "the second load of the same probe adds no link";
}

TEST_F(ReleaseMatrixTest, MatrixWithoutRegulationsLoadsNothing)
{
    UseMatrix("<Matrix><Other/></Matrix>");
    ScopedAssertRecorder asserts;
    Mng()->Initialize("FDA", "US", "", "");
    // The recorder keeps the failed check as text, so the test can go on and show that the manager
    // stays empty and answers false.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "!map_regulation_country.empty()");
    std::vector<int> probes;
    EXPECT_FALSE(Mng()->GetAllProbeID(probes));
    std::vector<UGUID> modes;
    EXPECT_FALSE(Mng()->GetAllExamMode(modes));
    EXPECT_FALSE(Mng()->IsAllFunctionAvailable(1, UExamModeDef::s_GUID_TEE, "PW"));
}

TEST_F(ReleaseMatrixTest, UnconfiguredOrUnreadableMatrix)
{
    {
        // With no ini file bound, the path lookup itself fails. The braces end this recorder
        // before the second one below starts.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        ScopedAssertRecorder asserts;
        std::map<std::string, std::vector<std::string>> regions;
        UProbeExamModeFuncParse().ParseRegulationCountry(regions);
        EXPECT_TRUE(regions.empty());
        ASSERT_GE(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], "p_probe_exam_mode_function");
    }
    UseMatrix("<Matrix/>");
    // Opening the stream truncates the well-formed file that UseMatrix wrote, leaving an unclosed
    // root at the path the ini file still names.
    std::ofstream(m_Folder.File("matrix.xml")) << "<Matrix>";
    ScopedAssertRecorder asserts;
    Mng()->Initialize("", "", "", "");
    std::vector<UGUID> modes;
    EXPECT_FALSE(Mng()->GetAllExamMode(modes));
}
