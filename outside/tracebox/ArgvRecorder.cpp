// Stands in for an outside tool in tests: writes "<own path>.argv" beside
// itself, one line each: the working folder, the nice value, then every
// argument (argv[0] first).
#include <cerrno>
#include <climits>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';
    char cwd[PATH_MAX] = {};
    if (::getcwd(cwd, sizeof(cwd)) == nullptr)
        return 1;
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    std::ofstream out(std::string(self) + ".argv", std::ios::binary | std::ios::trunc);
    out << cwd << '\n' << nice << '\n';
    for (int i = 0; i < argc; ++i)
        out << argv[i] << '\n';
    return out.good() ? 0 : 1;
}
