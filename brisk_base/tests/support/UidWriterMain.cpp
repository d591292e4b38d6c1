// Writes UIDs of the UID generator to a file, one a line, for the test that
// runs two of these at once and looks for a UID both made.
//
//     brisk_uid_writer <envconfig.ini or -> <count> <output file>

#include "UBriskGUIDToolkit.h"
#include "UEnvironmentConfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <envconfig.ini or -> <count> <output file>\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "-") != 0)
        UEnvironmentConfig::GetInstance()->BindProfileFile(argv[1]);
    const long count = std::strtol(argv[2], nullptr, 10);
    std::FILE* out = std::fopen(argv[3], "w");
    if (out == nullptr)
        return 3;
    for (long i = 0; i < count; ++i)
    {
        char uid[65];
        int size = sizeof(uid);
        if (!UBriskGUIDToolkit::GetInstance()->GenerateGUID(uid, size))
        {
            std::fclose(out);
            return 4;
        }
        std::fprintf(out, "%s\n", uid);
    }
    return std::fclose(out) == 0 ? 0 : 5;
}
