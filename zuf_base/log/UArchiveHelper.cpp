#include "UArchiveHelper.h"

#include "SevenZipCompressor.h"
#include "UArchiveProgressNotify.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UPathTool.h"
#include "UZufBaseConfigManager.h"

#include <mutex>

UArchiveHelper* UArchiveHelper::ms_pInstance = nullptr;

namespace
{
std::mutex g_InstanceLock;
} // namespace

UArchiveHelper::UArchiveHelper()
{
    const char* p_archive_engine = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("7Z_DLL", true);
    ZUF_ASSERT(p_archive_engine);
    if (p_archive_engine != nullptr)
        m_strEnginePath = p_archive_engine;
}

UArchiveHelper* UArchiveHelper::Instance()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    if (ms_pInstance == nullptr)
        ms_pInstance = new UArchiveHelper;
    return ms_pInstance;
}

void UArchiveHelper::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete ms_pInstance;
    ms_pInstance = nullptr;
}

bool UArchiveHelper::CompressFils(const std::list<std::string>& paths, const char* archivePath,
                                  UFileUtilProgressNotify* progress)
{
    if (archivePath == nullptr)
    {
        ZUF_ASSERT(archivePath);
        return false;
    }
    std::string utf8Archive;
    if (!UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8Archive, archivePath))
        return false;

    SevenZip::SevenZipCompressor compressor(m_strEnginePath, utf8Archive);
    compressor.SetCompressionFormat(SevenZip::CompressionFormat::SevenZip);
    for (const auto& path : paths)
    {
        switch (UPathTool::IsFileOrDir(path))
        {
        case -1:
            compressor.AddFile(path);
            break;
        case 1:
            compressor.AddDirectory(path);
            break;
        default:
            break; // missing: skipped
        }
    }
    UArchiveProgressNotify notify(progress);
    return compressor.DoCompress(&notify);
}
