#pragma once

// What the analysis programs' saves leave beside an exam file: the entries
// of its results ("<stem>-RESULT_<n>", its folder with everything below
// it, its result file, its claim file and temporary files), for the kill
// tests of both programs' saves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace result_folder_test
{
// What tells a file rewritten since: its inode and its last change.
using Identity = std::pair<ino_t, long long>;

// The number of the result that the entry at `relative` (a path below the
// exam folder) belongs to; 0 for an entry of no result of `stemName`.
inline int ResultNumberOf(const std::string& relative, const std::string& stemName)
{
    const std::string start = stemName + "-RESULT_";
    if (relative.rfind(start, 0) != 0)
        return 0;
    return std::atoi(relative.c_str() + start.size());
}

// The one line of a query's output (sqlite3's), without its line end;
// empty for none.
inline std::string OneRow(std::string output)
{
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    EXPECT_EQ(output.find('\n'), std::string::npos) << output;
    return output;
}

// Every plain file of a result of `stemName` below `examFolder`, by its
// path below the folder. `withTemporary` counts the temporary files of
// saves ("~" and a tag) too.
inline std::map<std::string, Identity> ResultFiles(const std::string& examFolder, const std::string& stemName,
                                                   bool withTemporary)
{
    std::map<std::string, Identity> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(examFolder))
    {
        const std::string relative = std::filesystem::relative(entry.path(), examFolder).string();
        struct stat st{};
        if (ResultNumberOf(relative, stemName) == 0 || (!withTemporary && relative.find('~') != std::string::npos) ||
            ::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        files[relative] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return files;
}

// After a save killed part-way (which left `left`) and whole saves: the
// results filed are numbered 1, 2, ... with none passed over; nothing lies
// beside the exam but what belongs to them (no claim file, no part of a
// copy, no temporary file); and what the killed save left stays as it was
// when it filed its result (`killedFiled`), or is gone when it did not.
inline void ExpectOnlyWholeResults(const std::string& examFolder, const std::string& stemName,
                                   const std::set<int>& filed, const std::map<std::string, Identity>& left,
                                   bool killedFiled)
{
    int expected = 1;
    for (int n : filed)
        EXPECT_EQ(n, expected++) << "a number was passed over";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(examFolder))
    {
        const std::string relative = std::filesystem::relative(entry.path(), examFolder).string();
        const int n = ResultNumberOf(relative, stemName);
        if (n == 0)
            continue;
        EXPECT_EQ(filed.count(n), 1u) << relative << " belongs to no filed result";
        EXPECT_EQ(relative.find(".claim"), std::string::npos) << relative << " was left";
        EXPECT_EQ(relative.find('~'), std::string::npos) << relative << " was left";
    }
    const std::map<std::string, Identity> now = ResultFiles(examFolder, stemName, true);
    for (const auto& [file, identity] : left)
    {
        const auto it = now.find(file);
        // A claim file goes with the claim, whatever became of the result.
        if (file.find(".claim") != std::string::npos)
            continue;
        if (killedFiled)
        {
            ASSERT_NE(it, now.end()) << file << " is gone";
            EXPECT_EQ(it->second, identity) << file << " was written over";
        }
        else if (it != now.end())
        {
            EXPECT_NE(it->second, identity) << file << " of the killed save is still there";
        }
    }
}
} // namespace result_folder_test
