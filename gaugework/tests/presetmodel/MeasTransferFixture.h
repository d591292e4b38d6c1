#pragma once

// The preset transfers of the measurement preset service between real
// preset files: the service host of the preset tests, two "systems" in turn
// on the working preset file (Restart replaces it), report template
// folders, anatomy images, folder snapshots for "nothing changed" checks,
// and the service's private transfer operations reached through a friend.

#include "MeasPresetServiceHost.h"
#include "PresetTestHost.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetTransferFiles.h"
#include "UPresetDBTransferTool.h"
#include "UPresetNotifier.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The private operations of the service the transfer tests call directly.
struct UMeasStudyDBServiceTestAccess
{
    using Tool = UPresetDBTransferTool;
    static bool CopySrcPackageToDst(UMeasStudyDBService& s, int32_t n, Tool& t) { return s.CopySrcPackageToDst(n, &t); }
    static bool ExportPackage(UMeasStudyDBService& s, int32_t n, Tool& t) { return s.ExportPackage(n, &t); }
    static bool DeleteDstPackage(UMeasStudyDBService& s, int32_t n, Tool& t) { return s.DeleteDstPackage(n, &t); }
    static bool DeleteChildParentRelation(UMeasStudyDBService& s, int32_t c, int32_t p, Tool& t)
    {
        return s.DeleteChildParentRelation(c, p, &t);
    }
    static bool ImportPackage(UMeasStudyDBService& s, int32_t n, Tool& t) { return s.ImportPackage(n, &t); }
    static bool UpdateSrcDAGNodeId(UMeasStudyDBService& s, int32_t o, int32_t n, Tool& t)
    {
        return s.UpdateSrcDAGNodeId(o, n, &t);
    }
    static bool UpdateSrcPackageId(UMeasStudyDBService& s, int32_t o, int32_t n, Tool& t)
    {
        return s.UpdateSrcPackageId(o, n, &t);
    }
    static bool UpdateSrcRptRootStudyId(UMeasStudyDBService& s, int32_t o, int32_t n, Tool& t)
    {
        return s.UpdateSrcRptRootStudyId(o, n, &t);
    }
    static bool ExportRptTemplate(UMeasStudyDBService& s, const std::string& id, Tool& t)
    {
        return s.ExportRptTemplate(id, &t);
    }
    static bool ImportRptTemplate(UMeasStudyDBService& s, const std::string& id, Tool& t)
    {
        return s.ImportRptTemplate(id, &t);
    }
    static bool DeleteRptTemplate(UMeasStudyDBService& s, const std::string& id, Tool& t)
    {
        return s.DeleteRptTemplate(id, &t);
    }
    static bool CheckVasItemMethod(UMeasStudyDBService& s, Tool& t) { return s.CheckVasItemMethod(&t); }
    static bool InitDBFile(UMeasStudyDBService& s, const std::string& file) { return s.InitDBFile(file); }
    static bool ExportCustomData(UMeasStudyDBService& s, const std::string& file) { return s.ExportCustomData(file); }
};

namespace transfer_test
{
using preset_test::kExamA;
using preset_test::kExamB;
namespace fs = std::filesystem;

// The application region of each exam mode, as a host would answer it.
class RegionAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit RegionAccessor(std::map<UGUID, int32_t> map_regions) : m_mapRegions(std::move(map_regions)) {}
    int32_t GetAppRegion(const UGUID& exam_mode) override
    {
        auto it = m_mapRegions.find(exam_mode);
        return it != m_mapRegions.end() ? it->second : -1;
    }

private:
    std::map<UGUID, int32_t> m_mapRegions;
};

struct TemplateFile
{
    std::string strId;
    std::string strCaption;
    std::string strContent; // the template element's children
};

