#include "UMeasPresetTransferFiles.h"

#include "UAtomicFileReplace.h"
#include "UDBRecordSet.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UMeasStudyDBService.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
constexpr const char* kUserImagePrefix = "User Defined";
constexpr const char* kWorkPrefix = "meas-transfer-";
// A staged report folder is named after the folder it replaces.
constexpr const char* kStagedInfix = ".transfer-";
constexpr size_t kUniqueChars = 6; // what mkdtemp puts in place of "XXXXXX"
// The row of a committed exchange, in the destination database, and the
// file in the staged folder that tells it has not been exchanged yet (its
// content is the staged folder's name).
constexpr const char* kExchangeTable = "MeasReportExchange";
constexpr const char* kMarkerFile = ".exchange";

// Copies the folders and regular files below the source into the
// destination (which exists); links and other special files are left out,
// so nothing outside the source folder is read through them.
bool CopyTree(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
    {
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            return false;
        const fs::path target = to / it->path().filename();
        if (fs::is_directory(status))
        {
            if (!fs::create_directory(target, ec) || !CopyTree(it->path(), target))
                return false;
        }
        else if (fs::is_regular_file(status) && !fs::copy_file(it->path(), target, ec))
            return false;
    }
    return !ec;
}

bool SyncPath(const fs::path& path, bool b_folder)
{
    const int n_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (b_folder ? O_DIRECTORY : 0));
    if (n_fd < 0)
        return false;
    const bool b_ok = ::fsync(n_fd) == 0;
    ::close(n_fd);
    return b_ok;
}

// The bytes of one file into another that exists (keeping its mode), on
// the disk before the answer: a rename may otherwise reach the disk first.
bool CopyAndSync(const std::string& str_from, const char* sz_to)
{
    const int n_in = ::open(str_from.c_str(), O_RDONLY | O_CLOEXEC);
    const int n_out = ::open(sz_to, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    bool b_ok = n_in >= 0 && n_out >= 0;
    char sz_buffer[65536];
    while (b_ok)
    {
        const ssize_t n_read = ::read(n_in, sz_buffer, sizeof(sz_buffer));
        if (n_read < 0 && errno == EINTR)
            continue;
        if (n_read <= 0)
        {
            b_ok = n_read == 0;
            break;
        }
        for (ssize_t n_done = 0; b_ok && n_done < n_read;)
        {
            const ssize_t n_written = ::write(n_out, sz_buffer + n_done, static_cast<size_t>(n_read - n_done));
            if (n_written < 0 && errno == EINTR)
                continue;
            b_ok = n_written > 0;
            n_done += n_written > 0 ? n_written : 0;
        }
    }
    b_ok = b_ok && ::fsync(n_out) == 0;
    if (n_out >= 0 && ::close(n_out) != 0)
        b_ok = false;
    if (n_in >= 0)
        ::close(n_in);
    return b_ok;
}

// Every file and folder below the folder, and the folder, on the disk.
bool SyncTree(const fs::path& folder)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            return false;
        if ((fs::is_directory(status) || fs::is_regular_file(status)) &&
            !SyncPath(it->path(), fs::is_directory(status)))
            return false;
    }
    return !ec && SyncPath(folder, true);
}

