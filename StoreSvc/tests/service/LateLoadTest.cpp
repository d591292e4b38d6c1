// A host may load the service library late, after libraries of its own
// have used up most of the room that the process's static thread-local
// block keeps for libraries loaded later (Python with its modules imported
// before it loads the library): the library still loads, because neither it
// nor any library of the project it brings in pins its thread-local data in
// that block (no initial-exec variables: no STATIC_TLS flag), and their
// thread-local blocks stay small.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each thread carries every library's block: a few words each.
constexpr unsigned long kMostThreadLocalBytes = 256;

// What the late-loading host said of each library, in order.
std::vector<std::string> LoadInOrder(const std::vector<std::string>& libraries)
{
    std::vector<std::string> args{STORESVC_LATE_LOAD_HOST};
    args.insert(args.end(), libraries.begin(), libraries.end());
    std::string output;
    EXPECT_EQ(RunProgram(args, output), 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines.size(), libraries.size()) << output;
    return lines;
}

std::string Readelf(const std::string& option, const std::string& library)
{
    std::string output;
    EXPECT_EQ(RunProgram({"readelf", option, "-W", library}, output), 0) << library;
    return output;
}

// The project's own libraries that loading `library` brings in, itself
// included: those of its folder, followed through their needed entries.
std::set<std::string> OwnLibrariesLoadedWith(const std::string& library)
{
    const std::filesystem::path folder = std::filesystem::path(library).parent_path();
    std::set<std::string> found{library};
    std::vector<std::string> pending{library};
    while (!pending.empty())
    {
        const std::string next = pending.back();
        pending.pop_back();
        std::istringstream in(Readelf("-d", next));
        for (std::string line; std::getline(in, line);)
        {
            const auto open = line.find("(NEEDED)");
            const auto from = line.find('[');
            const auto to = line.find(']');
            if (open == std::string::npos || from == std::string::npos || to == std::string::npos)
                continue;
            const std::string path = (folder / line.substr(from + 1, to - from - 1)).string();
            if (std::filesystem::exists(path) && found.insert(path).second)
                pending.push_back(path);
        }
    }
    return found;
}

// The size in memory of the library's thread-local block; 0 without one.
unsigned long ThreadLocalBytes(const std::string& library)
{
    std::istringstream in(Readelf("-l", library));
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string type, offset, address, physical, fileSize, memorySize;
        if (fields >> type >> offset >> address >> physical >> fileSize >> memorySize && type == "TLS")
            return std::stoul(memorySize, nullptr, 16);
    }
    return 0;
}
} // namespace

TEST(LateLoad, TheServiceLibraryLoadsIntoAHostWhoseStaticThreadLocalRoomIsTaken)
{
    const std::vector<std::string> lines =
        LoadInOrder({STORESVC_STATIC_TLS_HOG, STORESVC_STATIC_TLS_PROBE, STORESVC_LIBRARY});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(STORESVC_STATIC_TLS_HOG) + ": loaded");
    // The room is taken: a second library that pins a kilobyte no longer
    // fits (else this test would show nothing).
    EXPECT_NE(lines[1].find("cannot allocate memory in static TLS block"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], std::string(STORESVC_LIBRARY) + ": loaded");
}

TEST(LateLoad, NoLibraryItBringsInPinsTheStaticBlock)
{
    const std::set<std::string> libraries = OwnLibrariesLoadedWith(STORESVC_LIBRARY);
    // The service library itself, the base libraries and more.
    EXPECT_GE(libraries.size(), 3u);
    for (const char* name : {"libzuf_base.so", "libbrisk_base.so"})
    {
        const std::string path = (std::filesystem::path(STORESVC_LIBRARY).parent_path() / name).string();
        EXPECT_EQ(libraries.count(path), 1u) << path;
    }
    for (const std::string& library : libraries)
    {
        SCOPED_TRACE(library);
        std::istringstream in(Readelf("-d", library));
        for (std::string line; std::getline(in, line);)
        {
            if (line.find("(FLAGS)") != std::string::npos)
            {
                EXPECT_EQ(line.find("STATIC_TLS"), std::string::npos) << line;
            }
        }
        EXPECT_LE(ThreadLocalBytes(library), kMostThreadLocalBytes);
    }
}
