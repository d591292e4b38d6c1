// Preset exports and imports killed at every change they make to the file
// system: a re-export over an existing export leaves the old export or the
// new one, and an import leaves the old presets or the new ones, each whole
// (rows and report templates agreeing) once the export or the presets are
// next opened, with nothing of the killed transfer left behind.

#include "KilledAtFileChange.h"
#include "KilledChild.h"
#include "MeasTransferFixture.h"

#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace transfer_test;

namespace
{
// The exporting system: its package of A renamed and a template per exam
// mode.
std::string KillExporterRows()
{
    return "UPDATE MeasPackage SET PackName = 'Exported Pack' WHERE PackId = 10000010;"
           "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(preset_test::kExamA) + "','T1');"
           "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(preset_test::kExamB) + "','T2');";
}

// The importing system: its own "Liver Report", which the incoming one of
// that caption replaces, bound to both exam modes.
std::string KillImporterRows()
{
    return "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(preset_test::kExamA) + "','L2');"
           "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(preset_test::kExamB) + "','L2');";
}

using KilledExportCall = std::function<bool(UMeasStudyDBService&, const std::string&, UPresetNotifier&)>;
using KilledImportCall = KilledExportCall;

struct KilledTransferCase
{
    const char* szName;
    KilledExportCall exportCall;
    KilledImportCall importCall;
    // Whether the export keeps the rows of the file's other tables.
    bool bKeepsOtherRows;
};

std::vector<KilledTransferCase> KilledTransferCases()
{
    const std::vector<UGUID> modes = {UGUID(preset_test::kExamA)};
    return {
        {"exam modes",
         [modes](UMeasStudyDBService& s, const std::string& f, UPresetNotifier& n) {
             return s.ExportExamMode(f, n, modes);
         },
         [modes](UMeasStudyDBService& s, const std::string& f, UPresetNotifier& n) {
             return s.ImportExamMode(f, n, modes);
         },
         false},
        {"whole", [](UMeasStudyDBService& s, const std::string& f, UPresetNotifier& n) { return s.Export(f, n); },
         [](UMeasStudyDBService& s, const std::string& f, UPresetNotifier& n) { return s.Import(f, n); }, false},
        // The custom-data file, written where an export's file would be; its
        // import is one transaction of the working file alone.
        {"custom data",
         [](UMeasStudyDBService& s, const std::string& f, UPresetNotifier&) {
             return UMeasStudyDBServiceTestAccess::ExportCustomData(s, s.GetMainFile(f, ""));
         },
         nullptr, true},
    };
}

void CopyWholeFolder(const std::string& str_from, const std::string& str_to)
{
    fs::remove_all(str_to);
    fs::create_directories(str_to);
    fs::copy(str_from, str_to, fs::copy_options::recursive);
}

// The names in a folder that contain the text.
std::vector<std::string> EntriesNamedWith(const std::string& str_folder, const std::string& str_text)
{
    std::vector<std::string> vec_names;
    std::error_code ec;
    for (fs::directory_iterator it(str_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(str_text) != std::string::npos)
            vec_names.push_back(it->path().filename().string());
    return vec_names;
}

std::set<std::string> EntryNames(const std::string& str_folder)
{
    std::set<std::string> set_names;
    for (const auto& entry : fs::directory_iterator(str_folder))
        set_names.insert(entry.path().filename().string());
    return set_names;
}
} // namespace

class MeasTransferKillTest : public MeasTransferTest
{
protected:
    // What a preset file and its report folder say, without the template
    // ids (an import gives new ones): the file's soundness, tables and
    // graph, each exam mode's template by caption ("<gone>" when the folder
    // lacks it), and the folder's templates with whether each has its file.
    std::string State(const std::string& str_db)
    {
        const std::string str_reports = UMeasStudyDBService::GetXmlReportPath(str_db);
        UMeasXmlReportMng::IdCaptionList vec_list;
        UMeasXmlReportMng::GetInstance()->GetReportListLite(str_reports, vec_list);
        std::map<std::string, std::string> map_caption;
        std::set<std::string> set_folder;
        for (const auto& [str_id, str_caption] : vec_list)
        {
            map_caption[str_id] = str_caption;
            set_folder.insert(str_caption + (fs::exists(UMeasXmlReportMng::TemplateFile(str_reports, str_id))
                                                 ? ""
                                                 : " without its file"));
        }
        std::string str_state = Sql(str_db, "PRAGMA integrity_check;"
                                            "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"
                                            "SELECT PackId || ':' || PackName FROM MeasPackage ORDER BY PackId;"
                                            "SELECT COUNT(*) FROM DAGNodeType; SELECT COUNT(*) FROM MeasDAG;"
                                            "SELECT Caption FROM MeasOp ORDER BY Id;"
                                            "SELECT ExamModeId FROM Exam2PwParam ORDER BY 1;");
        std::istringstream bindings(
            Sql(str_db, "SELECT ExamModeId || ' ' || ReportTemplateId FROM Exam2ReportTemplate ORDER BY 1;"));
        for (std::string str_line; std::getline(bindings, str_line);)
        {
            const std::string str_id = str_line.substr(str_line.find(' ') + 1);
            const auto it = map_caption.find(str_id);
            str_state += str_line.substr(0, str_line.find(' ')) + " -> " +
                         (it != map_caption.end() ? it->second : std::string("<gone>")) + "\n";
        }
        for (const std::string& str_entry : set_folder)
            str_state += "folder: " + str_entry + "\n";
        return str_state;
    }

