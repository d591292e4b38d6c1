#pragma once

// Helpers for tests that read the files of the default log output: a
// temporary folder, CR LF line splitting and the three line patterns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
// GCC 12 at -O1 reports false "may be used uninitialized" warnings inside
// the standard regex engine.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

// A fresh folder under the test build folder, removed with its content.
class TempLogFolder
{
public:
    TempLogFolder()
    {
        std::string pattern = std::string(TEST_BINARY_DIR) + "/logtest_XXXXXX";
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_Path = pattern;
    }
    ~TempLogFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }
    // The folder text as the output expects it: ending with a separator.
    std::string Prefix() const { return m_Path.string() + "/"; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits text into lines that each end with CR LF; any other line end (a
// bare LF or CR, or a last line without its end) fails the test.
inline std::vector<std::string> SplitCrLfLines(const std::string& text, const std::string& what)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
        {
            ADD_FAILURE() << what << ": last line has no CR LF: " << text.substr(start);
            break;
        }
        std::string line = text.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos)
            ADD_FAILURE() << what << ": stray line end inside: " << line;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

enum class LinePattern
{
    Full,   // [date time.ms] [thread] [level] [logger] - text
    State,  // [date time.ms] - text
    Replay  // {date,time},text
};

struct ParsedLine
{
    std::string date;
    std::string thread;
    std::string level;
    std::string logger;
    std::string text;
};

// Parses one line with the given pattern; a line that does not match fails
// the test and yields nothing.
inline bool ParseLogLine(const std::string& line, LinePattern pattern, ParsedLine& out, const std::string& what)
{
    static const std::regex full(
        R"(^\[(\d{4}-\d{2}-\d{2}) \d{2}:\d{2}:\d{2}\.\d{3}\] \[(\d+)\] \[(info |warning|error|critical)\] \[([^\]]+)\] - (.*)$)");
    static const std::regex state(R"(^\[(\d{4}-\d{2}-\d{2}) \d{2}:\d{2}:\d{2}\.\d{3}\] - (.*)$)");
    static const std::regex replay(R"(^\{(\d{4}-\d{2}-\d{2}),\d{2}:\d{2}:\d{2}\},(.*)$)");
    std::smatch m;
    out = ParsedLine();
    switch (pattern)
    {
    case LinePattern::Full:
        if (!std::regex_match(line, m, full))
            break;
        out = {m[1], m[2], m[3], m[4], m[5]};
        return true;
    case LinePattern::State:
        if (!std::regex_match(line, m, state))
            break;
        out.date = m[1];
        out.text = m[2];
        return true;
    case LinePattern::Replay:
        if (!std::regex_match(line, m, replay))
            break;
        out.date = m[1];
        out.text = m[2];
        return true;
    }
    ADD_FAILURE() << what << ": line does not match its pattern: " << line;
    return false;
}

// Parses every CR LF line of a text with one pattern.
inline std::vector<ParsedLine> ParseLogText(const std::string& text, LinePattern pattern, const std::string& what)
{
    std::vector<ParsedLine> parsed;
    for (const std::string& line : SplitCrLfLines(text, what))
    {
        ParsedLine p;
        if (ParseLogLine(line, pattern, p, what))
            parsed.push_back(p);
    }
    return parsed;
}

// The dated files of one daily sink in `folder` ("<stem>_YYYY-MM-DD<ext>"),
// in date order, with their dates.
struct DatedFile
{
    std::filesystem::path path;
    std::string date;
};

inline std::vector<DatedFile> FindDatedFiles(const std::filesystem::path& folder, const std::string& stem,
                                             const std::string& ext)
{
    std::vector<DatedFile> files;
    if (!std::filesystem::is_directory(folder))
        return files;
    const std::regex name(std::regex_replace(stem, std::regex(R"([.])"), R"(\.)") + R"(_(\d{4}-\d{2}-\d{2}))" +
                          std::regex_replace(ext, std::regex(R"([.])"), R"(\.)"));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name))
            files.push_back({entry.path(), m[1]});
    }
    std::sort(files.begin(), files.end(), [](const DatedFile& a, const DatedFile& b) { return a.date < b.date; });
    return files;
}

// All lines of one daily sink, oldest file first. Each line must carry the
// date of the file it is in.
inline std::vector<ParsedLine> ReadDailyLines(const std::filesystem::path& folder, const std::string& stem,
                                              const std::string& ext, LinePattern pattern)
{
    std::vector<ParsedLine> all;
    for (const DatedFile& file : FindDatedFiles(folder, stem, ext))
        for (const ParsedLine& line : ParseLogText(ReadFileBytes(file.path), pattern, file.path.string()))
        {
            EXPECT_EQ(line.date, file.date) << file.path << ": " << line.text;
            all.push_back(line);
        }
    return all;
}

inline std::vector<std::string> Texts(const std::vector<ParsedLine>& lines)
{
    std::vector<std::string> texts;
    for (const ParsedLine& l : lines)
        texts.push_back(l.text);
    return texts;
}
