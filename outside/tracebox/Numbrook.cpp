// The metrics summary tool: "Numbrook <metrics log wild-card> <summary file>".
// Writes one line "<file name>\t<line count>" for each metrics log the
// wild-card matches (in name order) and a last line "total\t<line count>".
#include <cstdio>
#include <fstream>
#include <glob.h>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: Numbrook <log wild-card> <summary file>\n");
        return 2;
    }
    glob_t matches{};
    const int found = ::glob(argv[1], 0, nullptr, &matches);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    long total = 0;
    for (size_t i = 0; found == 0 && i < matches.gl_pathc; ++i)
    {
        const std::string path = matches.gl_pathv[i];
        std::ifstream in(path, std::ios::binary);
        long lines = 0;
        std::string line;
        while (std::getline(in, line))
            ++lines;
        total += lines;
        out << path.substr(path.rfind('/') + 1) << '\t' << lines << '\n';
    }
    out << "total\t" << total << '\n';
    ::globfree(&matches);
    return out.good() ? 0 : 1;
}
