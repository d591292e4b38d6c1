// The elastography export writer as a whole: which sets a template chooses,
// the database-only writer, copies, the patient information, writing the
// file in one step (also when the writer is killed midway) and starting a
// program from a command line.

#include "ElasExportFixture.h"
#include "KilledChild.h"
#include "RunProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace elas_export_test;

namespace
{
// Well-formed, but unlike anything the writer produces, so comparing the whole text tells whether
// a file was replaced.
constexpr const char* kElasWriterOldText = "<?xml version=\"1.0\"?><ElasData old=\"yes\"/>\n";

void WriteElasWriterFile(const std::string& str_path, const std::string& str_text, mode_t n_mode = 0644)
{
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the mode changes. The mode is set explicitly because the umask limits the one a new file
    // gets, and an existing file would keep its old one.
    std::ofstream(str_path, std::ios::binary) << str_text;
    ::chmod(str_path.c_str(), n_mode);
}
} // namespace

class ElasExportWriterTest : public ElasExportFixture
{
protected:
    void StoreOneOfEachSet()
    {
        // The LSM sample has index 0 and the TSM sample index 3, so the key of the first point
        // shows which of the two sets a writer picked.
        StoreLesionSample(kLSMBase, Json{{"index", 0}, {"depth_mm", 40.0}, {"diam_cm", 0.5}, {"rlb", 1.0},
                                         {"hqe", true}, {"calc", true}, {"e", {5, 6, 4, 1}}, {"cs", {1, 2, 0, 1}}});
        StoreLesionSample(kTSMBase, Json{{"index", 3}, {"depth_mm", 30.0}, {"diam_cm", 0.5}, {"rlb", 1.0},
                                         {"hqe", false}, {"calc", true}, {"e", {7, 8, 6, 1}}, {"cs", {1, 2, 0, 1}}});
        StoreLSTRow(Json{{"data_no", 1}, {"depth_mm", 40.0}, {"size_mm", {10, 20}}, {"e", 9.0}, {"cs", 1.5},
                         {"laa", 200.0}, {"calc", true}, {"valid", true}});
    }
};

// Everything is in the store each time, so what a writer holds depends only on the region and id
// of its template.
TEST_F(ElasExportWriterTest, TheTemplateChoosesLSMOrTSMAndTheLSTTable)
{
    StoreOneOfEachSet();
    struct Case
    {
        int32_t nRegion;
        const char* szId;
        const char* szSet; // "" for none
        size_t nLSTRows;
    };
    // Region 9 takes LSM and the LST table with the id ABD_T, but nothing with the EM_ ids listed.
    // In region 1 the id makes no difference here: EM_FAST gives TSM just as GEN_T does. Region 5
    // gets neither set.
    const Case cases[] = {{9, "ABD_T", "LSM", 1},   {1, "GEN_T", "TSM", 0},   {9, "EM_FAST", "", 0},
                          {9, "EM_ABD", "", 0},     {9, "EM_SF", "", 0},      {9, "EM_VAS", "", 0},
                          {9, "EM_OB", "", 0},      {5, "GYN_T", "", 0},      {1, "EM_FAST", "TSM", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nRegion) + " " + c.szId);
        auto p_template = MakeTemplate(c.nRegion, c.szId, -1);
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 0, nullptr);
        const UELesionData& set = Access::LSM(writer);
        EXPECT_EQ(set.m_strName, c.szSet);
        EXPECT_EQ(set.m_mapPoint.size(), std::string(c.szSet).empty() ? 0u : 1u);
        // The first point may only be read if there is one; begin() of an empty map must not be
        // dereferenced.
        if (!set.m_mapPoint.empty())
        {
            EXPECT_EQ(set.m_mapPoint.begin()->first, std::string(c.szSet) == "LSM" ? 0 : 3);
        }
        EXPECT_EQ(Access::LSTTable(writer).m_vResults.size(), c.nLSTRows);
        EXPECT_EQ(writer.HasData(), c.szSet[0] != '\0');
        const std::string str_text = Written(writer);
        // TSM data also goes into an LSMGroupData element. Only its DataName attribute says which
        // of the two it is.
        EXPECT_EQ(CountOf(str_text, "LSMGroupData"), c.szSet[0] != '\0' ? 1 : 0);
        EXPECT_EQ(CountOf(str_text, "VTEGroupData"), static_cast<int>(c.nLSTRows));
        if (c.szSet[0] != '\0')
        {
            EXPECT_EQ(AttributeOf(str_text, "LSMGroupData", "DataName"), c.szSet);
        }
    }
}