// A report template folder: the list file and each template's file.
inline void WriteTemplateFolder(const std::string& str_folder, const std::vector<TemplateFile>& vec_templates)
{
    std::string str_list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportTemplateList>";
    for (const TemplateFile& t : vec_templates)
    {
        str_list += "<ReportTemplate Id=\"" + t.strId + "\" Caption=\"" + t.strCaption + "\"/>";
        const std::string str_file = UMeasXmlReportMng::TemplateFile(str_folder, t.strId);
        fs::create_directories(fs::path(str_file).parent_path());
        std::ofstream(str_file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MeasReportPreset><ReportTemplate Id=\""
                                << t.strId << "\" Caption=\"" << t.strCaption << "\">" << t.strContent
                                << "</ReportTemplate></MeasReportPreset>\n";
    }
    fs::create_directories(str_folder);
    std::ofstream(str_folder + UMeasXmlReportMng::m_strReportListFile) << str_list << "</ReportTemplateList>\n";
}

inline std::string ReadText(const std::string& str_file)
{
    std::ifstream in(str_file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every folder and file below a folder, by relative path, with the bytes
// of each file ("<dir>" for folders); empty for a missing folder.
inline std::map<std::string, std::string> Snapshot(const std::string& str_folder)
{
    std::map<std::string, std::string> map_tree;
    std::error_code ec;
    if (!fs::is_directory(str_folder, ec))
        return map_tree;
    for (const auto& entry : fs::recursive_directory_iterator(str_folder))
    {
        const std::string str_rel = fs::relative(entry.path(), str_folder).string();
        map_tree[str_rel] = entry.is_directory() ? "<dir>" : ReadText(entry.path().string());
    }
    return map_tree;
}

// Sets the file's immutable flag for the scope (even root cannot write to
// it then); Set is false where the file system has no such flag.
class ScopedImmutableFile
{
public:
    explicit ScopedImmutableFile(const std::string& str_file) : m_strFile(str_file) {}
    ~ScopedImmutableFile()
    {
        if (m_bSet)
            Flag(false);
    }
    ScopedImmutableFile(const ScopedImmutableFile&) = delete;
    ScopedImmutableFile& operator=(const ScopedImmutableFile&) = delete;
    bool Set() { return m_bSet = Flag(true); }

private:
    bool Flag(bool b_on)
    {
        const int n_fd = ::open(m_strFile.c_str(), O_RDONLY);
        if (n_fd < 0)
            return false;
        int n_flags = 0;
        bool b_ok = ::ioctl(n_fd, FS_IOC_GETFLAGS, &n_flags) == 0;
        n_flags = b_on ? (n_flags | FS_IMMUTABLE_FL) : (n_flags & ~FS_IMMUTABLE_FL);
        b_ok = b_ok && ::ioctl(n_fd, FS_IOC_SETFLAGS, &n_flags) == 0;
        ::close(n_fd);
        return b_ok;
    }
    std::string m_strFile;
    bool m_bSet = false;
};

// Rows that break the graph of a preset file: edges, edge data, angles and
// method rows naming a node without a DAGNodeType row, node rows without
// one of their type, and ids listed twice. Empty for a sound graph.
inline const char* DanglingRowsSql()
{
    return R"SQL(
SELECT 'edge', ParentId, ChildId FROM MeasDAG
  WHERE (ParentId <> -1 AND ParentId NOT IN (SELECT Id FROM DAGNodeType)) OR ChildId NOT IN (SELECT Id FROM DAGNodeType);
SELECT 'pack2study', ParentId, ChildId FROM Pack2StudyEdge
  WHERE ParentId NOT IN (SELECT Id FROM DAGNodeType) OR ChildId NOT IN (SELECT Id FROM DAGNodeType);
SELECT 'result', ParentId, ChildId FROM MeasResult
  WHERE ParentId NOT IN (SELECT Id FROM DAGNodeType) OR ChildId NOT IN (SELECT Id FROM DAGNodeType);
SELECT 'calcref', ParentId, ChildId FROM CalcRef
  WHERE ParentId NOT IN (SELECT Id FROM DAGNodeType) OR ChildId NOT IN (SELECT Id FROM DAGNodeType);
SELECT 'angle', IMTId FROM IMTAngle WHERE IMTId NOT IN (SELECT Id FROM DAGNodeType WHERE Type IN (31, 32));
SELECT 'method', MeasId FROM MeasItemMethod WHERE MeasId NOT IN (SELECT Id FROM DAGNodeType);
SELECT 'binding', PackId FROM Pack2Exam WHERE PackId NOT IN (SELECT Id FROM DAGNodeType WHERE Type IN (1, 2));
SELECT 'package', PackId FROM MeasPackage WHERE PackId NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 2);
SELECT 'study', Id FROM MeasStudy WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 12);
SELECT 'op', Id FROM MeasOp WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 33);
SELECT 'item', Id FROM MeasItem WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 21);
SELECT 'pseudo', Id FROM MeasPseudoOp WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type IN (31, 32));
SELECT 'calcop', Id FROM CalcOp WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 41);
SELECT 'calcitem', Id FROM CalcItem WHERE Id NOT IN (SELECT Id FROM DAGNodeType WHERE Type = 23);
SELECT 'twice', Id FROM DAGNodeType GROUP BY Id HAVING COUNT(*) > 1;
)SQL";
}