// A new folder with a unique name made from the prefix, held by the lock of
// `n_hold` until the descriptor is closed, so that no clean-up takes it for
// a dead transfer's. Empty when none can be made.
std::string MakeHeldFolder(const std::string& str_prefix, int& n_hold)
{
    for (int n_attempt = 0; n_attempt < 8; ++n_attempt)
    {
        std::string str_folder = str_prefix + "XXXXXX";
        if (::mkdtemp(str_folder.data()) == nullptr)
            return {};
        const int n_fd = ::open(str_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (n_fd < 0)
            continue;
        // A clean-up that saw the folder before the lock may have removed
        // it in the meantime: then another name.
        struct stat st;
        if (::flock(n_fd, LOCK_EX) != 0 || ::fstat(n_fd, &st) != 0 || st.st_nlink == 0)
        {
            ::close(n_fd);
            continue;
        }
        n_hold = n_fd;
        return str_folder;
    }
    return {};
}

void Release(int& n_hold)
{
    if (n_hold >= 0)
        ::close(n_hold);
    n_hold = -1;
}

bool IsUniqueName(const std::string& str_name, const std::string& str_prefix)
{
    return str_name.size() == str_prefix.size() + kUniqueChars &&
           str_name.compare(0, str_prefix.size(), str_prefix) == 0 &&
           str_name.find_first_of("/\\", str_prefix.size()) == std::string::npos;
}

// Removes the folders in `parent` named from the prefix that no running
// transfer holds (those of killed transfers), but `str_keep`. A link is
// never followed.
void RemoveDeadFolders(const fs::path& parent, const std::string& str_prefix, const std::string& str_keep)
{
    std::vector<fs::path> vec_found;
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string str_name = it->path().filename().string();
        std::error_code ec_status;
        if (str_name != str_keep && IsUniqueName(str_name, str_prefix) &&
            fs::is_directory(it->symlink_status(ec_status)))
            vec_found.push_back(it->path());
    }
    for (const fs::path& folder : vec_found)
    {
        const int n_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (n_fd < 0)
            continue;
        if (::flock(n_fd, LOCK_EX | LOCK_NB) == 0)
        {
            std::error_code ec_remove;
            fs::remove_all(folder, ec_remove);
        }
        ::close(n_fd);
    }
}

std::string ReadMarker(const fs::path& folder)
{
    std::string str_text;
    const int n_fd = ::open((folder / kMarkerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (n_fd < 0)
        return str_text;
    char sz_buffer[256];
    ssize_t n_read = 0;
    while ((n_read = ::read(n_fd, sz_buffer, sizeof(sz_buffer))) > 0 && str_text.size() < 4096)
        str_text.append(sz_buffer, static_cast<size_t>(n_read));
    ::close(n_fd);
    return str_text;
}

bool WriteMarker(const fs::path& folder, const std::string& str_name)
{
    const int n_fd =
        ::open((folder / kMarkerFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (n_fd < 0)
        return false;
    bool b_ok = ::write(n_fd, str_name.data(), str_name.size()) == static_cast<ssize_t>(str_name.size()) &&
                ::fsync(n_fd) == 0;
    b_ok = ::close(n_fd) == 0 && b_ok;
    return b_ok;
}

// One rename puts the staged folder in the target's place, so the folder is
// never missing or half there: the two change places, or the staged one
// takes a free name.
bool SwapIn(const std::string& str_staged, const std::string& str_target)
{
    std::error_code ec;
    const bool b_target = fs::exists(fs::symlink_status(str_target, ec));
    const unsigned n_flags = b_target ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, str_staged.c_str(), AT_FDCWD, str_target.c_str(), n_flags) != 0)
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("report folder %s cannot be replaced", str_target.c_str()));
        return false;
    }
    SyncPath(fs::path(str_target).parent_path(), true);
    return true;
}

// After the exchange: the mark leaves the folder now in use, then the
// record goes. The old folder, at the staged name, is removed by the caller.
void Conclude(const std::string& str_db, const std::string& str_target, const std::string& str_name)
{
    if (ReadMarker(str_target) == str_name)
    {
        std::error_code ec;
        fs::remove(fs::path(str_target) / kMarkerFile, ec);
        SyncPath(str_target, true);
    }
    UDBSession session(str_db.c_str());
    const std::string str_drop = std::string("DROP TABLE IF EXISTS ") + kExchangeTable + ";";
    if (!session.IsDBOpenSuccess() || !session.ExecDML(str_drop.c_str()))
        USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: %s keeps its finished exchange record",
                                                        str_db.c_str()));
}

// The staged folder names a committed exchange of the database records:
// normally none or one; false when the record cannot be read.
bool ReadRecord(const std::string& str_db, bool& b_recorded, std::vector<std::string>& vec_names)
{
    b_recorded = false;
    UDBSession session(str_db.c_str());
    if (!session.IsDBOpenSuccess())
        return false;
    if (!session.IsTableExists(kExchangeTable))
        return true;
    b_recorded = true;
    UDBRecordSet* p_rows = session.ExecQuery((std::string("SELECT Staged FROM ") + kExchangeTable + ";").c_str());
    if (p_rows == nullptr)
        return false;
    for (; !p_rows->AtEnd(); p_rows->StepRow())
        vec_names.emplace_back(p_rows->ReadString(0, ""));
    session.Finalize();
    return true;
}

