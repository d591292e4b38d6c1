// Fuzzes the cine-file list reader with arbitrary list file contents.
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UStrStrMap.h"
#include "UThumbListCineFileLifeManager.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Feeds each input to the cine list singleton as the list file in its thumbnail folder. The first
// call makes the folder's parent, binds a configuration that names the folder, and installs this
// hook, all before the singleton is first used. Later calls only replace the list file, reset the
// list and read again.
bool QuietCineListAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/halden_cinelist_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        const std::string top(pattern);
        // The stream closes with this statement, so the configuration is complete when it is bound
        // on the next line.
        std::ofstream(top + "/envconfig.ini") << "[CONFIG]\nThumbTmpPath=" << top << "/thumb\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile((top + "/envconfig.ini").c_str());
        // Room enough that the folder is never trimmed while fuzzing.
        ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue().SetKeyAndValue(
            "ThumbListMaxAviFileNumber", "1000");
        UException().SetAssertHook(&QuietCineListAsserts);
        return top + "/thumb";
    }();
    ::mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/AviFileManager.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    UThumbListCineFileLifeManager* list = UThumbListCineFileLifeManager::Instance();
    // The list is one object for the whole process; without the reset, entries from an earlier
    // input would mix with this one.
    list->ResetForTesting();
    list->ReadFile();
    return 0;
}
