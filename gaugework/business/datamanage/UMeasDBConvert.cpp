/*
 * Turns a store file into a fresh one at construction, by way of a working database that
 * ReplaceFile saves and renames over the path. A probe session picks the route: a file with the
 * old value table goes through ConvertOlderStore, any other through RewriteCurrentStore. On the
 * older route RenameOldDBCreateNewDB has to open m_pOldSession and m_pService before
 * ConvertDataBase runs. The Get methods that ConvertDataBase calls then each read their rows
 * completely into plain structs with ReadRows and save them with WriteRows, so no query is open
 * while the service writes. Failures are not reported to the caller; they show only in the file
 * being left as it was.
 */
#include "UMeasDBConvert.h"

#include "DBGUID.h"
#include "UAtomicFileReplace.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasCodes.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBDefines.h"
#include "UMeasDBInit.h"
#include "UMeasDBService.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDecimalText.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasUpdateDataInit.h"
#include "UQueryExpression.h"
#include "UResultDataItem.h"
#include "UTableDef.h"
#include "UUnivMeasData.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <list>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Atomic because the hook is shared by the whole process and may be exchanged while another thread
// converts.
std::atomic<UMeasDBConvert::StepHook> g_stepHook{nullptr};

void ReachStep(UMeasDBConvert::Step e_step)
{
    // Loaded once into a local, so that the pointer tested is the pointer called even if
    // SetStepHook stores null in between.
    if (UMeasDBConvert::StepHook p_hook = g_stepHook.load())
        p_hook(e_step);
}

// The older store's tables; the assignment table was never registered
// with its version.
const char* const kHistTable = UMeasDBInit::HistMeasTable()->szTableFullName;
const char* const kFindTable = UMeasDBInit::MeasFindTable()->szTableFullName;
constexpr const char* kAssignTable = "AssignDataTable";

// Rows whose DataId lies in one of these (inclusive) hold analysis texts,
// whatever their kind.
constexpr std::int32_t kAnalysisRanges[][2] = {{8048, 8054}, {9000, 9013}, {2001, 2007}, {2100, 2109},
                                               {2200, 2205}, {2301, 2302}, {2400, 2423}};

// Kinds of "HistMeasTable" rows (DataItemId).
constexpr std::int32_t kKindValue = 0;
// Both formula kinds go through GetFormulaInfo. Kind 1 becomes the general type at once, while for
// kind 7 FormulaType still has to compare the DataId.
constexpr std::int32_t kKindFormula = 1;
constexpr std::int32_t kKindFormulaOB = 7;
constexpr std::int32_t kKindMethod = 6;
constexpr std::int32_t kKindPicture = 9;
// The special-text kinds, in the order of their UMeasAppendInfo kinds 0 to 3.
constexpr std::int32_t kSpecialKinds[] = {5, 13, 15, 16};

// Formula types of "FormulaInfo".
constexpr UMeasFormulaType kFormulaGeneral = 1;
constexpr UMeasFormulaType kFormulaOB = 2;
constexpr UMeasFormulaType kFormulaEFWPercent = 3;
// The two EFW percentile items whose formulas are of their own type.
constexpr const char* kEFWPercentNames[] = {"OB.EFW1.CLINIC.PERCENT1", "OB.EFW.CLINIC.PERCENT"};

// Picture rows: DataId 8056 holds ultrasound pictures; DataId -1 anatomy
// pictures (MeasId 500 and up) or diagnosis texts.
constexpr std::int32_t kUltraPictureId = 8056;
constexpr std::int32_t kGroupPictureId = -1;
constexpr std::int32_t kFirstAnatomyMeasId = 500;

// The "any other stored method" the older codes leave.
constexpr std::int32_t kUnknownMethod = 11;

// The data types whose Value text GetMeasDataAndMeasType also reads as a number. Rows of other
// types get 0.0 as their number and keep just the text.
bool IsNumericDataType(std::int32_t n_type) { return n_type == 0 || n_type == 1 || n_type == 5 || n_type == 7; }