TEST_F(ElasExportWriterTest, DatabaseOnlyWriterGathersTheQuantificationSetsOfEveryMode)
{
    StoreOneOfEachSet();
    // An ordinary elastography value is stored as well, to show that a writer without a template
    // leaves it alone.
    ASSERT_TRUE(Store("EX.Elas.A.Mean", {{"Metric", 0}}, 0, 1.0f));
    const auto sample = [](int32_t n_mode, int32_t n_lesion) {
        return Json{{"mode", n_mode}, {"lesion", n_lesion}, {"data_no", 0}, {"depth_mm", 30.0}, {"size_mm", {9, 4}},
                    {"e", {1, 2, 0, 1}}, {"hqe", false}, {"calc", true}};
    };
    // Mode 20 is stored before 3 and read back after it, so the result follows the order of the
    // modes asked, not that of storing. Only mode 3 uses lesion 1, which gives its set the name
    // "STQ_Rpt Lesion1"; lesion 0 adds no suffix.
    for (int32_t n_mode : {20, 3, 11, 13})
        StoreQuantSample(ELAS_REPORT_STQ, sample(n_mode, n_mode == 3 ? 1 : 0));
    StoreQuantSample(ELAS_REPORT_STEQ, sample(1, 0));
    UMeasEExportXMLWriter writer(m_pQuery.get());
    // Modes in their order (3 before 20); 11 and 13 are not asked.
    ASSERT_EQ(Access::STQ(writer).size(), 2u);
    EXPECT_EQ(Access::STQ(writer)[0].m_strName, "STQ_Rpt Lesion1");
    EXPECT_EQ(Access::STQ(writer)[1].m_strName, "STQ_Rpt");
    EXPECT_EQ(Access::STEQ(writer).size(), 1u);
    EXPECT_TRUE(Access::LSM(writer).m_mapPoint.empty());
    EXPECT_TRUE(Access::LSTTable(writer).m_vResults.empty());
    EXPECT_TRUE(Access::Elas(writer).empty());
    EXPECT_TRUE(writer.HasData());
    // No template and no exam index: the host is asked for exam -1.
    ExportHost* p_host = InstallHost(Json{{"id", "P1"}});
    // The host was installed after the writer was built and is still asked, so the patient is read
    // when writing, not when gathering.
    const std::string str_text = Written(writer);
    EXPECT_EQ(p_host->m_nAskedIndex, -1);
    // Two STQ sets and one STEQ set, all under the same tag.
    EXPECT_EQ(CountOf(str_text, "STQData"), 3);
}

