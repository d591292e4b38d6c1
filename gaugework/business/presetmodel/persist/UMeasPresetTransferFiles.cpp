#include "UMeasPresetTransferFiles.h"

#include "UDBSession.h"
#include "UMeasStudyDBService.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
constexpr const char* kUserImagePrefix = "User Defined";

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

// A new folder with a unique name made from the prefix.
std::string MakeUniqueFolder(const std::string& str_prefix)
{
    std::string str_template = str_prefix + "XXXXXX";
    if (::mkdtemp(str_template.data()) == nullptr)
        return {};
    return str_template;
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
    std::error_code ec;
    if (!m_strStaged.empty())
        fs::remove_all(m_strStaged, ec);
    m_strStaged.clear();
}

bool UMeasPresetTransferFiles::CopySource(const std::string& str_work_folder, bool b_with_reports)
{
    std::error_code ec;
    if (m_strSrcDb.empty() || !fs::is_regular_file(m_strSrcDb, ec) || str_work_folder.empty())
        return false;
    fs::create_directories(str_work_folder, ec);
    const std::string str_folder = MakeUniqueFolder(WithoutSeparator(str_work_folder) + "/meas-transfer-");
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
        return false;
    }
    m_strWorkDb = str_copy;
    return true;
}

std::string UMeasPresetTransferFiles::SourceReports() const
{
    return UMeasStudyDBService::GetXmlReportPath(SourceFile());
}

bool UMeasPresetTransferFiles::StageReports(const std::string& str_from_folder)
{
    RemoveStaged();
    m_ePublished = Published::NO;
    m_strTarget = WithoutSeparator(UMeasStudyDBService::GetXmlReportPath(m_strDstDb));
    const fs::path parent = fs::path(m_strTarget).parent_path();
    std::error_code ec;
    if (m_strTarget.empty() || (!parent.empty() && !fs::create_directories(parent, ec) && ec))
        return false;
    m_strStaged = MakeUniqueFolder(m_strTarget + ".transfer-");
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

bool UMeasPresetTransferFiles::Publish()
{
    if (m_ePublished != Published::NO)
        return false;
    std::error_code ec;
    if (m_strStaged.empty())
    {
        m_ePublished = Published::NOTHING;
        return true;
    }
    const bool b_target = fs::exists(fs::symlink_status(m_strTarget, ec));
    if (!b_target && fs::is_empty(m_strStaged, ec))
    {
        m_ePublished = Published::NOTHING;
        return true;
    }
    // One rename, so the folder is never missing or half there: the two
    // folders change places, or the new one takes a free name.
    const unsigned n_flags = b_target ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, m_strStaged.c_str(), AT_FDCWD, m_strTarget.c_str(), n_flags) != 0)
    {
        USysLog::Instance()->Warn(kLogName, UStrLogItem("report folder %s cannot be replaced", m_strTarget.c_str()));
        return false;
    }
    m_ePublished = b_target ? Published::EXCHANGED : Published::RENAMED;
    if (!b_target)
        m_strStaged.clear();
    return true;
}

bool UMeasPresetTransferFiles::Withdraw()
{
    bool b_ok = false;
    switch (m_ePublished)
    {
    case Published::EXCHANGED:
        b_ok = ::renameat2(AT_FDCWD, m_strStaged.c_str(), AT_FDCWD, m_strTarget.c_str(), RENAME_EXCHANGE) == 0;
        break;
    case Published::RENAMED:
    {
        // The new folder goes back to a staged name and is removed with it.
        const std::string str_aside = MakeUniqueFolder(m_strTarget + ".transfer-");
        b_ok = !str_aside.empty() && ::rename(m_strTarget.c_str(), str_aside.c_str()) == 0;
        if (!str_aside.empty())
            m_strStaged = str_aside;
        break;
    }
    case Published::NOTHING: b_ok = true; break;
    case Published::NO: return false;
    }
    if (b_ok)
        m_ePublished = Published::NO;
    return b_ok;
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