// Runs the statement with the name bound as its one parameter.
bool InsertName(UDBSession* p_session, const std::string& str_sql, const std::string& str_name)
{
    UDBManage* p_manage = p_session->GetDBManage();
    UDBStatement* p_stmt = p_manage != nullptr ? p_manage->CompileStatement(str_sql.c_str(), -1, true) : nullptr;
    if (p_stmt == nullptr)
        return false;
    p_session->ErrorCode(); // start from a clear code
    bool b_ok = p_stmt->IsPrepared() && p_stmt->BindText(1, str_name.c_str()) == 0;
    if (b_ok)
    {
        p_stmt->Execute();
        b_ok = p_session->ErrorCode() == 0;
    }
    p_manage->ReleaseDBStatement(p_stmt);
    return b_ok;
}

// A file name of one plain component.
bool IsPlainName(const std::string& str_name)
{
    return !str_name.empty() && str_name != "." && str_name != ".." &&
           str_name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
} // namespace

UMeasPresetTransferFiles::UMeasPresetTransferFiles(std::string str_src_db, std::string str_dst_db)
    : m_strSrcDb(std::move(str_src_db)), m_strDstDb(std::move(str_dst_db))
{
}

UMeasPresetTransferFiles::~UMeasPresetTransferFiles()
{
    RemoveStaged();
    std::error_code ec;
    if (!m_strWorkFolder.empty())
        fs::remove_all(m_strWorkFolder, ec);
    Release(m_nWorkHold);
}

std::string UMeasPresetTransferFiles::WithoutSeparator(const std::string& str_folder)
{
    std::string str_out = str_folder;
    while (str_out.size() > 1 && (str_out.back() == '/' || str_out.back() == '\\'))
        str_out.pop_back();
    return str_out;
}

void UMeasPresetTransferFiles::RemoveStaged()
{
    // After an exchange the staged path holds the old folder: it goes too.
    // A committed exchange that did not happen keeps it for the next open.
    std::error_code ec;
    if (!m_strStaged.empty() && !m_bKeepStaged)
        fs::remove_all(m_strStaged, ec);
    m_strStaged.clear();
    m_bRecorded = false;
    Release(m_nStagedHold);
}

bool UMeasPresetTransferFiles::FinishExchange(const std::string& str_db)
{
    const std::string str_target = WithoutSeparator(UMeasStudyDBService::GetXmlReportPath(str_db));
    std::error_code ec;
    if (str_db.empty() || str_target.empty() || !fs::is_regular_file(str_db, ec))
        return true;
    const fs::path parent = fs::path(str_target).parent_path();
    const std::string str_prefix = fs::path(str_target).filename().string() + kStagedInfix;
    bool b_recorded = false;
    std::vector<std::string> vec_names;
    bool b_ok = ReadRecord(str_db, b_recorded, vec_names);
    std::string str_keep;
    if (b_ok && b_recorded)
    {
        // The name is read from a file that may come from elsewhere: it
        // reaches no folder but a staged one beside the report folder.
        if (vec_names.size() == 1 && IsUniqueName(vec_names.front(), str_prefix))
        {
            const std::string& str_name = vec_names.front();
            const std::string str_staged = (parent / str_name).string();
            // Still marked: the committed exchange has not happened yet.
            std::error_code ec_staged;
            const bool b_pending = fs::is_directory(fs::symlink_status(str_staged, ec_staged)) &&
                                   ReadMarker(str_staged) == str_name;
            if (b_pending && !SwapIn(str_staged, str_target))
            {
                str_keep = str_name;
                b_ok = false;
            }
            else
            {
                USysLog::Instance()->Info(kLogName, UStrLogItem("preset transfer: report folder %s completed",
                                                                str_target.c_str()));
                Conclude(str_db, str_target, str_name);
            }
        }
        else
        {
            USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: %s records no usable exchange; dropped",
                                                            str_db.c_str()));
            Conclude(str_db, str_target, std::string());
        }
    }
    RemoveDeadFolders(parent, str_prefix, str_keep);
    return b_ok;
}