TEST_F(ElasExportWriterTest, AnyGatheredSetCountsButTheLSTStatisticsAlone)
{
    struct Case
    {
        const char* szLabel;
        std::function<void(UMeasEExportXMLWriter&)> fill;
        bool bHasData;
    };
    // Statistics without a row or a point do not count, neither for LST nor for LSM. In the "LSM
    // point" case the bare m_mapPoint[4] is enough to insert a default point.
    const Case cases[] = {
        {"nothing", [](UMeasEExportXMLWriter&) {}, false},
        {"LST statistics", [](UMeasEExportXMLWriter& w) { Access::LSTStatisSet(w).m_vRows.resize(3); }, false},
        {"elastography", [](UMeasEExportXMLWriter& w) { Access::ElasSet(w).resize(1); }, true},
        {"strain", [](UMeasEExportXMLWriter& w) { Access::StrainSet(w).resize(1); }, true},
        {"strain ratio", [](UMeasEExportXMLWriter& w) { Access::StrainRatioSet(w).resize(1); }, true},
        {"directional ratio", [](UMeasEExportXMLWriter& w) { Access::DirectRatioSet(w).resize(1); }, true},
        {"RAC", [](UMeasEExportXMLWriter& w) { Access::RACSet(w).resize(1); }, true},
        {"LSM point", [](UMeasEExportXMLWriter& w) { Access::LSMSet(w).m_mapPoint[4]; }, true},
        {"LSM statistics only", [](UMeasEExportXMLWriter& w) { Access::LSMSet(w).m_mapStatis[0]; }, false},
        {"STQ", [](UMeasEExportXMLWriter& w) { Access::STQSet(w).resize(1); }, true},
        {"STEQ", [](UMeasEExportXMLWriter& w) { Access::STEQSet(w).resize(1); }, true},
        {"LST row", [](UMeasEExportXMLWriter& w) { Access::LSTTableSet(w).m_vResults.resize(1); }, true},
    };
    for (const Case& c : cases)
    {
        UMeasEExportXMLWriter writer(m_pQuery.get());
        c.fill(writer);
        EXPECT_EQ(writer.HasData(), c.bHasData) << c.szLabel;
    }
    // A writer without data still writes the root and the patient.
    UMeasEExportXMLWriter empty(m_pQuery.get());
    const std::string str_text = Written(empty);
    // CountOf finds the root alone, since the root shares its name with the items of the metric
    // groups.
    EXPECT_EQ(CountOf(str_text, "ElasData"), 1);
    EXPECT_EQ(CountOf(str_text, "PatientInfo"), 1);
    // The group tags all contain "Group", so one search shows that none of them was written, not
    // even empty.
    EXPECT_EQ(str_text.find("Group"), std::string::npos);
}

TEST_F(ElasExportWriterTest, CopiesExportTheSameDocument)
{
    const Json exam = ReadExams().at("exams").at(0);
    InstallHost(exam.at("patient"));
    // Must come before the writers are built: they gather from the store in their constructor, and
    // later changes would not reach them.
    StoreExam(exam);
    auto p_template = MakeTemplate(exam.at("template"));
    UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 2, nullptr);
    const std::string str_text = Written(writer, "original.xml");
    // Makes sure that the comparisons below are about a document with real content; two empty
    // exports would be equal as well.
    ASSERT_GT(CountOf(str_text, "STQData"), 0);
    UMeasEExportXMLWriter copy(writer);
    EXPECT_EQ(Written(copy, "copy.xml"), str_text);
    UMeasEExportXMLWriter assigned(m_pQuery.get());
    // The target has already gathered the quantification sets from the same store. Assignment has
    // to replace them; adding to them would show up as extra STQData elements.
    assigned = writer;
    EXPECT_EQ(Written(assigned, "assigned.xml"), str_text);
    UMeasEExportXMLWriter& same = assigned;
    // Self-assignment through a second name for the same object. An operator that clears its
    // target before copying would lose the data here.
    assigned = same;
    EXPECT_EQ(Written(assigned, "self.xml"), str_text);
    // The copy keeps its data when the original goes.
    auto p_original = std::make_unique<UMeasEExportXMLWriter>(p_template.get(), m_pQuery.get(), 2, nullptr);
    UMeasEExportXMLWriter kept(*p_original);
    // Only the writer goes; the template and the query live on. The copy must therefore not point
    // into the sets of the writer it was made from.
    p_original.reset();
    EXPECT_EQ(Written(kept, "kept.xml"), str_text);
}

