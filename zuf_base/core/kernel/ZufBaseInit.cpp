#include "ZufBaseInit.h"

#include "LargeBufPool.h"
#include "RudevUrudev.h"
#include "UDeleteLaterObjectListManager.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFTFontManager.h"
#include "UFileUtil.h"
#include "UFontDescriptor.h"
#include "UFsObj.h"
#include "UGlobalCharsetCodec.h"
#include "UIntChecker.h"
#include "UInterruptVectorTable.h"
#include "ULogUtils.h"
#include "UMachineMetricsLogItem.h"
#include "UPeriPALImp.h"
#include "UStdLog.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UTimeZoneTable.h"
#include "UZufBaseConfigManager.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
// The standard log event that marks the start of the program.
const char* const kStartEventKey = "368E3F86-F463-4B27-AC9D-618DEEC4D932";
const char* const kLargeBufferDumpName = "/LargeBuffDump.txt";
const char* const kTerminal = "/dev/tty";

const char* Location(const char* key)
{
    return UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
}

// A folder the log can live in: two characters at least, and not ending
// with a separator. Characters are walked in the process code page, so the
// last byte of a double-byte character is never taken for a separator.
bool IsUsableLogFolder(const char* folder)
{
    if (folder == nullptr)
        return false;
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    if (codec->CharsCount(folder) < 2)
        return false;
    const char* last = folder;
    for (const char* p = folder; *p != '\0'; p = codec->NextChar(p))
        last = p;
    return !(last[0] == '/' && last[1] == '\0');
}

// Puts the standard streams on the process's terminal. A process without a
// controlling terminal (a service, a test run) keeps its streams: reopening
// them on a terminal that cannot be opened would close them for good.
void ShowConsole()
{
    const int probe = ::open(kTerminal, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return;
    ::close(probe);
    std::fflush(stdout);
    std::fflush(stderr);
    std::freopen(kTerminal, "r", stdin);
    std::freopen(kTerminal, "w", stdout);
    std::freopen(kTerminal, "w", stderr);
}
} // namespace

ZufBaseInit::ZufBaseInit(UObject* parent) : UObject(parent, 0), m_pSysTimer(nullptr) {}

ZufBaseInit::~ZufBaseInit()
{
    delete m_pSysTimer;
    m_pSysTimer = nullptr;
}

void ZufBaseInit::InitZufBase()
{
    InitPeriPAL();
    ResetIntChecker();
    InitSysTimer();
    // Any text switches the console on, "0" included: only an absent key
    // leaves it off.
    const bool showConsole = Location("LOG_SHOW_CONSOLE") != nullptr;
    InitSysLog(Location("SystemLogDir"), showConsole);
    InitSysFont();
    InitTimeZones();
}

void ZufBaseInit::ExitZufBase()
{
    UDeleteLaterObjectListManager::ShutDown();
    UPeriPALImp::UnInitPeriPAL();
}

void ZufBaseInit::InitPeriPAL()
{
    UPeriPALImp::InitPeriPAL();
}

void ZufBaseInit::ResetIntChecker()
{
    UIntChecker::Reset();
    UInterruptVectorTable::Reset();
}

void ZufBaseInit::InitSysTimer()
{
    m_pSysTimer = new USysTimer(this, USysTimer::SysTimerId);
}

void ZufBaseInit::InitSysLog(const char* logFolder, bool showConsole)
{
    if (!IsUsableLogFolder(logFolder))
        return;
    const std::string folder = logFolder;
    UFsObj fs;
    if (!fs.IsDirExist(folder.c_str()))
    {
        UFileUtil util;
        util.RecurBuildDir(folder.c_str());
    }
    // Null when the key is missing: the fatal path then uses its default.
    UException::SetCrashDumpFolder(Location("CrashDir"));
    LInitLogPath((folder + kLargeBufferDumpName).c_str());
    USysLog::Instance()->SetLogHome(folder.c_str());
    const UMachineMetricsLogItem bootRecord(UMachineMetricsLogItem::MACHINE_POWER_ON, USysTimer::CurrentTime());
    UStdLog::Instance()->Log(kStartEventKey);
    if (showConsole)
        ShowConsole();
    ULogUtils::UpdateMetrics();
}

void ZufBaseInit::InitSysFont()
{
    constexpr int kSystemGrayLevel = 17;
    UFTFontManager* manager = UFTFontManager::Instance();
    RudevUrudev::SetSystemFontMgr(manager);
    manager->SetGray(kSystemGrayLevel);
    manager->UnifyGrayLevel(false);
    if (RudevUrudev::GetSystemFont() == nullptr)
        RudevUrudev::SetSystemFont(new UFontDescriptor);
    USysLog::Instance()->Trace("zuvavir.state", UStrLogItem("SUCCESS: InitSysFont"));
}

void ZufBaseInit::InitTimeZones()
{
    UTimeZoneTable::GetInstance()->Init();
}
