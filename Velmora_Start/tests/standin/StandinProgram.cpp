// A stand-in analysis program for the launcher's tests. It writes its
// arguments, one a line, to the file named by VELMORA_STANDIN_ARGS_FILE
// (whole, through a rename), then prints "ready" and stays until its
// standard input ends or it is killed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    const char* target = std::getenv("VELMORA_STANDIN_ARGS_FILE");
    if (target != nullptr && *target != '\0')
    {
        const std::string temporary = std::string(target) + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            for (int i = 1; i < argc; ++i)
                out << argv[i] << '\n';
            if (!out.good())
                return 2;
        }
        if (std::rename(temporary.c_str(), target) != 0)
            return 2;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char buffer[256];
    while (::read(0, buffer, sizeof(buffer)) > 0)
    {
    }
    return 0;
}