TEST_F(ElasExportWriterTest, PatientIdAndNameFromTheHostsRecord)
{
    struct Case
    {
        Json patient;
        const char* szId;
        const char* szName;
    };
    // The other id follows a slash whenever it is present, even after an empty id: "/O-2". In the
    // name, a comma stands only between the first two parts and a blank only before the third, and
    // a separator is dropped when there is nothing to separate: "A", "", "C" gives "A C".
    const Case cases[] = {
        {{{"id", "P-1"}, {"other", "O-2"}, {"names", {"A", "B", "C"}}}, "P-1/O-2", "A,B C"},
        {{{"id", "P-1"}, {"names", {"", "B", "C"}}}, "P-1", "B C"},
        {{{"id", "P-1"}, {"names", {"A", "", "C"}}}, "P-1", "A C"},
        {{{"id", "P-1"}, {"names", {"A", "B", ""}}}, "P-1", "A,B"},
        {{{"id", "P-1"}, {"names", {"", "", ""}}}, "P-1", ""},
        {{{"id", ""}, {"other", "O-2"}, {"names", {"", "", "C"}}}, "/O-2", "C"},
    };
    auto p_template = MakeTemplate(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.patient.dump());
        ExportHost* p_host = InstallHost(c.patient);
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 7, nullptr);
        const std::string str_text = Written(writer);
        EXPECT_EQ(AttributeOf(str_text, "PatientInfo", "ID"), c.szId);
        EXPECT_EQ(AttributeOf(str_text, "PatientInfo", "Name"), c.szName);
        EXPECT_EQ(p_host->m_nAskedIndex, 7);
        // Asked anew on every write.
        Written(writer);
        // Two writes, two questions: the constructor asks nothing and no answer is kept from one
        // write to the next.
        EXPECT_EQ(p_host->m_nAsked, 2);
    }
    // Texts beyond ASCII (taken in the process code page) and markup
    // characters give a well-formed file; a control character, which XML
    // cannot hold, leaves no torn file behind: the write is refused or the
    // file is well-formed.
    InstallHost(Json{{"id", "P-\xC3\xB6"}, {"names", {"Zo\xC3\xAB", "<&\"'>", ""}}});
    {
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 7, nullptr);
        const std::string str_text = Written(writer, "utf8.xml");
        // Only the ASCII part is compared, since what follows depends on the code page of the
        // process.
        EXPECT_EQ(AttributeOf(str_text, "PatientInfo", "ID").substr(0, 2), "P-");
        // xmllint exits with 0 only if the file parses; --noout keeps it from printing the
        // document.
        EXPECT_EQ(RunProgram({"xmllint", "--noout", m_folder.File("utf8.xml")}), 0);
    }
    InstallHost(Json{{"id", "P\x01"}, {"names", {"A\x02", "", ""}}});
    {
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 7, nullptr);
        const std::string str_path = m_folder.File("control.xml");
        // Both outcomes are accepted, but each has a condition: success needs a file that parses,
        // refusal needs no file at all.
        if (writer.WriteToXML(str_path))
            EXPECT_EQ(RunProgram({"xmllint", "--noout", str_path}), 0);
        else
            EXPECT_FALSE(std::filesystem::exists(str_path));
    }
    // Without a host the patient is empty.
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 7, nullptr);
    const std::string str_text = Written(writer);
    EXPECT_EQ(AttributeOf(str_text, "PatientInfo", "ID"), "");
    EXPECT_EQ(AttributeOf(str_text, "PatientInfo", "Name"), "");
}

