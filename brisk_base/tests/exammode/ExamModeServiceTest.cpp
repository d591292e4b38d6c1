/*
 * Runs the exam mode service against an SQLite database file in a temporary folder and compares
 * what its getters report from memory with what SQL finds in the tables. The fixture puts a host,
 * two XML configuration files and a release matrix in place, and a test changes these before it
 * starts a service, because the load reads them. Starting a second service in the same test loads
 * the same database again, which is how reconciliation, masking and persistence are observed.
 * Later groups reach the service through a provider, through synchronous messages that carry a
 * record's address, and through imports from a package folder holding a copy of the database.
 */
#include "CaptureLogOutput.h"
#include "DBGUID.h"
#include "ExamModeTestHost.h"
#include "ExamModeTestManager.h"
#include "ExamModeXmlFiles.h"
#include "PresetTestHost.h"
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeMsgs.h"
#include "UExamModeProvider.h"
#include "UDBSession.h"
#include "UPresetDataReader.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetNotifier.h"
#include "UExamModeService.h"
#include "UPresetVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// The strings are the source names that the XML files and the stored SourceExamMode column use, so
// an exam mode loaded from a file gets the same identifier as the constant here. For example,
// Mode("KIDNEY_EXAM", ...) in a rewritten file is later expected back as kKidney. Changing a
// string breaks that match.
const UGUID kAbd = GenerateStdGUID("ADULT_ABD_EXAM");
const UGUID kKidney = GenerateStdGUID("KIDNEY_EXAM");
const UGUID kCarotid = GenerateStdGUID("CAROTID_EXAM");
const UGUID kImt = GenerateStdGUID("IMT_EXAM");
const UGUID kGyn = GenerateStdGUID("GYN_EXAM");

std::string ServiceText(const UGUID& guid)
{
    // Gives the identifier in the text form the tables hold, so it can be pasted between quotes
    // into an SQL condition or compared with a query result.
    return DBGUID().GetString(guid);
}

UExamMode2Probe Place(const UGUID& mode, int n_probe, int n_position)
{
    // The position is passed on unchecked. The position tests rely on this to propose -1, 9 or
    // 100, values that lie outside a probe's list.
    UExamMode2Probe place;
    place.SetData(mode, n_probe, n_position);
    return place;
}

// Hides the application fields and exam modes the test names.
class HidingFilter : public UExamModeFilter
{
public:
    void PrepareFilter() override { ++m_nPrepared; }
    // Never hides a place by itself. When a test finds masked places, they were masked because
    // their exam mode was, not because this method asked for it.
    bool FilterExamModeProbe(const UExamMode2Probe&) override { return false; }
    // Returning true means hide. An empty set hides nothing, so a test fills just the set it
    // needs.
    bool FilterExamMode(const UExamModeDef& mode) override { return m_setModes.count(mode.GetGUID()) != 0; }
    bool FilterAppField(const UAppFieldDef& field) override { return m_setFields.count(field.GetGUID()) != 0; }
    void OnNoExamModeLeft() override {}
    std::set<UGUID> m_setFields;
    std::set<UGUID> m_setModes;
    int m_nPrepared = 0;
};

// Holds the environment one test needs and the services it starts. The order matters: SetUp
// installs the host and the matrix, the test adjusts them and may install a filter, then Start()
// loads. A change to the matrix or a file after Start() is seen by the next service started.
class ExamModeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = new ExamHostInterface(m_Folder.Path(), nullptr);
        UPresetConfig* config = UPresetConfig::Instance();
        config->SetInterface(m_pHost);
        config->SetInitFactory(new FakeInitFactory(&m_Counts));
        // The fixture owns the matrix and deletes it in TearDown; the manager is just pointed at
        // it for the length of the test.
        m_pMatrix = new FakeReleaseMatrix;
        // Another test's release matrix may be installed: it is put back.
        m_pPreviousMatrix = UExamModeConfigMng::GetInstance()->GetInterface();
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pMatrix);
        // Probe 1 carries Abd at position 0 and Carotid at 1; probe 2 carries IMT at 0 and Gyn at
        // 1. Position 0 decides the expected default of a probe, so reordering these entries
        // changes the results of several tests.
        m_pMatrix->m_vecMap = {Place(kAbd, 1, 0), Place(kCarotid, 1, 1), Place(kImt, 2, 0), Place(kGyn, 2, 1)};
        // Kidney is listed although it has no place and is not in the default exam mode file. A
        // test can therefore add it to the file later and see it in use instead of masked.
        m_pMatrix->m_vecListed = {kAbd, kCarotid, kImt, kGyn, kKidney};
        // The host keeps the paths, not the contents, so a test can rewrite the file under the
        // same path between two starts, or change the path itself.
        m_pHost->m_strAppFieldFile = WriteCheckedXml(m_Folder.File("appfield.xml"), kAppFields);
        m_pHost->m_strExamModeFile = WriteCheckedXml(m_Folder.File("exammode.xml"), ExamModes(kFourModes));
    }
    void TearDown() override
    {
        // Services go first, so that none of them outlives the configuration singleton and the
        // matrix it was started with.
        m_Services.clear();
        UPresetConfig::UnInstance();
        // The previous matrix goes back before ours is deleted; in the other order the manager
        // would hold a pointer to freed memory for a moment.
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pPreviousMatrix);
        delete m_pMatrix;
        m_pMatrix = nullptr;
    }

    // A started service; earlier ones stay until the test ends.
    UExamModeService& Start()
    {
        // The vector holds pointers, so when it grows it moves the pointers and not the services.
        // A reference returned by an earlier call stays valid after a later Start(), which several
        // tests depend on.
        m_Services.push_back(std::make_unique<UExamModeService>(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE));
        // The manager gives every service its database version.
        UPresetVersion version("ExamMode");
        // The version is handed over before Initialize(), which does the loading.
        version.Set(3);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. A failed load is therefore reported, but the test goes on
        // with the service.
        EXPECT_TRUE(m_Services.back()->InitVersion(version));
        EXPECT_TRUE(m_Services.back()->Initialize());
        return *m_Services.back();
    }
    std::string Db() const { return m_Folder.Path() + "/preset/ExamMode.db"; }
    // The answer is plain text: columns are joined by a bar and each row ends with a newline, so
    // one row of two columns reads "1|1\n" and no rows read "". Several statements in one string
    // are run one after another.
    std::string Query(const std::string& sql) { return Sql(Db(), sql); }
    static std::vector<UGUID> InUse(UExamModeService& service)
    {
        // Lists exam modes in use. Masked ones are missing here even though their rows are still
        // stored, so this size and a row count can differ on purpose.
        std::vector<UGUID> modes;
        service.GetAllExamMode(modes);
        return modes;
    }
    // Has to be called before Start(), since masking is worked out during the load.
    void InstallFilter(HidingFilter* p_filter) { UPresetConfig::Instance()->SetFilter(p_filter); }

    TempFolder m_Folder;
    PresetHostCounts m_Counts;
    ExamHostInterface* m_pHost = nullptr;
    FakeReleaseMatrix* m_pMatrix = nullptr;
    UExamModeConfigInterface* m_pPreviousMatrix = nullptr;
    std::vector<std::unique_ptr<UExamModeService>> m_Services;
};

TEST_F(ExamModeServiceTest, FirstStartWritesTheConfigurationAndPicksTheFirstProbesFirstExamMode)
{
    UExamModeService& service = Start();
    EXPECT_EQ(Query("SELECT count(*) FROM ApplicationField;"), "3\n");
    // Type 0 marks the standard exam modes that come from the file; those a user makes are stored
    // with type 1.
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib WHERE ExamModeType=0;"), "4\n");
    EXPECT_EQ(Query("SELECT ProbeIndex, Position FROM ExamMode2ProbeXref WHERE ExamModeID='" + ServiceText(kCarotid) + "';"),
              "1|1\n");
    EXPECT_EQ(Query("SELECT count(*) FROM Probe;"), "2\n");

    std::vector<UGUID> added, removed;
    // The database was empty, so each exam mode of the file counts as gained, in file order, and
    // nothing can be lost.
    EXPECT_TRUE(service.GetExamModeInc(added, removed));
    EXPECT_EQ(added, (std::vector<UGUID>{kAbd, kCarotid, kImt, kGyn}));
    EXPECT_TRUE(removed.empty());

    UGUID cur;
    int n_probe = 0;
    service.GetCurExamMode(cur, n_probe);
    // The pair comes from probe 1, the lowest probe index, and from the exam mode at its position
    // 0.
    EXPECT_EQ(n_probe, 1);
    EXPECT_EQ(cur, kAbd);
    UProbeDef probe;
    ASSERT_TRUE(service.GetProbeByIndex(2, probe));
    // The default follows position 0 here too: IMT is at 0 on probe 2 and Gyn at 1.
    EXPECT_EQ(probe.GetDefaultExamMode(), kImt);
}

