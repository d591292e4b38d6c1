#include "ULogUtils.h"

#include "UDate.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UProcessLauncher.h"
#include "UStrLogItem.h"
#include "UStringArray.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UZufBaseConfigManager.h"

#include <regex>

std::string ULogUtils::mLogHome;
std::string ULogUtils::mLogFastHome;

namespace
{
const char* const kToolFolder = "./plugins/Tracebox";
const char* const kStateLogger = "zuvavir.state";
// Files dated further back than this many days leave the fast folder.
constexpr int kDaysKept = 3;

const char* Location(const char* key)
{
    return UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
}

bool IsFolder(const char* path)
{
    UFsObj fs;
    return path != nullptr && fs.IsDirExist(path);
}

// The tools run at idle priority in their own folder; nobody waits for them
// or looks at what they write.
void StartTool(const std::string& name, std::vector<std::string> args)
{
    UProcessLauncher::Options options;
    options.program = std::string(kToolFolder) + "/" + name;
    options.args = std::move(args);
    options.workDir = kToolFolder;
    options.priority = UProcessLauncher::Priority::Idle;
    UProcessLauncher::StartDetached(options);
}
} // namespace

void ULogUtils::Rotate()
{
    const char* home = Location("LOG_HOME");
    if (!IsFolder(home))
        return;
    mLogHome = home;
    const char* fastHome = Location("LOG_FAST_HOME");
    if (!IsFolder(fastHome))
        return;
    mLogFastHome = fastHome;
    MoveOldFiles();
}

void ULogUtils::MoveOldFiles()
{
    ZUF_ASSERT(!mLogFastHome.empty());
    UFileUtil util;
    UStringArray files;
    util.GetSubFile(mLogFastHome.c_str(), files);

    const UDate limit = USysTimer::CurrentDate().AddDays(-kDaysKept);
    const std::regex pattern(GetDatePattern());
    UStringArray old;
    for (int i = 0; i < files.size(); ++i)
    {
        const std::string entry = files[i];
        // Only the name is searched: a date in the folder's own path would
        // otherwise mark every file as old.
        const std::string name = entry.substr(entry.rfind('/') + 1);
        std::smatch match;
        if (!std::regex_search(name, match, pattern))
            continue;
        UDate date;
        GetDateFromString(date, match.str());
        if (date < limit)
            old.insert(UString(entry.c_str()));
    }
    if (old.size() > 0)
        util.MoveFiles(mLogHome.c_str(), old, nullptr, nullptr);
}

void ULogUtils::GetDateFromString(UDate& date, const std::string& text)
{
    // std::stoi reads as the log names were always read: leading blanks and a
    // sign allowed, stopping at the first non-digit; substr throws when the
    // text ends before a part starts.
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    date.SetDate(year, month, day);
}

std::string ULogUtils::GetDatePattern()
{
    return "\\d{4}-\\d{2}-\\d{2}";
}

void ULogUtils::UpdateMetrics()
{
    const char* logDir = Location("SystemLogDir");
    if (logDir == nullptr)
        return;
    const std::string dir = logDir;
    // The wild-card reaches the tool unexpanded; it picks the files itself.
    StartTool("Numbrook", {std::string(kToolFolder) + "/Numbrook", dir + "/*_Metrics_Log*.txt", dir + "/MetricsLog.txt"});
    USysLog::Instance()->Info(kStateLogger, UStrLogItem("Update Metrics"));
}

void ULogUtils::pack()
{
    StartTool("pack", {"pack"});
    USysLog::Instance()->Info(kStateLogger, UStrLogItem("log pack"));
}

void ULogUtils::ResetForTesting()
{
    mLogHome.clear();
    mLogFastHome.clear();
}