TEST_F(ElasExportWriterTest, FileIsReplacedWholeAndOwnerOnlyOrNotAtAll)
{
    UMeasEExportXMLWriter writer(m_pQuery.get());
    // One record, so that the RACData count below proves that the new content arrived.
    Access::RACSet(writer).resize(1);

    EXPECT_FALSE(writer.WriteToXML(static_cast<const char*>(nullptr)));
    // The reported text is the asserted expression itself, so rewording that condition in the
    // writer also means changing it here.
    EXPECT_EQ(std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), "NULL != p_file_path"), 1);

    const std::string str_path = m_folder.File("ElasData.xml");
    WriteElasWriterFile(str_path, kElasWriterOldText, 0644);
    ASSERT_TRUE(writer.WriteToXML(str_path));
    EXPECT_NE(ReadFile(str_path), kElasWriterOldText);
    EXPECT_EQ(CountOf(ReadFile(str_path), "RACData"), 1);
    struct stat st = {};
    ASSERT_EQ(::stat(str_path.c_str(), &st), 0);
    // The old file had mode 0644, so the new one does not inherit its mode. The mask removes the
    // file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A file that may not be written stays as it was.
    const std::string str_locked = m_folder.File("locked.xml");
    // Replacing a file by renaming another over it needs write permission on the folder only. The
    // read-only mode of the file itself must therefore be respected separately.
    WriteElasWriterFile(str_locked, kElasWriterOldText, 0444);
    EXPECT_FALSE(writer.WriteToXML(str_locked));
    EXPECT_EQ(ReadFile(str_locked), kElasWriterOldText);
    // A missing folder, and a folder in the file's place.
    EXPECT_FALSE(writer.WriteToXML(m_folder.File("missing/ElasData.xml")));
    const std::string str_dir = m_folder.File("adir");
    std::filesystem::create_directory(str_dir);
    EXPECT_FALSE(writer.WriteToXML(str_dir));
    EXPECT_TRUE(std::filesystem::is_directory(str_dir));
    // Nothing is left beside the files.
    std::set<std::string> set_names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        set_names.insert(entry.path().filename().string());
    // The exact list of names: a temporary file left by any of the writes above, failed or not,
    // would appear here. A test fixture that puts more files into the folder has to be matched in
    // this set.
    EXPECT_EQ(set_names, (std::set<std::string>{"ElasData.xml", "adir", "envconfig.ini", "locked.xml", "measdef.db"}));
}

TEST_F(ElasExportWriterTest, KilledWhileReplacingLeavesTheOldOrTheNewFileWhole)
{
    // A large export: about a megabyte of elastography records.
    UMeasEExportXMLWriter writer(m_pQuery.get());
    UEUnivSTEData record;
    record.m_strName = "Elasto";
    record.m_nMetric = 0;
    // From 1.0 to 20.0 in steps of 0.5, which is 39 shells per record and 7800 over the 200
    // records.
    for (int32_t v = 2; v <= 40; ++v)
        record.m_mapShell[static_cast<float>(v) * 0.5f] = UEShellData();
    Access::ElasSet(writer).assign(200, record);
    const std::string str_new_path = m_folder.File("new.xml");
    ASSERT_TRUE(writer.WriteToXML(str_new_path));
    // The result of an undisturbed write is the reference for the rounds below. This works because
    // the same writer gives the same text each time.
    const std::string str_new = ReadFile(str_new_path);
    // The document has to be big enough for a kill to have a chance of landing inside the write.
    ASSERT_GT(str_new.size(), 500000u);

    const std::string str_path = m_folder.File("ElasData.xml");
    int n_old = 0;
    int n_new = 0;
    // Killed at moving points of the write, and last once it is done.
    const std::pair<int, long> kills[] = {{1, 0L},        {1, 20000L},     {1, 200000L},   {1, 1000000L},
                                          {1, 3000000L},  {1, 10000000L},  {1, 30000000L}, {1, 100000000L},
                                          {1, 300000000L}, {2, 0L}};
    for (const auto& [n_wait, n_spin] : kills)
    {
        // The old text is put back each round, since the round before may have left the new one.
        WriteElasWriterFile(str_path, kElasWriterOldText, 0600);
        kill_test::RunAndKill({}, [&] { return writer.WriteToXML(str_path); }, n_wait, n_spin);
        const std::string str_left = ReadFile(str_path);
        // An empty or partly written file matches neither text and fails. The message gives the
        // spin count and the size instead of the whole content.
        EXPECT_TRUE(str_left == kElasWriterOldText || str_left == str_new) << n_spin << ": " << str_left.size();
        n_old += str_left == kElasWriterOldText ? 1 : 0;
        n_new += str_left == str_new ? 1 : 0;
    }
    // Where the moving points fall depends on the machine's speed; the last
    // kill comes after the write.
    EXPECT_GE(n_new, 1);
    // The split between old and new is only recorded in the test report, not checked, because it
    // changes with the timing.
    RecordProperty("old_kept", n_old);
    RecordProperty("new_whole", n_new);
}