// The working presets of a test system, restarted on demand as another
// system, with the export folder and the notifier of the transfers.
class MeasTransferTest : public preset_test::MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        MeasPresetServiceTest::SetUp();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(
            new RegionAccessor({{UGUID(kExamA), 3}, {UGUID(kExamB), 1}}));
        m_strExport = m_host.File("export");
        fs::create_directories(m_strExport);
    }

    // Another system on the same working preset file: the old service and
    // definitions go, the file (and its report and image folders, unless
    // kept) is made anew from the fixture and the rows.
    void Restart(const std::string& str_extra_sql, bool b_keep_folders = false)
    {
        delete m_pService;
        m_pService = nullptr;
        UMeasDefManagerEx::ReleaseInstance();
        std::error_code ec;
        if (!m_strDb.empty())
        {
            fs::remove(m_strDb, ec);
            if (!b_keep_folders)
            {
                fs::remove_all(Reports(), ec);
                fs::remove_all(Images(), ec);
            }
        }
        Start(str_extra_sql);
    }

    std::string Reports() const { return UMeasStudyDBService::GetXmlReportPath(m_strDb); }
    std::string Images() const { return UMeasStudyDBService::GetCustomAnatomyImgsPath(m_strDb); }
    std::string ExportFile() { return m_pService->GetMainFile(m_strExport, ""); }
    std::string ExportReports() { return UMeasStudyDBService::GetXmlReportPath(ExportFile()); }

    // A user anatomy image of the working presets.
    void WriteImage(const std::string& str_name, const std::string& str_bytes)
    {
        fs::create_directories(Images() + "User Defined");
        std::ofstream(Images() + "User Defined/" + str_name) << str_bytes;
    }

    std::string Sql(const std::string& str_file, const std::string& str_sql) { return SqliteCli(str_file, str_sql); }

    // A preset file of the service's tables (with the graph fixture and the
    // preset rows when asked) plus the rows given. The service must run.
    std::string MakePresetFile(const std::string& str_name, bool b_fixture, const std::string& str_extra_sql = "")
    {
        const std::string str_file = m_host.File(str_name);
        if (b_fixture)
        {
            const CliResult r = RunSqliteCli(str_file, preset_test::ReadFixture() + preset_test::PresetRows());
            EXPECT_EQ(r.status, 0) << r.output;
        }
        EXPECT_TRUE(UMeasStudyDBServiceTestAccess::InitDBFile(*m_pService, str_file));
        if (!str_extra_sql.empty())
            Sql(str_file, str_extra_sql);
        return str_file;
    }

    // The progress reports of the last transfer, as "done" values.
    std::vector<double> Progress() const
    {
        std::vector<double> vec;
        for (const RecordingNotify::Report& r : m_notify.m_Reports)
            vec.push_back(r.done);
        return vec;
    }
    bool ReportsCarryTheService() const
    {
        for (const RecordingNotify::Report& r : m_notify.m_Reports)
            if (r.data != m_pService || r.total != 100)
                return false;
        return true;
    }

    std::vector<UGUID> Modes(std::initializer_list<const char*> modes) const
    {
        std::vector<UGUID> vec;
        for (const char* sz_mode : modes)
            vec.emplace_back(sz_mode);
        return vec;
    }

    std::string m_strExport;
    RecordingNotify m_notify;
    UPresetNotifier m_notifier{&m_notify};
};
} // namespace transfer_test
