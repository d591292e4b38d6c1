/*
 * Gives a database test a private folder, an independent look at the files it writes, and a
 * manager that is released when the scope ends. A TempFolder must outlive whatever has files open
 * under its path, because its destructor deletes the tree. RunSqliteCli reads a file from another
 * process, so it sees what was committed and not what one connection still holds.
 */
#pragma once

// Temporary folders, file bytes and the sqlite3 command-line tool for the
// database tests.

#include "UDBManage.h"
#include "UDBManagerFactory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array.
        // On failure the path stays empty, which a caller can test through Path().
        char pattern[] = "/tmp/zufsqliteXXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "";
    }
    ~TempFolder()
    {
        // With the error_code form, a failed removal cannot throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the sqlite3 program on a file with one SQL text; the output and the
// exit status (0 on success).
struct CliResult
{
    int status;
    std::string output;
};

inline CliResult RunSqliteCli(const std::string& file, const std::string& sql)
{
    const std::string script = file + ".cli.sql";
    {
        // The inner block closes the stream, so the script is complete on disk before the shell
        // reads it.
        std::ofstream out(script);
        out << sql << "\n";
    }
    // Wraps a text as one shell word: o'neil.db becomes 'o'\''neil.db'.
    auto quote = [](const std::string& text) {
        std::string out("'");
        for (char c : text)
            out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string cmd = "sqlite3 -batch -bail " + quote(file) + " < " + quote(script) + " 2>&1";
    CliResult result{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), p) != nullptr)
        result.output += buffer;
    result.status = pclose(p);
    std::remove(script.c_str());
    return result;
}

// A manager made by the factory, released at the end of the scope.
class ManagerHolder
{
public:
    ManagerHolder() : m_pManager(UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr)) {}
    ~ManagerHolder() { UDBManagerFactory::ReleaseCurrentDataBase(m_pManager); }
    ManagerHolder(const ManagerHolder&) = delete;
    ManagerHolder& operator=(const ManagerHolder&) = delete;
    UDBManage* operator->() const { return m_pManager; }
    UDBManage* Get() const { return m_pManager; }

private:
    UDBManage* m_pManager;
};