// A null or empty column gives the zero id without asking DBGUID to parse it.
UGUID GuidOf(const char* sz_text)
{
    if (sz_text == nullptr || sz_text[0] == '\0')
        return UGUID(0);
    return DBGUID().GetGUID(sz_text);
}

std::string GuidText(const UGUID& guid) { return DBGUID().GetString(guid); }

// The leading decimal integer of a text, as the older store wrote codes.
std::int32_t IntOf(const std::string& str_text)
{
    // strtol sets errno on overflow but does not reset it on success, so an ERANGE left by an
    // earlier call would turn a good code into 0.
    errno = 0;
    const long n_value = std::strtol(str_text.c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" raises no ERANGE, so the explicit range test is what
    // rejects it. Both cases give 0, as does text without a leading number; "12abc" gives 12.
    if (errno == ERANGE || n_value < INT32_MIN || n_value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(n_value);
}

// "/data/a.db" gives "/data", "/a.db" gives "/" and a bare "a.db" gives ".", so that a name can be
// appended after a slash in each case.
std::string FolderOf(const std::string& str_path)
{
    const std::size_t n_slash = str_path.rfind('/');
    if (n_slash == std::string::npos)
        return ".";
    return n_slash == 0 ? "/" : str_path.substr(0, n_slash);
}

// lstat looks at the entry itself, so a symbolic link is not a regular file here. That matters
// because a rename over the path would replace the link and not the file it points to.
bool IsRegularFile(const std::string& str_path)
{
    struct stat st{};
    return ::lstat(str_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Two hard links to one file share device and inode and compare equal, which is how a store
// already kept under its second name is recognised. If either path is missing the answer is false.
bool SameFile(const std::string& str_first, const std::string& str_second)
{
    struct stat first{};
    struct stat second{};
    return ::lstat(str_first.c_str(), &first) == 0 && ::lstat(str_second.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SyncFile(const char* sz_path)
{
    const int fd = ::open(sz_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool b_synced = ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when fsync failed; the other way
    // round, the short circuit would leak the descriptor.
    return ::close(fd) == 0 && b_synced;
}

// For SaveFormula and SaveMeasMethod, which take a qualifier object. The value, analysis and
// special rows hand on the stored qualifier text unparsed.
UMeasQualifier ParsedQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

std::int32_t FormulaType(const UMeasDBConvert::HistMeasRow& row)
{
    if (row.nDataItemId == kKindFormula)
        return kFormulaGeneral;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const char* sz_name : kEFWPercentNames)
    {
        // The ids are looked up by name in the current definitions. Without the test for a
        // positive id, the -1 used when there is no manager would match a row whose DataId is -1.
        const std::int32_t n_id = p_defs != nullptr ? p_defs->GetIdByUniqueName(sz_name) : -1;
        if (n_id > 0 && n_id == row.nDataId)
            return kFormulaEFWPercent;
    }
    return kFormulaOB;
}

// The method an older index code stands for.
UMeasMeanMethod MethodOfOldCode(std::int32_t n_code)
{
    // Text that IntOf cannot read arrives here as 0 and is mapped exactly like a stored 0.
    switch (n_code)
    {
    case MEAS_DB_INDEX_LATEST:
        return MEAN_USE_LATEST;
    case MEAS_DB_INDEX_AVERAGE:
        return MEAN_USE_AVERAGE;
    case MEAS_DB_INDEX_MAX:
        return MEAN_USE_MAX;
    case MEAS_DB_INDEX_MIN:
        return MEAN_USE_MIN;
    default:
        return static_cast<UMeasMeanMethod>(kUnknownMethod);
    }
}

// DataId decides first and MeasId only splits the -1 rows: MeasId 500 is an anatomy picture, 499 a
// diagnosis text. Other DataIds give -1, which GetRptTemplateData groups by and passes on like the
// other types.
std::int32_t PictureType(const UMeasDBConvert::HistMeasRow& row)
{
    if (row.nDataId == kUltraPictureId)
        return RPT_TEMPLATE_ULTRA_PICTURE;
    if (row.nDataId == kGroupPictureId)
        return row.nMeasId >= kFirstAnatomyMeasId ? RPT_TEMPLATE_ANATOMY_PICTURE : RPT_TEMPLATE_DIAGNOSE;
    return -1;
}

// Every row the query finds, each read by `read_one`, in the order the
// database returns them.
template <typename Row, typename ReadOne>
void ReadRows(UDBSession* p_session, const char* sz_table, const char* sz_fields, UQueryExpression* p_condition,
              std::vector<Row>& vec_rows, const ReadOne& read_one)
{
    if (p_session == nullptr)
        return;
    // One record set is stepped through all rows, so read_one has to copy what it needs; the rows
    // must not refer to the record set once Finalize has run.
    UDBRecordSet* p_rows = p_session->GetRecordSet(sz_table, sz_fields, p_condition, nullptr);
    for (; p_rows != nullptr && !p_rows->AtEnd(); p_rows->StepRow())
        vec_rows.push_back(read_one(*p_rows));
    // Reached also when the query gave no record set, so the session is finalized before the next
    // query in either case.
    p_session->Finalize();
}

// Writes rows into the working database in one transaction of their own;
// nothing at all for no rows. The results are not judged: a row that
// cannot be written leaves the others.
template <typename Row, typename WriteOne>
void WriteRows(UMeasDBService& service, const std::vector<Row>& vec_rows, const WriteOne& write_one)
{
    if (vec_rows.empty())
        return;
    service.StartTransaction();
    for (const Row& row : vec_rows)
        write_one(row);
    service.CommitTransaction();
}

// DataItemId = each kind, joined by OR.
UQueryExpression KindCondition(std::initializer_list<std::int32_t> kinds)
{
    UQueryExpression condition;
    for (std::int32_t n_kind : kinds)
        condition.Or(UQueryExpression::EqualExp("DataItemId", n_kind));
    return condition;
}
} // namespace

UMeasDBConvert::StepHook UMeasDBConvert::SetStepHook(StepHook p_hook) { return g_stepHook.exchange(p_hook); }

UMeasDBConvert::UMeasDBConvert(const char* sz_path)
{
    // A missing file, a folder or a symbolic link ends the work before a session is opened on the
    // path.
    if (sz_path == nullptr || sz_path[0] == '\0' || !IsRegularFile(sz_path))
        return;
    const std::string str_path(sz_path);
    bool b_older = false;
    std::int32_t n_version = 0;
    {
        // The inner scope closes the probe before either route opens, loads or replaces the file.
        // The version it reads matters only to RewriteCurrentStore; the table alone marks a store
        // as older.
        UDBSession probe(sz_path);
        b_older = probe.IsTableExists(kHistTable);
        n_version = probe.GetDBCustomVersion();
    }
    if (b_older)
        ConvertOlderStore(str_path);
    else
        RewriteCurrentStore(str_path, n_version);
}

UMeasDBConvert::~UMeasDBConvert()
{
    // The old session lives until here, so GetMachineType can be asked after the conversion. After
    // a rewrite both pointers are null and the deletes do nothing.
    delete m_pOldSession;
    delete m_pService;
}

void UMeasDBConvert::RenameOldDBCreateNewDB(const char* sz_path)
{
    // A second call returns while a session exists; otherwise it would overwrite both owning
    // pointers and leak what they hold.
    if (sz_path == nullptr || !IsRegularFile(sz_path) || m_pOldSession != nullptr)
        return;
    const std::string str_keep_as = FolderOf(sz_path) + "/" + s_szOldFileName;
    // Another file of that name is never replaced; the same file under both
    // names is a conversion stopped after it kept the old file, which goes
    // on from there.
    if (::access(str_keep_as.c_str(), F_OK) == 0 && !SameFile(str_keep_as, sz_path))
        return;
    // The members are set only after the name check has passed, so ConvertOlderStore can take a
    // null m_pOldSession to mean that nothing may be converted.
    m_strKeepAs = str_keep_as;
    m_pOldSession = new UDBSession(sz_path);
    m_pService = new UMeasDBService(UMeasDBService::s_szMemoryPath);
}

void UMeasDBConvert::ConvertOlderStore(const std::string& str_path)
{
    RenameOldDBCreateNewDB(str_path.c_str());
    if (m_pOldSession == nullptr)
        return;
    // A damaged store would be converted in part and then set aside: it
    // stays as it is instead.
    if (!m_pOldSession->IntegrityCheckDatabase())
        return;
    ConvertDataBase();
    ReachStep(Step::Read);
    // m_pOldSession is not closed first. Linking and renaming change names and not an open file,
    // so a file it holds open remains the old store.
    ReplaceFile(str_path, m_strKeepAs);
}

void UMeasDBConvert::RewriteCurrentStore(const std::string& str_path, std::int32_t n_version)
{
    // What a newer release stored would be lost in a store of this one.
    if (n_version > UMeasDBTableDefs::s_nDataVersion)
        return;
    m_pService = new UMeasDBService(UMeasDBService::s_szMemoryPath);
    // If loading fails the replace is skipped, so an incomplete working database is not written
    // over the path.
    if (m_pService->LoadFromFile(str_path.c_str()))
    {
        // The new file says data version 10020: the qualifier rewrites of
        // the steps the file has not had yet are made on its rows first, so
        // that its values stay where reports look for them.
        static constexpr std::int32_t s_nSteps[] = {10000, 10010, UMeasDBTableDefs::s_nDataVersion};
        // A version of 0 or less gets no rewrite steps; the file is then just saved afresh.
        if (n_version > 0 && n_version < UMeasDBTableDefs::s_nDataVersion)
        {
            // A second handle on the working database's manager, which stays
            // the service's.
            UDBSession working(m_pService->GetDBManage(), nullptr);
            // Each pass applies the step that follows s_nSteps[i], hence the bound on i + 1. A
            // file at 10000 gets 10010 and then 10020; a file at 10010 fails the first test and
            // gets 10020 only.
            for (std::size_t i = 0; i + 1 < std::size(s_nSteps); ++i)
                if (s_nSteps[i] >= n_version)
                    UMeasUpdateDataInit::Instance().Apply(working, s_nSteps[i + 1]);
        }
        ReachStep(Step::Read);
        // The empty name tells ReplaceFile to keep no second name for the old file.
        ReplaceFile(str_path, std::string());
    }
    // The working database is released at once.
    delete m_pService;
    // Set to null because the destructor deletes this pointer too.
    m_pService = nullptr;
}

bool UMeasDBConvert::ReplaceFile(const std::string& str_path, const std::string& str_keep_as)
{
    UAtomicFileReplace replace;
    if (!replace.Prepare(str_path.c_str()))
        return false;
    if (!m_pService->SaveToFile(replace.TempPath()))
        return false;
    ReachStep(Step::TempWritten);
    // The content must be on disk before the rename. Otherwise a power cut could leave the path
    // naming a file whose data was not yet written.
    if (!SyncFile(replace.TempPath()))
        return false;
    ReachStep(Step::TempSynced);
    // Remembers whether this call made the second name, so that a failed commit removes only its
    // own link and not one left by an earlier, stopped conversion.
    bool b_linked = false;
    if (!str_keep_as.empty())
    {
        // When the second name already belongs to this file, link() would fail because the name
        // exists, and a stopped conversion could not go on.
        if (!SameFile(str_keep_as, str_path))
        {
            // link() never replaces: a file that took the name meanwhile
            // stops the conversion.
            if (::link(str_path.c_str(), str_keep_as.c_str()) != 0)
                return false;
            b_linked = true;
        }
        ReachStep(Step::OldKept);
    }
    // The link has to come before the commit: the rename takes the path away from the old file,
    // which would then have no name left.
    if (!replace.Commit())
    {
        // This removes a name and not the data, as the old file still has the path as its other
        // name.
        if (b_linked)
            ::unlink(str_keep_as.c_str());
        return false;
    }
    ReachStep(Step::Replaced);
    return true;
}

void UMeasDBConvert::ConvertDataBase()
{
    // Public, so it may be called without RenameOldDBCreateNewDB; the Get methods below
    // dereference m_pService without a test of their own.
    if (m_pOldSession == nullptr || m_pService == nullptr)
        return;
    GetAssignData();
    GetFormulaInfo();
    GetMeasAnalysis();
    GetMeasDataAndMeasType();
    GetMeasMethodInfo();
    GetRptTemplateData();
    GetSpecialData();
}

std::string UMeasDBConvert::GetMachineType()
{
    std::string str_machine;
    if (m_pOldSession == nullptr)
        return str_machine;
    UQueryExpression condition;
    // Rows with an empty machine type are filtered out by the query, so the first row returned is
    // the answer. No such row, or no open store, gives an empty string.
    condition.And(UQueryExpression::NotEqualExp("MachineType", ""));
    UDBRecordSet* p_rows = m_pOldSession->GetRecordSet("FileDBVersion", "MachineType", &condition, nullptr);
    if (p_rows != nullptr && !p_rows->AtEnd())
        str_machine = p_rows->ReadString("MachineType", "");
    m_pOldSession->Finalize();
    return str_machine;
}

void UMeasDBConvert::GetAllMeasDataByCondition(const char* sz_table, UQueryExpression* p_condition,
                                               std::vector<HistMeasRow>& vec_rows)
{
    // The lambda captures nothing, which works because GetRowData is static.
    ReadRows(m_pOldSession, sz_table, "*", p_condition, vec_rows, [](UDBRecordSet& rs) {
        HistMeasRow row;
        GetRowData(&rs, row);
        return row;
    });
}

void UMeasDBConvert::GetRowData(UDBRecordSet* p_record_set, HistMeasRow& row)
{
    UDBRecordSet& rs = *p_record_set;
    row.nSeriesIndex = rs.ReadInt("TAG_SeriesIndex", 0);
    row.nCategory = rs.ReadInt("Category", 0);
    row.nMeasId = rs.ReadInt("MeasId", 0);
    row.strMeasGUId = rs.ReadString("MeasGUId", "");
    row.strQualifier = rs.ReadString("Qualifier", "");
    row.nDataId = rs.ReadInt("DataId", 0);
    row.strDataGUId = rs.ReadString("DataGUId", "");
    row.nDataItemId = rs.ReadInt("DataItemId", 0);
    row.nResultNo = rs.ReadInt("ResultNo", 0);
    row.strValue = rs.ReadString("Value", "");
    row.nEdit = rs.ReadInt("Edit", 0);
    row.nUnit = rs.ReadInt("Unit", 0);
    row.nDataType = rs.ReadInt("DataType", 0);
    row.nValid = rs.ReadInt("Valid", 0);
    row.nScanMode = rs.ReadInt("ScanMode", 0);
    // Reduced to a flag: 1 and above count as displayed, 0 and negative values as not.
    row.bRptDisplay = rs.ReadInt("RptDisplay", 0) > 0;
    row.uControllerUID = GuidOf(rs.ReadString("ControllerUID", ""));
}

void UMeasDBConvert::GetAllAssignData(const char* sz_table, std::vector<AssignRow>& vec_rows)
{
    ReadRows(m_pOldSession, sz_table, "*", nullptr, vec_rows, [](UDBRecordSet& rs) {
        AssignRow row;
        row.uId = GuidOf(rs.ReadString("Id", ""));
        row.strName = rs.ReadString("Name", "");
        row.strValue = rs.ReadString("Value", "");
        row.nUnit = rs.ReadInt("Unit", 0);
        row.strRptName = rs.ReadString("RptName", "");
        row.bEdited = rs.ReadInt("Edited", 0) != 0;
        row.uCID = GuidOf(rs.ReadString("CID", ""));
        return row;
    });
}

// The query names just the three columns that a FindRow holds.
void UMeasDBConvert::GetFindData(const char* sz_table, std::vector<FindRow>& vec_rows)
{
    ReadRows(m_pOldSession, sz_table, "DataId,Qualifier,Value", nullptr, vec_rows, [](UDBRecordSet& rs) {
        FindRow row;
        row.uDataId = GuidOf(rs.ReadString("DataId", ""));
        row.strQualifier = rs.ReadString("Qualifier", "");
        row.strValue = rs.ReadString("Value", "");
        return row;
    });
}

void UMeasDBConvert::GetAssignData()
{
    std::vector<AssignRow> vec_rows;
    GetAllAssignData(kAssignTable, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const AssignRow& row) {
        // This id is also the one the saved row carries as its controller id, so the delete has to
        // come before the Save.
        m_pService->DeleteData(row.uCID);
        UMeasDBAssignData::Data data;
        data.mItemId = row.uId;
        data.m_strName = row.strName;
        data.m_strValue = row.strValue;
        data.m_nUnit = row.nUnit;
        data.m_strRptName = row.strRptName;
        data.m_bEdit = row.bEdited;
        data.m_uControllerUID = row.uCID;
        UMeasDBAssignData(data).Save(m_pService);
    });
}

void UMeasDBConvert::GetFormulaInfo()
{
    std::vector<HistMeasRow> vec_rows;
    UQueryExpression condition = KindCondition({kKindFormula, kKindFormulaOB});
    GetAllMeasDataByCondition(kHistTable, &condition, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const HistMeasRow& row) {
        const UMeasQualifier qualifier = ParsedQualifier(row.strQualifier);
        m_pService->SaveFormula(row.nDataId, &qualifier, FormulaType(row), row.strValue);
    });
}

void UMeasDBConvert::GetMeasAnalysis()
{
    std::vector<HistMeasRow> vec_rows;
    UQueryExpression condition;
    // The ranges are inclusive and joined by OR: DataId 8054 is taken, 8055 lies in none of them.
    // No kind is tested, so a formula row inside a range is selected here as well as by
    // GetFormulaInfo.
    for (const auto& range : kAnalysisRanges)
        condition.Or(UQueryExpression::BetweenExp("DataId", range[0], range[1]));
    GetAllMeasDataByCondition(kHistTable, &condition, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const HistMeasRow& row) {
        // SaveAnalysisData takes its id as text, so the number 2001 is passed as "2001", while the
        // find rows below pass the text of their GUID.
        m_pService->SaveAnalysisData(row.strValue, std::to_string(row.nDataId), row.strQualifier);
    });
    std::vector<FindRow> vec_find;
    GetFindData(kFindTable, vec_find);
    WriteRows(*m_pService, vec_find, [this](const FindRow& row) {
        m_pService->SaveAnalysisData(row.strValue, GuidText(row.uDataId), row.strQualifier);
    });
}

void UMeasDBConvert::GetMeasDataAndMeasType()
{
    std::vector<HistMeasRow> vec_rows;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("DataItemId", kKindValue));
    // The counterpart of the condition in GetMeasAnalysis: a kind 0 row with DataId 8050 is saved
    // there and left out here, so a change to the ranges moves rows between the two.
    for (const auto& range : kAnalysisRanges)
        condition.And(UQueryExpression::NotBetweenExp("DataId", range[0], range[1]));
    GetAllMeasDataByCondition(kHistTable, &condition, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const HistMeasRow& row) {
        UUnivMeasData data;
        data.m_nItemId = row.nDataId;
        data.m_strQualifier = row.strQualifier;
        data.m_nMeasSequence = row.nResultNo;
        data.m_nEdited = row.nEdit;
        data.m_nScanMode = row.nScanMode;
        data.m_uid = row.uControllerUID;
        // Set for every row; the stored Valid column is carried by m_nDataFlag below instead.
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nValueType = 0;
        value.m_nUnit = row.nUnit;
        value.m_nDataFlag = row.nValid;
        // "12.5" with data type 0 becomes 12.5, with data type 2 it becomes 0.0. The narrowing to
        // float can drop digits, but m_strText keeps the text as stored.
        value.m_value.fValue =
            IsNumericDataType(row.nDataType) ? static_cast<float>(UMeasDecimalText::Read(row.strValue.c_str())) : 0.0f;
        value.m_strText = row.strValue;
        data.m_vecData.push_back(value);
        m_pService->SaveData(&data);
        // The state is addressed by DataId alone, without qualifier or result number, so among
        // several rows of one item the last one read makes the final call.
        m_pService->UpdateItemDisplayState(row.nDataId, row.bRptDisplay ? 1 : 0);
    });
}