TEST_F(ExamModeServiceTest, ReconciliationKeepsUserExamModesAndListsGainsAndLosses)
{
    {
        // The block limits the scope of the reference, not the life of the service: the first
        // service stays in m_Services while the second one loads the same file.
        UExamModeService& first = Start();
        // Both user exam modes are custom, and they differ in what they hang on. "Mine" uses the
        // vascular field and the Carotid source, which stay, while "Gone" uses the Gyn field and
        // source, which the new files no longer contain.
        UExamModePersist user(CUSTOM);
        user.SetData(UGUID("44444444-4444-4444-4444-444444444444"), UAppFieldDef::s_GUID_VAS, "Mine", "Mine",
                     "CAROTID_EXAM");
        ASSERT_TRUE(first.AddExamMode(user));
        UExamModePersist orphan(CUSTOM);
        orphan.SetData(UGUID("55555555-5555-5555-5555-555555555555"), UAppFieldDef::s_GUID_GYN, "Gone", "Gone",
                       "GYN_EXAM");
        ASSERT_TRUE(first.AddExamMode(orphan));
    }
    // Gyn leaves both files, Kidney arrives.
    WriteCheckedXml(m_pHost->m_strAppFieldFile, "<AppField version=\"2\">"
                                                "<item application=\"ABD_APP_FIELD\" caption=\"Abdomen\"/>"
                                                "<item application=\"VAS_APP_FIELD\" caption=\"Vascular\"/></AppField>");
    // Three of the four entries are kept and Kidney is added. The release matrix already lists
    // Kidney, so it arrives as an exam mode in use.
    WriteCheckedXml(m_pHost->m_strExamModeFile,
                    ExamModes({kFourModes[0], kFourModes[1], kFourModes[2], Mode("KIDNEY_EXAM", "ABD_APP_FIELD", "Kid")}));
    UExamModeService& service = Start();

    // Five rows: the three kept standard ones, Kidney, and "Mine". Both the standard Gyn row and
    // the user's "Gone" row have left the table.
    EXPECT_EQ(Query("SELECT Caption FROM ExamModeCustomLib ORDER BY Caption;"), "Abd\nCar\nIMT\nKid\nMine\n");
    std::vector<UGUID> added, removed;
    service.GetExamModeInc(added, removed);
    EXPECT_EQ(added, (std::vector<UGUID>{kKidney}));
    // The list of losses is empty although two rows were deleted. In this case the application
    // field disappeared as well; the next test drops just the exam mode, keeps its field, and
    // expects the loss to be listed.
    EXPECT_EQ(removed, (std::vector<UGUID>{}));
    EXPECT_NE(service.GetExamModeByGUID(UGUID("44444444-4444-4444-4444-444444444444")), nullptr);
}

TEST_F(ExamModeServiceTest, StandardExamModeTheFileDroppedIsDeletedAndListed)
{
    // Fills the database from the full file, so that the second load has a stored row which the
    // shortened file no longer backs.
    Start();
    WriteCheckedXml(m_pHost->m_strExamModeFile, ExamModes({kFourModes[0], kFourModes[1], kFourModes[2]}));
    UExamModeService& service = Start();
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(kGyn) + "';"), "0\n");
    std::vector<UGUID> added, removed;
    service.GetExamModeInc(added, removed);
    EXPECT_EQ(removed, (std::vector<UGUID>{kGyn}));
}