void UMeasPresetTransferFiles::RemoveDeadWork(const std::string& str_work_folder)
{
    if (!str_work_folder.empty())
        RemoveDeadFolders(WithoutSeparator(str_work_folder), kWorkPrefix, std::string());
}

bool UMeasPresetTransferFiles::CopySource(const std::string& str_work_folder, bool b_with_reports)
{
    std::error_code ec;
    if (m_strSrcDb.empty() || !fs::is_regular_file(m_strSrcDb, ec) || str_work_folder.empty())
        return false;
    fs::create_directories(str_work_folder, ec);
    RemoveDeadWork(str_work_folder);
    const std::string str_folder = MakeHeldFolder(WithoutSeparator(str_work_folder) + "/" + kWorkPrefix, m_nWorkHold);
    if (str_folder.empty())
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("no work folder below %s", str_work_folder.c_str()));
        return false;
    }
    m_strWorkFolder = str_folder;
    const std::string str_copy = str_folder + "/" + fs::path(m_strSrcDb).filename().string();
    bool b_ok = false;
    {
        UDBSession source(m_strSrcDb.c_str());
        b_ok = source.IsDBOpenSuccess() && source.BackupDB(str_copy.c_str());
    }
    const std::string str_reports = UMeasStudyDBService::GetXmlReportPath(m_strSrcDb);
    if (b_ok && b_with_reports && fs::is_directory(str_reports, ec))
    {
        const std::string str_copy_reports = WithoutSeparator(UMeasStudyDBService::GetXmlReportPath(str_copy));
        b_ok = fs::create_directory(str_copy_reports, ec) && CopyTree(str_reports, str_copy_reports);
    }
    if (!b_ok)
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: %s cannot be copied", m_strSrcDb.c_str()));
        fs::remove_all(m_strWorkFolder, ec);
        m_strWorkFolder.clear();
        Release(m_nWorkHold);
        return false;
    }
    m_strWorkDb = str_copy;
    return true;
}

std::string UMeasPresetTransferFiles::SourceReports() const
{
    return UMeasStudyDBService::GetXmlReportPath(SourceFile());
}

bool UMeasPresetTransferFiles::BuildDestination(bool b_from_existing)
{
    std::error_code ec;
    if (m_strWorkFolder.empty() || m_strDstDb.empty())
        return false;
    const fs::path parent = fs::path(m_strDstDb).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec)
        return false;
    // Beside the source's copy, which may carry the same file name.
    const std::string str_build = m_strWorkFolder + "/new-" + fs::path(m_strDstDb).filename().string();
    if (b_from_existing && fs::is_regular_file(m_strDstDb, ec))
    {
        UDBSession existing(m_strDstDb.c_str());
        if (!existing.IsDBOpenSuccess() || !existing.BackupDB(str_build.c_str()))
        {
            USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: %s cannot be read", m_strDstDb.c_str()));
            return false;
        }
    }
    m_strBuildDb = str_build;
    return true;
}

bool UMeasPresetTransferFiles::PlaceDestination()
{
    if (m_strBuildDb.empty())
        return true;
    UAtomicFileReplace replace;
    const bool b_ok =
        replace.Prepare(m_strDstDb.c_str()) && CopyAndSync(m_strBuildDb, replace.TempPath()) && replace.Commit();
    if (!b_ok)
        USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: %s cannot be replaced", m_strDstDb.c_str()));
    return b_ok;
}

