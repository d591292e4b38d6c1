// A host may load the service library late, after libraries of its own
// have used up most of the room that the process's static thread-local
// block keeps for libraries loaded later (Python with its modules imported
// before it loads the library): the library still loads, because the
// thread-local data of the project's libraries it brings in, which lies in
// that block (the initial-exec model: room made with each thread, so that
// no thread's first touch of it can end the process for want of memory),
// is a few words each, and none of them reaches a variable of its own
// through the dynamic model.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// What all of them take of the static block together: the C library keeps
// about 1.6 KB for libraries loaded late, and the first test's host has
// taken a kilobyte of it.
constexpr unsigned long kMostStaticThreadLocalBytes = 256;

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

// The room the library's thread-local block takes: its size in memory,
// rounded up to its alignment; 0 without one.
unsigned long ThreadLocalBytes(const std::string& library)
{
    std::istringstream in(Readelf("-l", library));
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string type, offset, address, physical, fileSize, memorySize, flags, alignment;
        if (fields >> type >> offset >> address >> physical >> fileSize >> memorySize >> flags >> alignment &&
            type == "TLS")
        {
            const unsigned long size = std::stoul(memorySize, nullptr, 16);
            const unsigned long align = std::max(std::stoul(alignment, nullptr, 16), 1ul);
            return (size + align - 1) / align * align;
        }
    }
    return 0;
}

// The names of the thread-local symbols the library defines.
std::set<std::string> ThreadLocalSymbolsDefined(const std::string& library)
{
    std::set<std::string> names;
    std::istringstream in(Readelf("--dyn-syms", library));
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string number, value, size, type, bind, visibility, index, name;
        if (fields >> number >> value >> size >> type >> bind >> visibility >> index >> name && type == "TLS" &&
            index != "UND")
            names.insert(name.substr(0, name.find('@')));
    }
    return names;
}

// The symbols of the library's relocations that reach thread-local data
// through the dynamic model (a module's block found by the C library on the
// thread's first touch); "" for the library's own block.
std::vector<std::string> DynamicThreadLocalReaches(const std::string& library)
{
    std::vector<std::string> reaches;
    std::istringstream in(Readelf("-r", library));
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("R_X86_64_DTPMOD64") == std::string::npos && line.find("R_X86_64_TLSDESC") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string offset, info, type, value, name;
        fields >> offset >> info >> type >> value >> name;
        reaches.push_back(name.substr(0, name.find('@')));
    }
    return reaches;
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

TEST(LateLoad, ItsLibrariesKeepTheirFewThreadLocalWordsInTheStaticBlock)
{
    const std::set<std::string> libraries = OwnLibrariesLoadedWith(STORESVC_LIBRARY);
    // The service library itself, the base libraries and more.
    EXPECT_GE(libraries.size(), 3u);
    for (const char* name : {"libzuf_base.so", "libbrisk_base.so"})
    {
        const std::string path = (std::filesystem::path(STORESVC_LIBRARY).parent_path() / name).string();
        EXPECT_EQ(libraries.count(path), 1u) << path;
    }
    std::set<std::string> ownSymbols;
    for (const std::string& library : libraries)
        for (const std::string& name : ThreadLocalSymbolsDefined(library))
            ownSymbols.insert(name);
    unsigned long staticBytes = 0;
    for (const std::string& library : libraries)
    {
        SCOPED_TRACE(library);
        const unsigned long bytes = ThreadLocalBytes(library);
        staticBytes += bytes;
        bool pinned = false;
        std::istringstream in(Readelf("-d", library));
        for (std::string line; std::getline(in, line);)
            pinned = pinned || (line.find("(FLAGS)") != std::string::npos && line.find("STATIC_TLS") != std::string::npos);
        // A library with thread-local data of its own keeps it in the
        // static block, which its flags ask of the loader.
        EXPECT_EQ(pinned, bytes != 0);
        // What it reaches through the dynamic model is another library's
        // (the C++ library's, which every host of C++ loads at its start).
        for (const std::string& reached : DynamicThreadLocalReaches(library))
        {
            EXPECT_NE(reached, "");
            EXPECT_EQ(ownSymbols.count(reached), 0u) << reached;
        }
    }
    EXPECT_LE(staticBytes, kMostStaticThreadLocalBytes);
}