void UMeasDBConvert::GetMeasMethodInfo()
{
    std::vector<HistMeasRow> vec_rows;
    UQueryExpression condition = KindCondition({kKindMethod});
    GetAllMeasDataByCondition(kHistTable, &condition, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const HistMeasRow& row) {
        const UMeasQualifier qualifier = ParsedQualifier(row.strQualifier);
        // The code is stored as text in Value: IntOf reads the number, then MethodOfOldCode maps
        // it to a current method.
        m_pService->SaveMeasMethod(row.nDataId, &qualifier, MethodOfOldCode(IntOf(row.strValue)));
    });
}

void UMeasDBConvert::GetRptTemplateData()
{
    std::vector<HistMeasRow> vec_read;
    UQueryExpression condition = KindCondition({kKindPicture});
    GetAllMeasDataByCondition(kHistTable, &condition, vec_read);
    // From the front: a row, then every later row of its name and picture
    // type, in read order, make one group.
    struct Group
    {
        std::string strName;
        std::int32_t nType;
        std::vector<std::string> vecPictures;
    };
    std::vector<Group> vec_groups;
    // A list, because rows are taken out of the middle during the walk while the rest must keep
    // their read order.
    std::list<HistMeasRow> list_rows(vec_read.begin(), vec_read.end());
    while (!list_rows.empty())
    {
        // A copy and not a reference, since pop_front destroys the element.
        const HistMeasRow first = list_rows.front();
        list_rows.pop_front();
        // Rows A, B, A of one picture type give group A with two pictures, then group B with one.
        // The braces fill name, type and pictures in the order the struct declares them.
        Group group{first.strMeasGUId, PictureType(first), {first.strValue}};
        for (auto it = list_rows.begin(); it != list_rows.end();)
        {
            if (it->strMeasGUId == group.strName && PictureType(*it) == group.nType)
            {
                group.vecPictures.push_back(it->strValue);
                // erase returns the element after the removed one, so this branch must not advance
                // the iterator again.
                it = list_rows.erase(it);
            }
            else
            {
                ++it;
            }
        }
        vec_groups.push_back(std::move(group));
    }
    WriteRows(*m_pService, vec_groups, [this](const Group& group) {
        // A group is saved by one call with all its pictures, under the name read from MeasGUId.
        m_pService->SaveRptImageData(group.vecPictures, group.strName.c_str(),
                                     static_cast<URptTemplateDataType>(group.nType));
    });
}

void UMeasDBConvert::GetSpecialData()
{
    std::vector<HistMeasRow> vec_rows;
    // The kinds are listed by index, so a kind added to kSpecialKinds has to be added here too or
    // its rows are not read.
    UQueryExpression condition = KindCondition({kSpecialKinds[0], kSpecialKinds[1], kSpecialKinds[2], kSpecialKinds[3]});
    GetAllMeasDataByCondition(kHistTable, &condition, vec_rows);
    WriteRows(*m_pService, vec_rows, [this](const HistMeasRow& row) {
        // The position in kSpecialKinds is the new kind: 5 gives 0, 13 gives 1, 16 gives 3. The
        // query returns just these four kinds, so the search ends on a match before the bound.
        std::int32_t n_kind = 0;
        while (n_kind < static_cast<std::int32_t>(std::size(kSpecialKinds)) && kSpecialKinds[n_kind] != row.nDataItemId)
            ++n_kind;
        m_pService->SaveSpecialData(row.strValue, row.nDataId, row.strQualifier, row.nResultNo,
                                    static_cast<UMeasAppendInfo>(n_kind));
    });
}