bool UMeasPresetTransferFiles::StageReports(const std::string& str_from_folder)
{
    RemoveStaged();
    m_bKeepStaged = false;
    m_strTarget = WithoutSeparator(UMeasStudyDBService::GetXmlReportPath(m_strDstDb));
    const fs::path parent = fs::path(m_strTarget).parent_path();
    std::error_code ec;
    if (m_strTarget.empty() || (!parent.empty() && !fs::create_directories(parent, ec) && ec))
        return false;
    // A committed exchange still pending is completed first: the folder
    // copied or replaced is then the one of the rows.
    if (!FinishExchange(m_strDstDb))
        return false;
    m_strStaged = MakeHeldFolder(m_strTarget + kStagedInfix, m_nStagedHold);
    if (m_strStaged.empty())
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("no folder beside %s", m_strTarget.c_str()));
        return false;
    }
    if (!str_from_folder.empty() && fs::is_directory(str_from_folder, ec) && !CopyTree(str_from_folder, m_strStaged))
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("report folder %s cannot be copied", str_from_folder.c_str()));
        RemoveStaged();
        return false;
    }
    return true;
}

bool UMeasPresetTransferFiles::RecordExchange(UDBSession* p_session)
{
    m_bRecorded = false;
    std::error_code ec;
    if (m_strStaged.empty())
        return true;
    if (!fs::exists(fs::symlink_status(m_strTarget, ec)) && fs::is_empty(m_strStaged, ec))
        return true;
    // The staged folder is whole on the disk before the commit makes it the
    // folder of the rows.
    const std::string str_name = fs::path(m_strStaged).filename().string();
    const std::string str_table = std::string("main.") + kExchangeTable;
    const std::string str_create = "CREATE TABLE IF NOT EXISTS " + str_table + " (Staged TEXT NOT NULL);";
    const bool b_ok = p_session != nullptr && WriteMarker(m_strStaged, str_name) && SyncTree(m_strStaged) &&
                      p_session->ExecDML(str_create.c_str()) &&
                      p_session->ExecDML(("DELETE FROM " + str_table + ";").c_str()) &&
                      InsertName(p_session, "INSERT INTO " + str_table + " VALUES(?1);", str_name);
    if (!b_ok)
        USysLog::Instance()->Warn(kLogName, UStrLogItem("preset transfer: exchange of %s cannot be recorded",
                                                        m_strTarget.c_str()));
    m_bRecorded = b_ok;
    return b_ok;
}

bool UMeasPresetTransferFiles::Publish()
{
    if (!m_bRecorded)
        return true;
    if (!SwapIn(m_strStaged, m_strTarget))
    {
        // The rows are the new ones: their folder waits, recorded, for the
        // next open.
        m_bKeepStaged = true;
        return false;
    }
    Conclude(m_strDstDb, m_strTarget, fs::path(m_strStaged).filename().string());
    RemoveStaged();
    return true;
}

void UMeasPresetTransferFiles::AddImages(const std::vector<std::string>& vec_names)
{
    const std::string str_prefix = kUserImagePrefix;
    for (const std::string& str_name : vec_names)
    {
        if (str_name.compare(0, str_prefix.size(), str_prefix) != 0)
            continue;
        const std::string str_rest = str_name.substr(str_prefix.size());
        const std::string str_file = str_rest.empty() ? std::string() : str_rest.substr(1);
        if (str_rest.empty() || (str_rest[0] != '/' && str_rest[0] != '\\') || !IsPlainName(str_file))
        {
            USysLog::Instance()->Warn(kLogName, UStrLogItem("anatomy image \"%s\" is not a user image file name; "
                                                            "not copied",
                                                            str_name.c_str()));
            continue;
        }
        m_vecImages.push_back(str_file);
    }
}

bool UMeasPresetTransferFiles::CopyImages()
{
    if (m_vecImages.empty())
        return true;
    const fs::path from = fs::path(UMeasStudyDBService::GetCustomAnatomyImgsPath(m_strSrcDb)) / kUserImagePrefix;
    const fs::path to = fs::path(UMeasStudyDBService::GetCustomAnatomyImgsPath(m_strDstDb)) / kUserImagePrefix;
    std::error_code ec;
    fs::create_directories(to, ec);
    bool b_all = !ec;
    for (const std::string& str_file : m_vecImages)
    {
        ec.clear();
        if (!fs::is_regular_file(from / str_file, ec) ||
            !fs::copy_file(from / str_file, to / str_file, fs::copy_options::overwrite_existing, ec))
            b_all = false;
    }
    return b_all;
}