// ---- starting a program ----

class ElasExportExecTest : public ElasExportFixture
{
protected:
    // A stand-in program in a folder whose name holds blanks and a ";": a
    // script that writes each of its arguments on a line of the pipe.
    std::string MakeStandIn()
    {
        const std::string str_folder = m_folder.File("stand in;touch x");
        std::filesystem::create_directory(str_folder);
        m_strPipe = m_folder.File("args.pipe");
        // A named pipe makes the test wait for the program without sleeping. EXPECT is used
        // because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(::mkfifo(m_strPipe.c_str(), 0600), 0);
        const std::string str_program = str_folder + "/stand-in";
        // printf with '%s\n' prints each argument unchanged on its own line, so an empty argument
        // shows as an empty line.
        std::ofstream(str_program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_strPipe
                                   << "'\n";
        ::chmod(str_program.c_str(), 0700);
        return str_program;
    }
    // What the stand-in wrote, once it closed the pipe.
    std::string ReadPipe()
    {
        const int fd = ::open(m_strPipe.c_str(), O_RDONLY);
        EXPECT_GE(fd, 0);
        std::string str_out;
        char buffer[256];
        ssize_t n = 0;
        // read returns 0 once the writing end is closed, which ends the loop. A read interrupted
        // by a signal is repeated and adds nothing.
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            str_out.append(buffer, static_cast<size_t>(n > 0 ? n : 0));
        ::close(fd);
        return str_out;
    }
    // Set by MakeStandIn, which must run before ReadPipe.
    std::string m_strPipe;
};

TEST_F(ElasExportExecTest, CommandLineArrivesAsArgumentsAndNoShellSeesIt)
{
    const std::string str_program = MakeStandIn();
    const std::string str_marker = m_folder.File("injected");
    UMeasEExportXMLWriter writer(m_pQuery.get());
    // Blanks and tabs separate arguments and double quotes group them. An empty pair is an empty
    // argument, and quotes inside a word join on: x"y z"w becomes "xy zw". Single quotes, "$" and
    // ";" are ordinary characters. A shell would have split at the ";" and run touch on the marker
    // path.
    const std::string str_line = "\"" + str_program + "\" plain \"two words\" a;touch\t" + str_marker +
                                 " \"\" x\"y z\"w \"$HOME\" 'q'";
    // Fatal on failure, because without a started program ReadPipe would wait forever for a
    // writer.
    ASSERT_TRUE(writer.Exec(str_line));
    EXPECT_EQ(ReadPipe(), "plain\ntwo words\na;touch\n" + str_marker + "\n\nxy zw\n$HOME\n'q'\n");
    EXPECT_FALSE(std::filesystem::exists(str_marker));
}

TEST_F(ElasExportExecTest, NothingToStartAnswersFalse)
{
    const std::string str_plain = m_folder.File("not-executable");
    // A proper script that lacks only the execute permission, so the mode alone is the reason for
    // the refusal.
    std::ofstream(str_plain) << "#!/bin/sh\nexit 0\n";
    ::chmod(str_plain.c_str(), 0600);
    UMeasEExportXMLWriter writer(m_pQuery.get());
    // Covers no program name (empty, blanks, an empty pair of quotes with or without an argument)
    // and names that cannot be run: a missing path, a file without execute permission, a folder
    // and a name not found on the path. The last four are well-formed lines, so the failure to
    // start has to find its way back to the caller.
    for (const std::string& str_line :
         {std::string(), std::string("   \t "), std::string("\"\""), std::string("\"\" arg"),
          m_folder.File("missing-program") + " arg", "\"" + str_plain + "\"", m_folder.Path(),
          std::string("no-such-program-anywhere-on-the-path")})
        EXPECT_FALSE(writer.Exec(str_line)) << "[" << str_line << "]";
}