// A configuration file that cannot be read says nothing about what is gone:
// every stored row stays and no increment is computed.
TEST_F(ExamModeServiceTest, UnreadableConfigurationFilesKeepEveryStoredRow)
{
    struct Case
    {
        const char* name;
        bool b_app_field_file;
        const char* contents; // null: the path is empty; "-": no such file
    };
    // The broken inputs differ in kind. "<ExamMode" is an unclosed tag and cannot be parsed, while
    // "<Other/>" is well-formed XML that lacks the expected block. Both have to count as
    // unreadable, because treating the second as an empty list would delete the stored exam modes.
    const Case cases[] = {
        {"exam modes, empty path", false, nullptr},    {"exam modes, missing", false, "-"},
        {"exam modes, not XML", false, "<ExamMode"},   {"exam modes, no block", false, "<Other/>"},
        {"app fields, empty path", true, nullptr},     {"app fields, missing", true, "-"},
        {"app fields, empty file", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh environment, so the fixture is taken down and set up again by
        // hand. The calls stay paired: this one ends the SetUp of the framework or of the previous
        // case, and the framework's own TearDown ends the last one.
        TearDown();
        // The folder outlives the cases, so the database has to be removed for the counts to start
        // from nothing. In the first case no file exists yet; remove() then returns false and does
        // not throw.
        std::filesystem::remove(Db());
        SetUp();
        UExamModeService& user_service = Start();
        UExamModePersist user(CUSTOM);
        user.SetData(UGUID("44444444-4444-4444-4444-444444444444"), UAppFieldDef::s_GUID_VAS, "Mine", "Mine",
                     "CAROTID_EXAM");
        ASSERT_TRUE(user_service.AddExamMode(user));

        // A reference into the host, so that clearing or replacing the path changes what the next
        // service is told. With a copy, the service would still read the valid file.
        std::string& path = c.b_app_field_file ? m_pHost->m_strAppFieldFile : m_pHost->m_strExamModeFile;
        if (c.contents == nullptr)
            path.clear();
        else if (std::string(c.contents) == "-")
            path = m_Folder.File("absent.xml");
        else
        {
            // Overwrites the valid file in place and leaves the path alone. The temporary stream
            // closes at the end of the statement, so the contents are on disk before the next
            // Start().
            std::ofstream(path, std::ios::trunc) << c.contents;
        }
        UExamModeService& service = Start();
        EXPECT_EQ(Query("SELECT count(*) FROM ApplicationField;"), "3\n");
        // Four standard exam modes plus the user's "Mine". A load that took the unreadable file
        // for an empty one would leave fewer.
        EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib;"), "5\n");
        std::vector<UGUID> added, removed;
        // The false answer tells "no increment was computed" apart from "nothing changed", which
        // answers true with empty lists.
        EXPECT_FALSE(service.GetExamModeInc(added, removed));
        EXPECT_EQ(InUse(service).size(), 5u);
    }
}

// A row write that fails leaves memory as it was and answers false.
TEST_F(ExamModeServiceTest, FailedRowWritesLeaveMemoryAsItWas)
{
    UExamModeService& service = Start();
    // Builds a trigger that aborts the statement before it touches a row, so the write fails in
    // the database itself. The name is made of operation and table, for instance
    // refuse_INSERT_Probe, because trigger names must be unique within a database.
    auto refuse = [&](const char* table, const char* what) {
        Query(std::string("CREATE TRIGGER refuse_") + what + "_" + table + " BEFORE " + what + " ON " + table +
              " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    };
    // The triggers are created after Start(), since the first load has to insert its own rows.
    // From here on inserts and deletes on these four tables fail, while reads still work.
    refuse("ApplicationField", "INSERT");
    refuse("ExamModeCustomLib", "INSERT");
    refuse("Probe", "INSERT");
    refuse("ExamMode2ProbeXref", "INSERT");
    refuse("ApplicationField", "DELETE");
    refuse("ExamModeCustomLib", "DELETE");
    refuse("Probe", "DELETE");
    refuse("ExamMode2ProbeXref", "DELETE");

    // OB is not among the configured fields, so finding it afterwards could only mean that memory
    // was changed in spite of the failed write.
    UAppFieldDef field(UAppFieldDef::s_GUID_OB, "OB");
    EXPECT_FALSE(service.AddAppField(field));
    UAppFieldDef out;
    EXPECT_FALSE(service.GetAppFieldByGUID(UAppFieldDef::s_GUID_OB, out));

    UExamModePersist mode(CUSTOM);
    mode.SetData(UGUID("66666666-6666-6666-6666-666666666666"), UAppFieldDef::s_GUID_ABD, "New", "New", "ADULT_ABD_EXAM");
    EXPECT_FALSE(service.AddExamMode(mode));
    EXPECT_EQ(service.GetExamModeByGUID(mode.GetGUID()), nullptr);

    EXPECT_FALSE(service.AddProbe(UProbeDef(7, "P7")));
    UProbeDef probe;
    EXPECT_FALSE(service.GetProbeByIndex(7, probe));

    // Kidney has no place at this point, so the look-up below answers false unless the refused
    // place slipped into memory.
    EXPECT_FALSE(service.AddExamModeProbe(Place(kKidney, 2, 5)));
    std::vector<int> probes;
    EXPECT_FALSE(service.GetProbesByExamMode(kKidney, probes));

    EXPECT_FALSE(service.DeleteAppField(UAppFieldDef(UAppFieldDef::s_GUID_ABD, "Abdomen")));
    EXPECT_TRUE(service.GetAppFieldByGUID(UAppFieldDef::s_GUID_ABD, out));

    // An object that carries nothing but type and identifier is enough to name the exam mode to
    // delete.
    UExamModePersist abd(STANDARD);
    abd.SetGUID(kAbd);
    EXPECT_FALSE(service.DeleteExamMode(abd));
    EXPECT_NE(service.GetExamModeByGUID(kAbd), nullptr);
    // Deleting an exam mode also concerns its places, so they are checked as well: a refused
    // delete must not leave the exam mode without them.
    EXPECT_TRUE(service.GetProbesByExamMode(kAbd, probes));

    EXPECT_FALSE(service.DeleteProbe(UProbeDef(1, "C5")));
    EXPECT_TRUE(service.GetProbeByIndex(1, probe));

    EXPECT_FALSE(service.DeleteExamModeProbe(Place(kAbd, 1, 0)));
    int n_position = -1;
    EXPECT_TRUE(service.GetPositionByExamProbe(1, kAbd, n_position));

    // The tables are counted last to show that none of the refused calls changed a row either.
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib;"), "4\n");
    EXPECT_EQ(Query("SELECT count(*) FROM ApplicationField;"), "3\n");
}

TEST_F(ExamModeServiceTest, FilterAndReleaseMatrixMaskRatherThanDrop)
{
    HidingFilter* p_filter = new HidingFilter;
    // Carotid and IMT both belong to the vascular field, so hiding this one field masks two exam
    // modes.
    p_filter->m_setFields = {UAppFieldDef::s_GUID_VAS};
    InstallFilter(p_filter);
    // Gyn's source is not listed by the matrix.
    m_pMatrix->m_vecListed = {kAbd, kCarotid, kImt};
    // Has to exist before Start(), because the lines examined below are written during the load.
    ScopedCaptureLog log;
    UExamModeService& service = Start();

    EXPECT_EQ(InUse(service), (std::vector<UGUID>{kAbd}));
    std::vector<UGUID> masked;
    for (const UExamModeDef& mode : service.GetMaskedExamModes())
        masked.push_back(mode.GetGUID());
    // Two different reasons lead to the same list: Carotid and IMT are here through their field,
    // Gyn because the matrix does not list it.
    EXPECT_EQ(masked, (std::vector<UGUID>{kCarotid, kImt, kGyn}));
    ASSERT_EQ(service.GetMaskedAppFields().size(), 1u);
    // One place for each masked exam mode: Carotid on probe 1, IMT and Gyn on probe 2.
    EXPECT_EQ(service.GetMaskedExamModeProbes().size(), 3u);
    EXPECT_TRUE(service.IsExamModeBeMasked(kGyn));
    // Masked rows stay in the table.
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib;"), "4\n");

    // The filtering writes one line per stage, and this collects them in order. The text of these
    // lines is part of what is tested, so changing the log format breaks the test.
    std::vector<std::string> stages;
    for (const CapturedLine& line : log.LinesOf("zuvavir.preset"))
        if (line.text.find("FiltrateData") != std::string::npos)
            stages.push_back(line.text);
    ASSERT_EQ(stages.size(), 3u);
    // Four stored exam modes less the two in the hidden field leave Abd and Gyn, hence a count of
    // 2. Just Abd is in use in the end, so Gyn is still counted when these three lines are
    // written.
    EXPECT_NE(stages[0].find("000 -- m_vExamMode:2"), std::string::npos) << stages[0];
    EXPECT_NE(stages[1].find("111 -- m_vExamMode:2"), std::string::npos) << stages[1];
    EXPECT_NE(stages[2].find("222 -- m_vExamMode:2"), std::string::npos) << stages[2];
}

// N = 4; probe 1 has places at 0 and 2 in use and a masked one at 1.
TEST_F(ExamModeServiceTest, PositionsSkipMaskedPlacesUntilTheListWouldBeFull)
{
    m_pHost->m_nMaxPerProbe = 4;
    // The map is replaced before the load, so the stored places are 0, 1 and 2 on probe 1. The
    // filter then masks the exam mode at 1.
    m_pMatrix->m_vecMap = {Place(kAbd, 1, 0), Place(kCarotid, 1, 1), Place(kImt, 1, 2)};
    HidingFilter* p_filter = new HidingFilter;
    p_filter->m_setModes = {kCarotid};
    InstallFilter(p_filter);
    UExamModeService& service = Start();

    const UGUID other("77777777-7777-7777-7777-777777777777");
    // Positions 0 and 2 are taken and 1 belongs to a masked exam mode, so the search passes over
    // it and gives 3, the last position of a list of four.
    EXPECT_EQ(service.GetExamModeProbePosition(Place(other, 1, -1)), 3);
    // Takes position 3, so that no position is left which is neither in use nor masked.
    ASSERT_TRUE(service.SetExamModeProbeForMem(Place(other, 1, 3)));
    // With 0, 2 and 3 in use, the masked position 1 is the one that remains. It is handed out now,
    // where it was skipped before, instead of the request failing.
    EXPECT_EQ(service.GetExamModeProbePosition(Place(kGyn, 1, -1)), 1);
}

// A proposal is taken only inside the list and free; anything else is
// searched, so no place outside the list is ever handed out.
TEST_F(ExamModeServiceTest, ProposedPositionsOutsideTheListOrTakenAreSearched)
{
    m_pHost->m_nMaxPerProbe = 4;
    // Leaves 1 and 3 free on probe 1, so the lowest free position, 1, can be told apart from a
    // proposal that is accepted, 3.
    m_pMatrix->m_vecMap = {Place(kAbd, 1, 0), Place(kImt, 1, 2)};
    UExamModeService& service = Start();
    const struct
    {
        int proposed;
        // Proposals 0 and 2 are taken and 4 is the first index past a list of four, so all of them
        // fall back to 1. Of the values tried, 3 alone is both free and inside the list and is
        // kept.
        int expected;
    } cases[] = {{-1, 1}, {0, 1}, {2, 1}, {3, 3}, {4, 1}, {100, 1}, {-5, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.proposed);
        // Asking does not reserve anything. That is why the same position 1 can be given again for
        // case after case in one service.
        EXPECT_EQ(service.GetExamModeProbePosition(Place(kGyn, 1, c.proposed)), c.expected);
    }
    // A place added with a proposal outside the list lands inside it.
    ASSERT_TRUE(service.AddExamModeProbe(Place(kGyn, 1, 9)));
    EXPECT_EQ(Query("SELECT Position FROM ExamMode2ProbeXref WHERE ExamModeID='" + ServiceText(kGyn) + "';"), "1\n");
}

TEST_F(ExamModeServiceTest, UniqueAbbreviations)
{
    // A numeric ending is counted on from: with "Abd_1" and "Abd_2" taken, "Abd_1" becomes
    // "Abd_3". An ending that is not a number is dropped, so "Abd_x" becomes "Abd_1". A number
    // that is too big for 64 bits, or that would overflow when raised by one, as
    // 9223372036854775807 would, is treated as part of the name and "_1" is appended. The strings
    // of 200 and 300 letters check that long names are not cut.
    const struct
    {
        std::vector<std::string> taken;
        std::string input;
        std::string expected;
    } cases[] = {
        {{"Abd"}, "Abd", "Abd_1"},
        {{"Abd", "Abd_1"}, "Abd", "Abd_2"},
        {{"Abd_1", "Abd_2"}, "Abd_1", "Abd_3"},
        {{"Abd_x"}, "Abd_x", "Abd_1"},
        {{"Abd"}, "Free", "Free"},
        {{"A_99999999999999999999"}, "A_99999999999999999999", "A_99999999999999999999_1"},
        {{"A_9223372036854775807"}, "A_9223372036854775807", "A_9223372036854775807_1"},
        {{std::string(300, 'L')}, std::string(300, 'L'), std::string(300, 'L') + "_1"},
        {{std::string(200, 'H') + "_7"}, std::string(200, 'H') + "_7", std::string(200, 'H') + "_8"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        // A service that was never initialized has an empty model, so the names taken are exactly
        // those set below and no database is involved.
        UExamModeService service(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
        for (const std::string& abbr : c.taken)
        {
            UExamModePersist mode(CUSTOM);
            mode.SetCaptionAbbr(abbr);
            // Puts the exam mode straight into memory. Going through AddExamMode would involve a
            // table row as well.
            service.SetExamModeForMem(mode);
        }
        UExamModePersist input(CUSTOM);
        input.SetCaption("Caption");
        input.SetCaptionAbbr(c.input);
        const UExamModePersist result = service.GetUniqueExamMode(input);
        EXPECT_EQ(result.GetCaptionAbbr(), c.expected);
        // When the abbreviation had to change, the full caption is replaced by the same new text,
        // so "Caption" is lost. An input that was already unique makes no such claim here.
        if (c.expected != c.input)
        {
            EXPECT_EQ(result.GetCaption(), c.expected);
        }
    }
}

TEST_F(ExamModeServiceTest, SameAbbreviationInTheFileGetsASuffixAndIsStored)
{
    // Two different exam modes of the file share the abbreviation "Abd". The file is rewritten
    // before the first start, so the clash arises while the configuration is being stored and not
    // in a later edit.
    WriteCheckedXml(m_pHost->m_strExamModeFile,
                    ExamModes({kFourModes[0], Mode("KIDNEY_EXAM", "ABD_APP_FIELD", "Abd")}));
    Start();
    // The first entry keeps its name and the second gets the suffix. Looking in the table shows
    // that the changed name is what was stored, not just a value held in memory.
    EXPECT_EQ(Query("SELECT CaptionAbbr FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(kKidney) + "';"), "Abd_1\n");
}

// The release matrix lists Gyn for probe 2, but no exam mode of that kind is
// stored: the operation log names the one it could not find.
TEST_F(ExamModeServiceTest, DefaultRuleLogsTheMissingExamModesIdentifier)
{
    WriteCheckedXml(m_pHost->m_strExamModeFile, ExamModes({kFourModes[0]}));
    // Gyn is the single place the matrix offers for probe 2, and the file does not define it. The
    // default rule therefore has no candidate of its own for that probe.
    m_pMatrix->m_vecMap = {Place(kAbd, 1, 0), Place(kGyn, 2, 0)};
    ScopedCaptureLog log;
    UExamModeService& service = Start();

    bool b_found = false;
    for (const CapturedLine& line : log.LinesOf("zuvavir.operation"))
        b_found = b_found || line.text.find(ServiceText(kGyn)) != std::string::npos;
    EXPECT_TRUE(b_found);
    // The first exam mode in use stands in, with a place in memory only.
    UProbeDef probe;
    ASSERT_TRUE(service.GetProbeByIndex(2, probe));
    EXPECT_EQ(probe.GetDefaultExamMode(), kAbd);
    std::vector<int> probes;
    service.GetProbesByExamMode(kAbd, probes);
    EXPECT_EQ(probes, (std::vector<int>{1, 2}));
    EXPECT_EQ(Query("SELECT count(*) FROM ExamMode2ProbeXref WHERE ProbeIndex=2;"), "0\n");
}

TEST_F(ExamModeServiceTest, ASecondLoadOverUnchangedDataWritesNothing)
{
    Start();
    // SQLite keeps its file change counter in bytes 24 to 27 of the header, so the 28 bytes taken
    // here end with it. Comparing rows alone would miss a load that rewrites the same values.
    const auto header = [&] {
        const std::vector<unsigned char> bytes = ReadBytes(Db());
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + 28);
    };
    const std::vector<unsigned char> before = header();
    // A plain read, which does not move the counter, so it can stand between the two header
    // readings.
    const std::string rows_before = Query("SELECT * FROM ExamModeCustomLib; SELECT * FROM ExamMode2ProbeXref;");
    Start();
    EXPECT_EQ(header(), before) << "the file change counter moved";
    EXPECT_EQ(Query("SELECT * FROM ExamModeCustomLib; SELECT * FROM ExamMode2ProbeXref;"), rows_before);
}

TEST_F(ExamModeServiceTest, RowsRemovedBetweenLoadsAreWrittenAgainAndOnlyThey)
{
    Start();
    // The rows are sorted by key because a row that is deleted and written again may land at a
    // different spot in the table. Without the sorting, equal contents could compare as different.
    const std::string all = "SELECT * FROM ApplicationField ORDER BY 1; SELECT * FROM ExamModeCustomLib ORDER BY 1; "
                            "SELECT * FROM ExamMode2ProbeXref ORDER BY 1, 2; SELECT * FROM Probe ORDER BY 1;";
    const std::string rows_before = Query(all);
    // A row of each table the load checks key by key goes behind the
    // service's back (places are not among them: the stored list is the
    // user's); the next load finds every other row and writes just these
    // again.
    Query("DELETE FROM ApplicationField WHERE rowid = (SELECT max(rowid) FROM ApplicationField);"
          "DELETE FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(kCarotid) + "';"
          "DELETE FROM Probe WHERE ProbeIndex=2;");
    // Makes sure the deletions took effect. If they had failed, the final comparison would pass
    // without testing anything.
    ASSERT_NE(Query(all), rows_before);
    Start();
    EXPECT_EQ(Query(all), rows_before);
}

TEST_F(ExamModeServiceTest, OddDatabasesLoadWithoutHarm)
{
    Start();
    // A place with no exam mode identifier. The load has to get past it and still bring in the
    // four exam modes.
    Query("INSERT INTO ExamMode2ProbeXref (ExamModeID, ProbeIndex, Position) VALUES (NULL, 1, 3);");
    UExamModeService& service = Start();
    EXPECT_EQ(InUse(service).size(), 4u);

    // Without the place table no place can be written, so none is kept;
    // the defaults then come from the release matrix.
    Query("DROP TABLE ExamMode2ProbeXref;");
    // Start() itself expects Initialize() to answer true, so the missing table must not make the
    // load fail as a whole.
    UExamModeService& without = Start();
    std::vector<UExamMode2Probe> places;
    without.GetAllProbeMap(places);
    EXPECT_TRUE(places.empty());
    EXPECT_EQ(InUse(without).size(), 4u);
    UProbeDef probe;
    ASSERT_TRUE(without.GetProbeByIndex(2, probe));
    // IMT stands at position 0 of probe 2 in the matrix, so the default is the same as with stored
    // places.
    EXPECT_EQ(probe.GetDefaultExamMode(), kImt);
}

TEST_F(ExamModeServiceTest, EmptyModelAssertsOnceAndStaysUsable)
{
    // With nothing listed by the matrix, each stored exam mode is masked and the model in use is
    // empty.
    m_pMatrix->m_vecListed.clear();
    ScopedAssertRecorder asserts;
    UExamModeService& service = Start();
    EXPECT_TRUE(InUse(service).empty());
    EXPECT_EQ(service.GetCurExamMode(), nullptr);
    const auto& reported = asserts.Reported();
    // The assertion is recognized by the text of its condition, so renaming the variable or
    // rewriting the condition in the service breaks this line. The exact count of one also catches
    // a repeated report.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "m_nCheckNum < 2"), 1);
    std::set<UGUID> masked;
    for (const UExamModeDef& mode : service.GetMaskedExamModes())
        masked.insert(mode.GetGUID());
    // Masking does not lose anything: the four exam modes are still known to the service, and
    // their rows are still in the table below.
    EXPECT_EQ(masked, (std::set<UGUID>{kAbd, kCarotid, kImt, kGyn}));
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib;"), "4\n");
}

TEST_F(ExamModeServiceTest, CurrentPairBeforeAnyLoadIsNull)
{
    UExamModeService service(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
    // The outputs start with values other than the expected ones, so the checks prove that the
    // call writes a null identifier and -1. It answers true even though there is no current pair.
    UGUID cur("77777777-7777-7777-7777-777777777777");
    int n_probe = 5;
    EXPECT_TRUE(service.GetCurExamMode(cur, n_probe));
    EXPECT_TRUE(cur.IsNull());
    EXPECT_EQ(n_probe, -1);
}
} // namespace

namespace
{
// Every query of a provider without a service, or without a current exam
// mode, answers "nothing" and leaves its outputs as they were.
TEST_F(ExamModeServiceTest, ProviderWithoutServiceAnswersNothingAndTouchesNoOutput)
{
    ScopedAssertRecorder asserts;
    // A manager built around a null service gives the provider nothing to work with. It has to be
    // in place before the provider is constructed.
    ExamModeTestManager refusing(nullptr);
    UExamModeProvider provider;
    EXPECT_FALSE(provider.HasService());
    // Counted before any query runs, so this one assertion comes from constructing the provider or
    // from HasService().
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "m_pExamModeService != nullptr"), 1);

    // An identifier that no exam mode of the fixture has. Any output that no longer equals it, or
    // no longer holds 42 or "kept", has been written to.
    const UGUID marker("88888888-8888-8888-8888-888888888888");
    UGUID id = marker;
    std::vector<UGUID> ids{marker};
    std::vector<int> ints{42};
    std::vector<UExamModeDef> modes(1);
    std::vector<UProbeDef> probes{UProbeDef(42, "kept")};
    std::vector<UImageParameterDef> ips(1);
    std::vector<UExamModeWithPosition> places{UExamModeWithPosition(marker, 3)};
    UExamModeDef mode;
    mode.SetCaption("kept");
    UProbeDef probe(42, "kept");
    UAppFieldDef field(marker, "kept");
    UImageParameterDef ip;
    int n = 42;
    ImageParameterType type = IP_BASIC;
    // Each entry turns its query into a yes or no, where false stands for "nothing": a null
    // pointer, a count of 0 or an empty string. Calls that return no value answer a fixed false,
    // so for them the check lies in the outputs alone. The lambdas capture by reference and share
    // one set of outputs.
    const std::pair<const char*, std::function<bool()>> queries[] = {
        {"GetAllAppField", [&] { return provider.GetAllAppField(ids); }},
        {"GetAppFieldByGUID", [&] { return provider.GetAppFieldByGUID(kAbd, field); }},
        {"GetAppFieldByName", [&] { return provider.GetAppFieldByName("Abdomen", field); }},
        {"GetAppFieldByExamModeID", [&] { return provider.GetAppFieldByExamModeID(kAbd, field); }},
        {"IsValidAppFiled", [&] { return provider.IsValidAppFiled(UAppFieldDef::s_GUID_ABD); }},
        {"GetAllExamMode", [&] { return provider.GetAllExamMode(modes); }},
        {"GetExamModeByGUID", [&] { return provider.GetExamModeByGUID(kAbd, mode); }},
        {"GetExamModeByGUIDEx", [&] { return provider.GetExamModeByGUIDEx(kAbd, id); }},
        {"GetExamModeByName", [&] { return provider.GetExamModeByName("Abd", id); }},
        {"GetExamModeByNameAbbr", [&] { return provider.GetExamModeByNameAbbr("Abd", id); }},
        {"GetExamModebySrcName", [&] { return provider.GetExamModebySrcName("ADULT_ABD_EXAM") != nullptr; }},
        {"GetExamModesByAppField", [&] { return provider.GetExamModesByAppField(field, modes); }},
        {"GetStandardExamMode", [&] { return provider.GetStandardExamMode(ids); }},
        {"GetIMTExamMode", [&] { return provider.GetIMTExamMode(mode); }},
        {"IsExamModeExist", [&] { return provider.IsExamModeExist(kAbd); }},
        {"GetAllProbe", [&] { return provider.GetAllProbe(ints); }},
        {"GetProbeByIndex", [&] { return provider.GetProbeByIndex(1, probe); }},
        {"GetAllProbesByExamMode", [&] { return provider.GetAllProbesByExamMode(mode, ints); }},
        {"GetProbesByExamMode", [&] { return provider.GetProbesByExamMode(mode, probes); }},
        {"GetAllExamModesByProbe", [&] { return provider.GetAllExamModesByProbe(probe, modes); }},
        {"GetExamModesByProbe", [&] { return provider.GetExamModesByProbe(probe, ids); }},
        {"GetExamModesWithPositionByProbe", [&] { return provider.GetExamModesWithPositionByProbe(1, places); }},
        {"GetPositionByExam2Probe", [&] { return provider.GetPositionByExam2Probe(1, kAbd, n); }},
        {"IsExamModeMatchProbe", [&] { return provider.IsExamModeMatchProbe(kAbd, 1); }},
        {"IsExamModeValid", [&] { return provider.IsExamModeValid(1, kAbd); }},
        {"GetCurExamModeAndProbe", [&] { return provider.GetCurExamModeAndProbe(id, n); }},
        {"GetCurExamModeAndProbe defs", [&] { return provider.GetCurExamModeAndProbe(mode, probe); }},
        {"GetCurProbe", [&] { return provider.GetCurProbe() != 0; }},
        {"GetAllIPList", [&] { return provider.GetAllIPList(ips); }},
        {"GetSysIPListByProbe2Exam", [&] { return provider.GetSysIPListByProbe2Exam(1, kAbd, ips); }},
        {"GetBasicIP", [&] { return provider.GetBasicIP(1, kAbd, ip); }},
        {"GetCurIP", [&] { return provider.GetCurIP(ip); }},
        {"GetIPCnt", [&] { return provider.GetIPCnt(1, kAbd) != 0; }},
        {"GetIPType", [&] { return provider.GetIPType(1, kAbd, "IP0", type); }},
        {"IsSysIP", [&] { return provider.IsSysIP(1, kAbd, "IP0"); }},
        {"GetIPByCaptionSuffix", [&] { return !provider.GetIPByCaptionSuffix("x").empty(); }},
        {"GetCurExamMode", [&] { provider.GetCurExamMode(mode); provider.GetCurExamMode(id); return false; }},
        {"GetCurAppField", [&] { provider.GetCurAppField(field); provider.GetCurAppField(id); return false; }},
        {"GetCurSourceExamMode", [&] { provider.GetCurSourceExamMode(id); return false; }},
        {"ReloadExamModeMap", [&] { provider.ReloadExamModeMap("Product"); return false; }},
    };
    // The outputs are compared after each query and not once at the end, so the trace names the
    // call that changed one. They are not reset, so a single change also makes the following
    // entries fail.
    for (const auto& [name, query] : queries)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(query());
        EXPECT_EQ(id, marker);
        EXPECT_EQ(ids, std::vector<UGUID>{marker});
        EXPECT_EQ(ints, std::vector<int>{42});
        EXPECT_EQ(modes.size(), 1u);
        EXPECT_EQ(probes.size(), 1u);
        EXPECT_EQ(places.size(), 1u);
        EXPECT_EQ(mode.GetCaption(false), "kept");
        EXPECT_EQ(probe.GetCaption(), "kept");
        EXPECT_EQ(field.GetCaptionID(), "kept");
        EXPECT_EQ(n, 42);
        EXPECT_EQ(type, IP_BASIC);
    }
}

TEST_F(ExamModeServiceTest, ProviderWithoutCurrentExamModeLeavesOutputsAlone)
{
    // Masks everything, which gives a working service without a current exam mode. This is a
    // different path from the previous test, where there was no service at all.
    m_pMatrix->m_vecListed.clear();
    UExamModeService& service = Start();
    ExamModeTestManager manager(&service);
    UExamModeProvider provider;
    ASSERT_TRUE(provider.HasService());
    const UGUID marker("88888888-8888-8888-8888-888888888888");
    UGUID id = marker;
    UExamModeDef mode;
    mode.SetCaption("kept");
    UAppFieldDef field(marker, "kept");
    UImageParameterDef ip;
    provider.GetCurExamMode(mode);
    provider.GetCurExamMode(id);
    provider.GetCurAppField(field);
    provider.GetCurAppField(id);
    provider.GetCurSourceExamMode(id);
    EXPECT_EQ(id, marker);
    EXPECT_EQ(mode.GetCaption(false), "kept");
    EXPECT_EQ(field.GetCaptionID(), "kept");
    EXPECT_FALSE(provider.GetCurIP(ip));
    // The provider reports a missing current probe as 0, whereas the service itself gives -1 for a
    // pair that was never set.
    EXPECT_EQ(provider.GetCurProbe(), 0);
    EXPECT_EQ(provider.GetIPByCaptionSuffix("x"), "");
}

TEST_F(ExamModeServiceTest, ProviderAnswersThroughTheService)
{
    UExamModeService& service = Start();
    ExamModeTestManager manager(&service);
    UExamModeProvider provider;
    // Shows that the provider asks the manager for the service by its identifier and does not
    // reach it some other way.
    EXPECT_EQ(manager.m_nAskedId, EXAM_MODE_SERVICE_ID);

    // Starts as a valid identifier so that the clearing can be seen. With a service present a
    // failed look-up by name resets the output; without a service it is left alone.
    UGUID id = kAbd;
    EXPECT_FALSE(provider.GetExamModeByName("No such", id));
    EXPECT_TRUE(id.IsNull()) << "a failed name look-up clears the identifier";
    // Starts with two entries that are not results, to show that the answer replaces the contents
    // and does not append to them. OB is no configured field, yet the query succeeds with an empty
    // list.
    std::vector<UExamModeDef> modes(2);
    EXPECT_TRUE(provider.GetExamModesByAppField(UAppFieldDef(UAppFieldDef::s_GUID_OB, "OB"), modes));
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(provider.GetExamModesByAppField(UAppFieldDef(UAppFieldDef::s_GUID_VAS, "Vascular"), modes));
    EXPECT_EQ(modes.size(), 2u);

    std::vector<UExamModeWithPosition> places;
    // A negative probe index is refused outright, unlike a field without exam modes, which counts
    // as a successful empty answer.
    EXPECT_FALSE(provider.GetExamModesWithPositionByProbe(UProbeDef(-1, ""), places));
    EXPECT_TRUE(provider.GetExamModesWithPositionByProbe(UProbeDef(1, "C5"), places));
    EXPECT_EQ(places.size(), 2u);

    UExamModeDef cur;
    UProbeDef probe;
    ASSERT_TRUE(provider.GetCurExamModeAndProbe(cur, probe));
    EXPECT_EQ(cur.GetGUID(), kAbd);
    EXPECT_EQ(provider.GetCurProbe(), 1);
    // The identifier is built from the current pair as probe, exam mode and suffix joined by
    // hyphens, here starting with "1-" for probe 1.
    EXPECT_EQ(provider.GetIPByCaptionSuffix("Gen"), "1-" + ServiceText(kAbd) + "-Gen");
    UAppFieldDef field;
    EXPECT_TRUE(provider.GetAppFieldByExamModeID(kImt, field));
    EXPECT_EQ(field.GetGUID(), UAppFieldDef::s_GUID_VAS);
}
} // namespace

namespace
{
// Sends one preset message to the service the way the manager does.
template <typename Record>
long long Send(int n_message, Record& record)
{
    // The record's address travels as an integer parameter. The message is synchronous, so the
    // record can live on the caller's stack, and the service can write its results into it before
    // the call returns. Passing a record type that does not belong to the message would go
    // unnoticed by the compiler.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(EXAM_MODE_SERVICE_ID, n_message, 0,
                                  static_cast<long long>(reinterpret_cast<std::intptr_t>(&record)));
}

UImageParameterPersist IP(const char* ipid, const char* caption, int n_probe, const UGUID& mode,
                          ImageParameterType type)
{
    // Parent and source exam mode are set to the same one. A test that needs them to differ writes
    // its rows with SQL instead.
    UImageParameterPersist ip(IP_STATUS_NORMAL, type);
    ip.SetData(ipid, caption, n_probe, mode, mode);
    return ip;
}

TEST_F(ExamModeServiceTest, NewExamModeMessageWritesTheModeItsPlaceAndCopiedImageParameters)
{
    UExamModeService& service = Start();
    ASSERT_TRUE(service.AddIP(IP("IPA", "Basic", 1, kAbd, IP_BASIC)));
    ASSERT_TRUE(service.AddIP(IP("IPB", "Other", 1, kAbd, IP_SYSTEM)));

    UExamModeNewMsg msg;
    msg.m_strCaption = "Liver";
    msg.m_nProbe = 1;
    // The template named here is Carotid, but the stored source below is ADULT_ABD_EXAM and the
    // copied image parameters are those of Abd, the current exam mode after the load.
    msg.m_TemplateExamMode = kCarotid;
    EXPECT_EQ(Send(EXAM_MODE_MSG_NEW, msg), 1);
    EXPECT_TRUE(msg.IsHandled());
    ASSERT_FALSE(msg.m_NewExamMode.IsNull());
    const std::string id = ServiceText(msg.m_NewExamMode);
    EXPECT_EQ(Query("SELECT ExamModeType, Caption, CaptionAbbr, SourceExamMode FROM ExamModeCustomLib "
                    "WHERE ExamModeID='" + id + "';"),
              "1|Liver|Liver|ADULT_ABD_EXAM\n");
    // Probe 1 already has Abd at 0 and Carotid at 1, so the new exam mode gets the next position.
    EXPECT_EQ(Query("SELECT Position FROM ExamMode2ProbeXref WHERE ExamModeID='" + id + "';"), "2\n");
    // The second column is a comparison, so 1 means that the copy names the new exam mode as its
    // source too and no longer points back to Abd.
    EXPECT_EQ(Query("SELECT IPID, SourceExamModeID='" + id + "' FROM ImageParameterLib WHERE ParentExamModeID='" +
                    id + "' ORDER BY IPID;"),
              "IPA|1\nIPB|1\n");
    // The places were rewritten sorted by probe and position.
    EXPECT_EQ(Query("SELECT ProbeIndex, Position FROM ExamMode2ProbeXref ORDER BY rowid;"), "1|0\n1|1\n1|2\n2|0\n2|1\n");

    UExamModeNewMsg again = msg;
    // Clears the identifier filled in by the first call. Repeating the same caption must then
    // fail, since "Liver" is now taken as an abbreviation.
    again.m_NewExamMode = UGUID(0);
    EXPECT_EQ(Send(EXAM_MODE_MSG_NEW, again), 0) << "the caption is an abbreviation already";
    EXPECT_FALSE(again.IsHandled());
}

TEST_F(ExamModeServiceTest, NewExamModeRefusesTheAbbreviationOfAMaskedExamMode)
{
    // Gyn is stored but masked, so a user would not see its name in the lists. It still blocks the
    // abbreviation, which keeps names unique if Gyn is unmasked later.
    m_pMatrix->m_vecListed = {kAbd, kCarotid, kImt};
    UExamModeService& service = Start();
    ASSERT_TRUE(service.IsExamModeBeMasked(kGyn));
    UGUID made(0);
    EXPECT_FALSE(service.NewExamMode("Gyn", kAbd, 1, made));
    // A refused call leaves the output identifier null, so no identifier without a row behind it
    // gets out.
    EXPECT_TRUE(made.IsNull());
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib;"), "4\n");
}

TEST_F(ExamModeServiceTest, RenameChangesBothCaptionsButIsNeverMarkedHandled)
{
    UExamModeService& service = Start();
    UPresetRenameExamModeMsg msg;
    msg.m_ExamMode = kAbd;
    // The apostrophe checks that the caption is quoted properly on its way into the SQL statement.
    msg.m_strCaption = "It's new";
    // The answer is 0 although the row and the memory do change, as shown below. A sender cannot
    // tell from this result whether the rename worked.
    EXPECT_EQ(Send(EXAM_MODE_MSG_RENAME, msg), 0);
    EXPECT_FALSE(msg.IsHandled());
    EXPECT_EQ(Query("SELECT Caption, CaptionAbbr FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(kAbd) + "';"),
              "It's new|It's new\n");
    EXPECT_EQ(service.GetExamModeByGUID(kAbd)->GetCaptionAbbr(false), "It's new");
}

TEST_F(ExamModeServiceTest, SwitchingMakesTheBasicImageParameterCurrentInMemoryOnly)
{
    UExamModeService& service = Start();
    // The system image parameter is added first, so picking simply the first one of the pair would
    // give "IPS" and fail the check below.
    ASSERT_TRUE(service.AddIP(IP("IPS", "Sys", 2, kGyn, IP_SYSTEM)));
    ASSERT_TRUE(service.AddIP(IP("IPB", "Basic", 2, kGyn, IP_BASIC)));
    UPresetSwitchExamModeProbeMsg msg;
    msg.m_ExamMode = kGyn;
    msg.m_nProbe = 2;
    EXPECT_EQ(Send(EXAM_MODE_MSG_SWITCH_EXAM_MODE_PROBE, msg), 1);
    UImageParameterDef current;
    ASSERT_TRUE(service.GetCurIP(current));
    EXPECT_EQ(current.GetIPID(), "IPB");
    // A stored status other than 0 would mean that the choice of the current image parameter had
    // been written to the table.
    EXPECT_EQ(Query("SELECT count(*) FROM ImageParameterLib WHERE IPStatus<>0;"), "0\n");

    UPresetSwitchExamModeProbeMsg unknown;
    unknown.m_ExamMode = kGyn;
    // There is no probe 9. The switch is refused as a whole, and the earlier pair with probe 2
    // stays current.
    unknown.m_nProbe = 9;
    EXPECT_EQ(Send(EXAM_MODE_MSG_SWITCH_EXAM_MODE_PROBE, unknown), 0);
    UGUID cur;
    int n_probe = -1;
    service.GetCurExamMode(cur, n_probe);
    EXPECT_EQ(n_probe, 2);
}

TEST_F(ExamModeServiceTest, UpdatingTheListsMovesMaskedPlacesAndAddsGenericImageParameters)
{
    HidingFilter* p_filter = new HidingFilter;
    p_filter->m_setModes = {kCarotid}; // masked at probe 1, position 1
    InstallFilter(p_filter);
    UExamModeService& service = Start();

    UPresetUpdateExamModeProbeMsg msg;
    // Gyn is put on probe 1 at position 1, the position the masked Carotid holds. The sender does
    // not see Carotid in its lists, so it cannot avoid the clash itself.
    msg.m_vecPlaces = {Place(kAbd, 1, 0), Place(kGyn, 1, 1), Place(kImt, 2, 0)};
    EXPECT_EQ(Send(EXAM_MODE_MSG_UPDATE_EXAM_MODE_PROBE, msg), 1);
    // The masked place gives way and moves to 2, the next position after the two in use on that
    // probe. It is kept, so Carotid still has a place once it is no longer masked.
    EXPECT_EQ(Query("SELECT ProbeIndex, Position FROM ExamMode2ProbeXref WHERE ExamModeID='" + ServiceText(kCarotid) + "';"),
              "1|2\n");
    // Gyn had no image parameter on probe 1 before, so the new pair receives a generic one with
    // the identifier IP0.
    EXPECT_EQ(Query("SELECT IPCaption, IPType FROM ImageParameterLib WHERE IPID='IP0' AND ProbeIndex=1 AND "
                    "ParentExamModeID='" + ServiceText(kGyn) + "';"),
              "Generic_IP|0\n");
    std::vector<UExamMode2Probe> places;
    service.GetAllProbeMap(places);
    // Counts the places in use, which are the three that were sent. Carotid's moved place is
    // stored but not included.
    EXPECT_EQ(places.size(), 3u);
}

TEST_F(ExamModeServiceTest, DefaultExamModesRewriteTheProbeTable)
{
    UExamModeService& service = Start();
    UPresetUpdateDefaultExamModeMsg msg;
    // The identifier for probe 2 matches no exam mode. That entry is passed over and the old
    // default, IMT, stays, while the message as a whole still succeeds.
    msg.m_mapDefaults = {{1, kCarotid}, {2, UGUID("99999999-9999-9999-9999-999999999999")}};
    EXPECT_EQ(Send(EXAM_MODE_MSG_UPDATE_DEFAULT_EXAM_MODE, msg), 1);
    EXPECT_EQ(Query("SELECT ProbeIndex, DefaultExamMode FROM Probe ORDER BY ProbeIndex;"),
              "1|" + ServiceText(kCarotid) + "\n2|" + ServiceText(kImt) + "\n");
    UProbeDef probe;
    ASSERT_TRUE(service.GetProbeByIndex(1, probe));
    EXPECT_EQ(probe.GetDefaultExamMode(), kCarotid);
}

TEST_F(ExamModeServiceTest, NewIPRefusesARepeatedCaption)
{
    UExamModeService& service = Start();
    ScopedCaptureLog log;
    std::string first, second;
    EXPECT_TRUE(service.NewIP(first, "Mine", 1, kAbd));
    // rfind with start 0 can match at the beginning alone, so this checks a prefix. What follows
    // "IP-" is left open by the test.
    EXPECT_EQ(first.rfind("1-" + ServiceText(kAbd) + "-IP-", 0), 0u) << first;
    // Same caption, same probe and same exam mode as the first call. The refusal is also logged,
    // and no second row is written.
    EXPECT_FALSE(service.NewIP(second, "Mine", 1, kAbd));
    bool b_repeat = false;
    for (const CapturedLine& line : log.LinesOf("zuvavir.operation"))
        b_repeat = b_repeat || line.text.find("IP Caption Repeat.") != std::string::npos;
    EXPECT_TRUE(b_repeat);
    EXPECT_EQ(Query("SELECT count(*) FROM ImageParameterLib WHERE IPCaption='Mine';"), "1\n");
}

TEST_F(ExamModeServiceTest, DeleteIPNamingOneTwiceAnswersFalse)
{
    UExamModeService& service = Start();
    ASSERT_TRUE(service.AddIP(IP("IPX", "X", 1, kAbd, IP_CUSTOM)));
    UPresetIPTransferStruct key;
    key.nProbeIndex = 1;
    key.guidExamMode = kAbd;
    key.strIPID = "IPX";
    // The first key deletes the image parameter and the second finds nothing left, which turns the
    // whole answer to false. The deletion itself stands, as the empty table shows, so false does
    // not mean that nothing was done.
    EXPECT_FALSE(service.DeleteIP({key, key}));
    EXPECT_EQ(Query("SELECT count(*) FROM ImageParameterLib;"), "0\n");
    std::vector<UImageParameterDef> ips;
    // With no image parameters left, the query answers false, not true with an empty list.
    EXPECT_FALSE(service.GetIPs(ips));
}

// The stored image parameters as a reader holding one clone per row gives
// them, with the first of rows equal in their five keys kept.
std::vector<UImageParameterDef> ReadIPsRowByRow(const std::string& str_db)
{
    UDBSession session(str_db.c_str());
    UImageParameterPersist prototype(IP_STATUS_NORMAL, IP_CUSTOM);
    UPresetDataReader reader(&prototype);
    reader.Read(&session, nullptr);
    // The five values decide whether two rows are the same image parameter. Caption and status are
    // left out, so rows that differ just in those count as repeats.
    std::set<std::tuple<std::string, int, int, UGUID, UGUID>> set_seen;
    std::vector<UImageParameterDef> vec_out;
    for (; reader.HasData(); reader.Next())
    {
        // The cast relies on the prototype given to the reader, which makes each row an object of
        // that type. emplace() reports through its second member whether the key was new, so the
        // first of equal rows is kept.
        const auto& row = *static_cast<UImageParameterPersist*>(*reader);
        // The copy put into the result does not depend on the reader or the session, both of which
        // end with this function.
        if (set_seen.emplace(row.GetIPID(), row.GetIPType(), row.GetProbeindex(), row.GetParentExamMode(),
                             row.GetSourcePodExamMode())
                .second)
            vec_out.emplace_back(row);
    }
    session.Finalize();
    return vec_out;
}

TEST_F(ExamModeServiceTest, LoadedImageParametersEqualARowByRowReadOfOddRows)
{
    // Creates the tables. The rows below are then inserted with SQL, because they hold values that
    // the service's own methods would not produce.
    Start();
    const std::string a = std::string("'") + kModeA + "'";
    const std::string b = std::string("'") + kModeB + "'";
    // The rows cover NULL in each column, empty text, quotes and comment marks inside text,
    // integers at and beyond the 32-bit limits, a fraction as type, a probe index given as text,
    // identifiers in lower case or without hyphens, and text that is no identifier at all. "Same
    // keys" repeats the keys of "Plain", and "Again" those of the row before it.
    Query("INSERT INTO ImageParameterLib (IPID, IPType, IPCaption, IPStatus, ProbeIndex, ParentExamModeID, "
          "SourceExamModeID) VALUES "
          "('IP0', 1, 'Plain', 0, 1, " + a + ", " + a + "), "
          "('IP0', 1, 'Same keys', 1, 1, " + a + ", " + a + "), "
          "('IP0', 1, 'Other source', 0, 1, " + a + ", " + b + "), "
          "(NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
          "('', 2, '', 0, -1, " + a + ", " + b + "), "
          "('O''Brien \"q\"', 3, 'It''s; --', 1, 2147483647, " + b + ", " + a + "), "
          "('Big', 4, 'Big', 0, 9223372036854775807, lower(" + a + "), " + a + "), "
          "('Neg', -2147483648, 'x', -1, -2147483648, replace(" + b + ", '-', ''), " + a + "), "
          "('Bad', 0, 'Bad', 0, 1, 'not-a-guid', 'zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz'), "
          "('Real', 1.5, 'Gr\u00fc\u00dfe \u00e9', 0, '7', " + a + ", " + a + "), "
          "('Real', 1.5, 'Again', 0, '7', " + a + ", " + a + ");");
    ScopedAssertRecorder asserts;
    UExamModeService& service = Start();
    std::vector<UImageParameterDef> loaded;
    service.GetIPs(loaded);
    // Reads the same database a second way, so the expected values do not have to be spelled out
    // for each odd conversion. Both readers must agree on how they turn such values into fields.
    const std::vector<UImageParameterDef> expected = ReadIPsRowByRow(Db());
    // Eleven rows, two of them repeating an earlier row's keys.
    ASSERT_EQ(expected.size(), 9u);
    ASSERT_EQ(loaded.size(), expected.size());
    // Compares index by index, so the load has to keep the order of the rows as well as their
    // values.
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].GetIPID(), expected[i].GetIPID());
        EXPECT_EQ(loaded[i].GetIPCaption(false), expected[i].GetIPCaption(false));
        EXPECT_EQ(loaded[i].GetIPStatus(), expected[i].GetIPStatus());
        EXPECT_EQ(loaded[i].GetIPType(), expected[i].GetIPType());
        EXPECT_EQ(loaded[i].GetProbeindex(), expected[i].GetProbeindex());
        EXPECT_EQ(loaded[i].GetParentExamMode(), expected[i].GetParentExamMode());
        EXPECT_EQ(loaded[i].GetSourcePodExamMode(), expected[i].GetSourcePodExamMode());
    }
}

TEST_F(ExamModeServiceTest, ImportsAndIncrementsFromAPackage)
{
    UExamModeService& service = Start();
    ExamModeTestManager manager(&service);
    ASSERT_TRUE(service.AddIP(IP("IPA", "Basic", 1, kAbd, IP_BASIC)));
    UGUID made(0);
    ASSERT_TRUE(service.NewExamMode("Liver", kAbd, 1, made));
    const std::string package = m_Folder.Path() + "/package";
    std::filesystem::create_directories(package);
    // Copied while "Liver" still exists, so the package holds an exam mode that the local database
    // is about to lose.
    std::filesystem::copy_file(Db(), package + "/ExamMode.db");

    ASSERT_TRUE(service.DeleteExamMode(std::vector<UGUID>{made}));
    EXPECT_EQ(service.GetExamModeByGUID(made), nullptr);
    EXPECT_EQ(Query("SELECT count(*) FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(made) + "';"), "0\n");

    UPresetGetIncImportExamModeMsg msg;
    msg.m_strPackage = package;
    // This message just reports what the package would bring; the import itself is a separate call
    // further down.
    EXPECT_EQ(Send(EXAM_MODE_MSG_GET_INC_IMPORT, msg), 1);
    // "Liver" is in the package but no longer stored locally, so it is new. Abd alone is reported
    // as existing, while the full list counts the four standard exam modes and "Liver".
    EXPECT_EQ(msg.m_vecNew, std::vector<UGUID>{made});
    EXPECT_EQ(msg.m_vecExisting, std::vector<UGUID>{kAbd});
    EXPECT_EQ(msg.m_vecAll.size(), 5u);

    UPresetNotifier notifier(nullptr, 1);
    ASSERT_TRUE(service.ImportExamMode(package, notifier, {made}));
    EXPECT_NE(service.GetExamModeByGUID(made), nullptr);
    // A folder without a database makes the import answer false, even though the exam mode asked
    // for is present locally by now.
    EXPECT_FALSE(service.ImportExamMode(m_Folder.Path() + "/nowhere", notifier, {made}));
}
} // namespace

namespace
{
TEST_F(ExamModeServiceTest, StoredImageParametersLoadOnceEach)
{
    UExamModeService& first = Start();
    ASSERT_TRUE(first.AddIP(IP("IPA", "A", 1, kAbd, IP_BASIC)));
    ASSERT_TRUE(first.AddIP(IP("IPB", "B", 2, kImt, IP_SYSTEM)));
    // A repeated row of the same key is one image parameter.
    Query("INSERT INTO ImageParameterLib SELECT * FROM ImageParameterLib WHERE IPID='IPA';");
    // The second service has nothing in memory yet, so what it lists comes from the table,
    // including the repeated row.
    UExamModeService& service = Start();
    std::vector<UImageParameterDef> ips;
    ASSERT_TRUE(service.GetIPs(ips));
    ASSERT_EQ(ips.size(), 2u);
    EXPECT_EQ(ips[0].GetIPID(), "IPA");
    EXPECT_EQ(ips[1].GetIPType(), IP_SYSTEM);
}
} // namespace

namespace
{
// Imports from a package the test makes: the current database is copied into a
// package folder, then the local data is changed so that the import has
// something to bring back.
class ExamModeImportTest : public ExamModeServiceTest
{
protected:
    std::string MakePackage()
    {
        const std::string package = m_Folder.Path() + "/package";
        std::filesystem::create_directories(package);
        // Overwriting allows a package to be made again in the same test. The copy is a snapshot:
        // later changes to the local database do not reach it.
        std::filesystem::copy_file(Db(), package + "/ExamMode.db", std::filesystem::copy_options::overwrite_existing);
        return package;
    }
    static UPresetIPTransferStruct Key(int n_probe, const UGUID& mode, const char* ipid)
    {
        // Probe, exam mode and image parameter identifier together name one image parameter, since
        // the identifier alone can occur under several pairs.
        UPresetIPTransferStruct key;
        key.nProbeIndex = n_probe;
        key.guidExamMode = mode;
        key.strIPID = ipid;
        return key;
    }
    UPresetNotifier m_Notifier{nullptr, 1};
};

TEST_F(ExamModeImportTest, WholePackageImportBringsBackRowsAndReloadsMemory)
{
    UExamModeService& service = Start();
    ASSERT_TRUE(service.AddIP(IP("IPA", "Basic", 1, kAbd, IP_BASIC)));
    UGUID made(0);
    ASSERT_TRUE(service.NewExamMode("Liver", kAbd, 1, made));
    const std::string package = MakePackage();
    ASSERT_TRUE(service.DeleteExamMode(std::vector<UGUID>{made}));
    ASSERT_TRUE(service.DeleteIP({Key(1, kAbd, "IPA")}));
    // Confirms that both the original and the copy made for "Liver" are gone, so that whatever is
    // found after the import was brought by the package.
    ASSERT_EQ(Query("SELECT count(*) FROM ImageParameterLib;"), "0\n");

    // The failing import is tried while memory and package differ. If it reloaded or cleared
    // anything, the check that follows would show it.
    EXPECT_FALSE(service.Import(m_Folder.Path() + "/nowhere", m_Notifier));
    EXPECT_EQ(service.GetExamModeByGUID(made), nullptr) << "a failed import leaves memory alone";

    ASSERT_TRUE(service.Import(package, m_Notifier));
    EXPECT_EQ(Query("SELECT Caption FROM ExamModeCustomLib WHERE ExamModeID='" + ServiceText(made) + "';"), "Liver\n");
    EXPECT_EQ(Query("SELECT ProbeIndex, Position FROM ExamMode2ProbeXref WHERE ExamModeID='" + ServiceText(made) + "';"),
              "1|2\n");
    EXPECT_EQ(Query("SELECT IPID, IPCaption FROM ImageParameterLib WHERE ParentExamModeID='" + ServiceText(kAbd) + "';"),
              "IPA|Basic\n");
    // The same service object is asked, without another Start(), so the import has to refresh
    // memory as well as the tables.
    ASSERT_NE(service.GetExamModeByGUID(made), nullptr);
    EXPECT_EQ(service.GetExamModeByGUID(made)->GetCaptionAbbr(false), "Liver");
    UImageParameterDef ip;
    EXPECT_TRUE(service.GetImageParameterByIPID(1, kAbd, "IPA", ip));
}

TEST_F(ExamModeImportTest, ProbeImportBringsBackOnlyTheListedProbesRows)
{
    UExamModeService& service = Start();
    ASSERT_TRUE(service.AddIP(IP("IPA", "A", 1, kAbd, IP_BASIC)));
    ASSERT_TRUE(service.AddIP(IP("IPG", "G", 2, kGyn, IP_BASIC)));
    const std::string package = MakePackage();
    // Deleting a probe takes its places and its image parameters along. Both probes go, so rows of
    // probe 1 that show up later could only have come through the import.
    ASSERT_TRUE(service.DeleteProbe({1, 2}));
    ASSERT_EQ(Query("SELECT count(*) FROM ExamMode2ProbeXref;"), "0\n");

    ASSERT_TRUE(service.ImportProbe(package, m_Notifier, {2}));
    // Positions are restored as they were in the package, IMT at 0 and Gyn at 1, and not assigned
    // anew.
    EXPECT_EQ(Query("SELECT ProbeIndex, Position, ExamModeID FROM ExamMode2ProbeXref ORDER BY Position;"),
              "2|0|" + ServiceText(kImt) + "\n2|1|" + ServiceText(kGyn) + "\n");
    EXPECT_EQ(Query("SELECT IPID FROM ImageParameterLib ORDER BY IPID;"), "IPG\n");
    std::vector<UExamMode2Probe> places;
    service.GetAllProbeMap(places);
    ASSERT_EQ(places.size(), 2u);
    for (const UExamMode2Probe& place : places)
        EXPECT_EQ(place.GetProbeIndex(), 2);
    UImageParameterDef ip;
    EXPECT_TRUE(service.GetImageParameterByIPID(2, kGyn, "IPG", ip));
    // IPA is in the package too, but it belongs to probe 1, which was not in the list of probes to
    // import.
    EXPECT_FALSE(service.GetImageParameterByIPID(1, kAbd, "IPA", ip));
}

TEST_F(ExamModeImportTest, ImportedIPWithAClashingCaptionIsStoredWithSuffix)
{
    UExamModeService& service = Start();
    ASSERT_TRUE(service.AddIP(IP("IPB", "Basic", 1, kAbd, IP_CUSTOM)));
    ASSERT_TRUE(service.AddIP(IP("IPC", "Own", 1, kAbd, IP_CUSTOM)));
    // Has the same caption as IPB but on another exam mode. It shows that captions need to be
    // unique within one pair of probe and exam mode, not in the whole table.
    ASSERT_TRUE(service.AddIP(IP("IPD", "Basic", 1, kCarotid, IP_CUSTOM)));
    const std::string package = MakePackage();
    ASSERT_TRUE(service.DeleteIP({Key(1, kAbd, "IPB"), Key(1, kAbd, "IPC"), Key(1, kCarotid, "IPD")}));
    // Same caption, same probe and exam mode: clashes with IPB only.
    ASSERT_TRUE(service.AddIP(IP("IPA", "Basic", 1, kAbd, IP_BASIC)));

    // Three outcomes in one call: IPB clashes with the local IPA and is stored as "Basic_1", IPC
    // has a free caption, and IPD is alone under Carotid and keeps "Basic".
    ASSERT_TRUE(service.ImportIP(package, m_Notifier,
                                 {Key(1, kAbd, "IPB"), Key(1, kAbd, "IPC"), Key(1, kCarotid, "IPD")}));
    EXPECT_EQ(Query("SELECT IPID, IPCaption FROM ImageParameterLib ORDER BY IPID;"),
              "IPA|Basic\nIPB|Basic_1\nIPC|Own\nIPD|Basic\n");
    // Memory shows the caption read by the import until the next load.
    UImageParameterDef ip;
    ASSERT_TRUE(service.GetImageParameterByIPID(1, kAbd, "IPB", ip));
    EXPECT_EQ(ip.GetIPCaption(false), "Basic");
    // A new service reads the caption from the table, where the suffix is. The older service
    // remains usable and is called again below.
    UExamModeService& reloaded = Start();
    ASSERT_TRUE(reloaded.GetImageParameterByIPID(1, kAbd, "IPB", ip));
    EXPECT_EQ(ip.GetIPCaption(false), "Basic_1");

    // The caption check after a failed copy still finds the clash in memory;
    // its write must not make the failed import answer true.
    EXPECT_FALSE(service.ImportIP(m_Folder.Path() + "/nowhere", m_Notifier, {Key(1, kAbd, "IPB")}));
}
} // namespace
