// The cine-file list's kill test child: binds the envconfig.ini it is given
// and writes a growing list over and over until it is killed, saying
// "writing" on its output once the first list is written.

#include "UEnvironmentConfig.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UStrStrMap.h"
#include "UThumbListCineFileLifeManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 || !std::filesystem::is_regular_file(argv[1]))
    {
        std::fprintf(stderr, "usage: %s ENVCONFIG_INI (an existing file)\n", argv[0]);
        return 2;
    }
    UEnvironmentConfig::GetInstance()->BindProfileFile(argv[1]);
    ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue().SetKeyAndValue("ThumbListMaxAviFileNumber",
                                                                                      "100000");
    UThumbListCineFileLifeManager* list = UThumbListCineFileLifeManager::Instance();
    const std::string folder = UEnvironmentConfig::GetInstance()->GetLocation("ThumbTmpPath", true);
    if (folder.empty() || !std::filesystem::is_directory(folder))
    {
        std::fprintf(stderr, "%s: the location ThumbTmpPath names no folder\n", argv[0]);
        return 2;
    }
    for (int i = 0;; ++i)
    {
        list->AddFileToList(folder + "/n" + std::to_string(i) + ".AVI", THUMB_LIST_GENERATED, false);
        list->WriteFile();
        if (i == 0)
        {
            // The parent kills from the first whole write on.
            std::printf("writing\n");
            std::fflush(stdout);
        }
    }
}