    std::string WorkFolder() const { return m_host.Root() + "/temp"; }
    std::string ReportsParent() const { return fs::path(Reports()).parent_path().parent_path().string(); }

    // The presets opened anew on the same files, as at the next start.
    void Reopen()
    {
        delete m_pService;
        m_pService = nullptr;
        UMeasDefManagerEx::ReleaseInstance();
        m_pService = dynamic_cast<UMeasStudyDBService*>(UMeasPresetSvrCreater::CreateMeasStudyDBService(nullptr));
        ASSERT_NE(m_pService, nullptr);
        ASSERT_TRUE(m_pService->Initialize());
    }

    // The working file with its report folder saved aside and put back,
    // with the presets closed meanwhile.
    void SaveWorking(const std::string& str_tag)
    {
        delete m_pService;
        m_pService = nullptr;
        UMeasDefManagerEx::ReleaseInstance();
        fs::copy_file(m_strDb, m_host.File(str_tag + ".db"), fs::copy_options::overwrite_existing);
        CopyWholeFolder(Reports(), m_host.File(str_tag + "-reports"));
        Reopen();
    }
    void RestoreWorking(const std::string& str_tag)
    {
        delete m_pService;
        m_pService = nullptr;
        UMeasDefManagerEx::ReleaseInstance();
        fs::copy_file(m_host.File(str_tag + ".db"), m_strDb, fs::copy_options::overwrite_existing);
        CopyWholeFolder(m_host.File(str_tag + "-reports"), Reports());
        Reopen();
    }
};

// A re-export killed at each of its file changes, over the export it
// replaces: once the export is next opened (as an import opens it) it is
// the old one or the new one, sound, its rows and templates agreeing, and
// no staged folder is left; the next export leaves no temporary file.
TEST_F(MeasTransferKillTest, KilledReExportLeavesTheOldExportOrTheNewOne)
{
    for (const KilledTransferCase& c : KilledTransferCases())
    {
        SCOPED_TRACE(c.szName);
        Restart(KillExporterRows());
        WriteTemplateFolder(Reports(), {{"T1", "Liver Report", ""}, {"T2", "Heart Report", ""}});
        fs::remove_all(m_strExport);
        fs::create_directories(m_strExport);
        ASSERT_TRUE(c.exportCall(*m_pService, m_strExport, m_notifier));
        // A row the user's file holds beside the export's tables.
        Sql(ExportFile(), "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('kept', 1);");
        const std::string str_old = State(ExportFile());
        const std::string str_pristine = m_host.File(std::string("pristine-") + c.szName);
        CopyWholeFolder(m_strExport, str_pristine);

        // The presets change, rows and templates, and are exported again
        // over a copy of the old export.
        Sql(m_strDb, "UPDATE MeasPackage SET PackName = 'Second Pack' WHERE PackId = 10000010;"
                     "UPDATE MeasOp SET Caption = 'Second Op' WHERE Id = 10000030;");
        WriteTemplateFolder(Reports(), {{"T1", "Abdomen Report", ""}, {"T2", "Heart Report", ""}});
        const std::string str_fresh = m_host.File(std::string("fresh-") + c.szName);
        CopyWholeFolder(str_pristine, str_fresh);
        ASSERT_TRUE(c.exportCall(*m_pService, str_fresh, m_notifier));
        const std::string str_new = State(m_pService->GetMainFile(str_fresh, ""));
        ASSERT_NE(str_new, str_old);
        EXPECT_EQ(str_new.find("\nkept\n") != std::string::npos, c.bKeepsOtherRows) << str_new;

        int n_old = 0;
        int n_new = 0;
        // The export is opened (as an import opens it) after each kill.
        const auto check_opened = [&] {
            UMeasPresetTransferFiles::FinishExchange(ExportFile());
            const std::string str_state = State(ExportFile());
            n_old += str_state == str_old ? 1 : 0;
            n_new += str_state == str_new ? 1 : 0;
            EXPECT_TRUE(str_state == str_old || str_state == str_new) << str_state;
            EXPECT_EQ(EntriesNamedWith(m_strExport, ".transfer-"), std::vector<std::string>());
        };
        const auto do_export = [&] { return c.exportCall(*m_pService, m_strExport, m_notifier); };
        for (int n_kill = 0; n_kill < 500; ++n_kill)
        {
            SCOPED_TRACE("killed at change " + std::to_string(n_kill));
            CopyWholeFolder(str_pristine, m_strExport);
            const kill_test::FileChangeRun run = kill_test::KillAtFileChange(nullptr, do_export, n_kill);
            check_opened();
            if (run.bFinished)
            {
                EXPECT_TRUE(run.bStepOk);
                break;
            }
        }
        // Killed before the new export was whole, and after.
        EXPECT_GT(n_old, 0);
        EXPECT_GT(n_new, 1);
        // And between those changes, at points that move with time.
        for (long n_spin : {0L, 300000L, 3000000L, 30000000L})
        {
            SCOPED_TRACE("killed after " + std::to_string(n_spin) + " rounds");
            CopyWholeFolder(str_pristine, m_strExport);
            kill_test::RunAndKill(nullptr, do_export, 1, n_spin);
            check_opened();
        }

        ASSERT_TRUE(c.exportCall(*m_pService, m_strExport, m_notifier));
        EXPECT_EQ(State(ExportFile()), str_new);
        EXPECT_EQ(EntryNames(m_strExport), EntryNames(str_fresh));
        EXPECT_EQ(EntriesNamedWith(WorkFolder(), "transfer"), std::vector<std::string>());
    }
}

// An import killed at each of its file changes: after the presets are next
// opened they are the old ones or the new ones whole - never the old rows
// with the new templates or the other way round - and no staged folder or
// work copy is left.
TEST_F(MeasTransferKillTest, KilledImportLeavesTheOldPresetsOrTheNewOnes)
{
    for (const KilledTransferCase& c : KilledTransferCases())
    {
        if (!c.importCall)
            continue;
        SCOPED_TRACE(c.szName);
        Restart(KillExporterRows());
        WriteTemplateFolder(Reports(), {{"T1", "Liver Report", ""}, {"T2", "Heart Report", ""}});
        fs::remove_all(m_strExport);
        ASSERT_TRUE(c.exportCall(*m_pService, m_strExport, m_notifier));

        Restart(KillImporterRows());
        WriteTemplateFolder(Reports(), {{"L2", "Liver Report", ""}, {"K2", "Kidney Report", ""}});
        const std::string str_tag = std::string("before-") + c.szName;
        SaveWorking(str_tag);
        const std::string str_old = State(m_strDb);
        ASSERT_TRUE(c.importCall(*m_pService, m_strExport, m_notifier));
        Reopen();
        const std::string str_new = State(m_strDb);
        ASSERT_NE(str_new, str_old);
        ASSERT_EQ(str_new.find("<gone>"), std::string::npos) << str_new;

        int n_old = 0;
        int n_new = 0;
        for (int n_kill = 0; n_kill < 500; ++n_kill)
        {
            SCOPED_TRACE("killed at change " + std::to_string(n_kill));
            RestoreWorking(str_tag);
            const kill_test::FileChangeRun run = kill_test::KillAtFileChange(
                nullptr, [&] { return c.importCall(*m_pService, m_strExport, m_notifier); }, n_kill);
            Reopen();
            const std::string str_state = State(m_strDb);
            n_old += str_state == str_old ? 1 : 0;
            n_new += str_state == str_new ? 1 : 0;
            EXPECT_TRUE(str_state == str_old || str_state == str_new) << str_state;
            EXPECT_EQ(EntriesNamedWith(ReportsParent(), ".transfer-"), std::vector<std::string>());
            EXPECT_EQ(EntriesNamedWith(WorkFolder(), "transfer"), std::vector<std::string>());
            if (run.bFinished)
            {
                EXPECT_TRUE(run.bStepOk);
                break;
            }
        }
        EXPECT_GT(n_old, 0);
        EXPECT_GT(n_new, 1);
    }
}

// The record of an exchange is read from a file that may come from another
// system: it completes the exchange of its own staged folder beside the
// report folder and reaches nothing else; a record it cannot use is dropped
// with the report folder left as it is.
TEST_F(MeasTransferKillTest, RecordedExchangeReachesOnlyItsStagedFolder)
{
    struct Case
    {
        const char* szName;
        std::vector<std::string> vecRecorded;
        bool bStagedIsLink; // the folder of the staged name is a link to the victim
        bool bCompletes;
    };
    const std::vector<Case> cases = {
        {"its own staged folder", {"Meas.transfer-AbC123"}, false, true},
        {"a folder outside", {"../victim"}, false, false},
        {"a path below the staged name", {"Meas.transfer-/../../victim"}, false, false},
        {"a link named like a staged folder", {"Meas.transfer-AbC123"}, true, false},
        {"two folders", {"Meas.transfer-AbC123", "Meas.transfer-XyZ789"}, false, false},
    };
    const std::string str_victim = m_host.File("victim");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        const std::string str_folder = m_host.File("crafted");
        fs::remove_all(str_folder);
        fs::remove_all(str_victim);
        fs::create_directories(str_folder + "/Meas");
        std::ofstream(str_folder + "/Meas/ReportList.xml") << "old";
        fs::create_directories(str_victim);
        std::ofstream(str_victim + "/ReportList.xml") << "victim";
        // Marked as a staged folder of the record would be.
        std::ofstream(str_victim + "/.exchange") << c.vecRecorded.front();
        const std::string str_staged = str_folder + "/Meas.transfer-AbC123";
        if (c.bStagedIsLink)
            fs::create_directory_symlink(str_victim, str_staged);
        else
        {
            fs::create_directories(str_staged);
            std::ofstream(str_staged + "/ReportList.xml") << "new";
            std::ofstream(str_staged + "/.exchange") << "Meas.transfer-AbC123";
        }
        const std::string str_db = str_folder + "/Meas.db";
        std::string str_sql = "CREATE TABLE MeasReportExchange (Staged TEXT NOT NULL);";
        for (const std::string& str_name : c.vecRecorded)
            str_sql += "INSERT INTO MeasReportExchange VALUES('" + str_name + "');";
        Sql(str_db, str_sql);
        const auto victim = Snapshot(str_victim);

        EXPECT_TRUE(UMeasPresetTransferFiles::FinishExchange(str_db));
        EXPECT_EQ(ReadText(str_folder + "/Meas/ReportList.xml"), c.bCompletes ? "new" : "old");
        EXPECT_FALSE(fs::exists(str_folder + "/Meas/.exchange"));
        EXPECT_EQ(Sql(str_db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'MeasReportExchange';"), "0\n");
        EXPECT_EQ(Snapshot(str_victim), victim);
        // A real staged folder goes, whether it held the new or the old
        // templates; a link is not followed.
        EXPECT_EQ(fs::exists(fs::symlink_status(str_staged)), c.bStagedIsLink);
    }
}

// A re-export puts a new file in the old one's place (the old file is never
// written to) and keeps the mode the user gave the old one.
TEST_F(MeasTransferKillTest, ReExportReplacesTheFileAndKeepsItsMode)
{
    for (const KilledTransferCase& c : KilledTransferCases())
    {
        SCOPED_TRACE(c.szName);
        Restart(KillExporterRows());
        WriteTemplateFolder(Reports(), {{"T1", "Liver Report", ""}});
        fs::remove_all(m_strExport);
        fs::create_directories(m_strExport);
        ASSERT_TRUE(c.exportCall(*m_pService, m_strExport, m_notifier));
        fs::permissions(ExportFile(), fs::perms::owner_read | fs::perms::owner_write);
        struct stat before;
        ASSERT_EQ(::stat(ExportFile().c_str(), &before), 0);
        // Held open, the old file's inode stays another file's.
        const int n_old = ::open(ExportFile().c_str(), O_RDONLY);
        ASSERT_GE(n_old, 0);

        ASSERT_TRUE(c.exportCall(*m_pService, m_strExport, m_notifier));
        struct stat after;
        ASSERT_EQ(::stat(ExportFile().c_str(), &after), 0);
        struct stat old_file;
        ASSERT_EQ(::fstat(n_old, &old_file), 0);
        ::close(n_old);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(old_file.st_size, before.st_size);
        EXPECT_EQ(after.st_mode & 07777, 0600u);
        EXPECT_EQ(Sql(ExportFile(), "PRAGMA integrity_check;"), "ok\n");
    }
}
