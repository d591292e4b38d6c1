#pragma once

// One fuzz input is the whole user file. Whatever it holds, loading neither
// crashes nor reads out of bounds, and the first rewrite of the loaded
// accounts is a fixed point: every line has its five TAB-ended fields, and
// loading and rewriting it again gives the same bytes. Shared by the fuzz
// program and the test that replays its inputs.

#include "URoleCenter.h"
#include "UUserCenter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace user_file_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "user file property broken: %s\n", what);
    std::abort();
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the file afresh and rewrites it unchanged when it holds an
// account; false when there was none to rewrite.
inline bool LoadAndRewrite(const std::string& path)
{
    UUserCenter::ResetForTesting();
    UUserCenter::SetFilePath(path);
    UUserCenter* center = UUserCenter::GetInstance();
    std::vector<UUser> users;
    center->ListUsers(users, true);
    return !users.empty() && center->ModifyUser(users.front());
}

inline bool LinesAreWhole(const std::string& text)
{
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return false;
        const std::string line = text.substr(start, end - start);
        size_t tabs = 0;
        for (char c : line)
            tabs += c == '\t' ? 1 : 0;
        if (tabs != 5 || line.back() != '\t' || line.find('\r') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// `folder` is a folder of the caller's where the user file may be written.
inline void RunInput(const uint8_t* data, size_t size, const std::string& folder)
{
    static const std::int32_t kAbilities[] = {1};
    static const RoleEntry kRoles[] = {
        {"Administrator", 1, kAbilities, false}, {"Operator", 1, kAbilities, false},
        {"Service", 0, nullptr, true},          {"Engineer", 0, nullptr, true},
        {nullptr, 0, nullptr, false},
    };
    URoleCenter::ResetForTesting();
    URoleCenter::GetInstance()->RegisterAllRoles(kRoles);
    const std::string path = folder + "/users.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (LoadAndRewrite(path))
    {
        const std::string first = ReadAll(path);
        Require(LinesAreWhole(first), "a rewritten line is not five TAB-ended fields");
        LoadAndRewrite(path);
        Require(ReadAll(path) == first, "the rewrite is not a fixed point");
    }
    UUserCenter::ResetForTesting();
    URoleCenter::ResetForTesting();
}
} // namespace user_file_fuzz
