#pragma once

// A temporary folder with a log4cxx properties file whose one FileAppender
// writes "level|logger|message" lines, and the means to read them back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "logbridge_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        m_Path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The lines of a file, without their line feeds.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// A configuration in folder/log4cxx.properties writing to folder/out.log.
// `loggers` holds extra lines such as "log4j.logger.zuvavir.application=INFO".
// With `rootAppender` false the appender is attached by the extra lines.
struct Log4cxxConfig
{
    std::filesystem::path properties;
    std::filesystem::path log;
};

inline Log4cxxConfig WriteLog4cxxConfig(const std::filesystem::path& folder, const std::string& loggers = "",
                                        bool rootAppender = true)
{
    Log4cxxConfig config{folder / "log4cxx.properties", folder / "out.log"};
    std::ostringstream text;
    text << (rootAppender ? "log4j.rootLogger=TRACE, file\n" : "log4j.rootLogger=TRACE\n")
         << "log4j.appender.file=org.apache.log4j.FileAppender\n"
         << "log4j.appender.file.File=" << config.log.string() << "\n"
         << "log4j.appender.file.Append=false\n"
         << "log4j.appender.file.Encoding=UTF-8\n"
         << "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
         << "log4j.appender.file.layout.ConversionPattern=%p|%c|%m%n\n"
         << loggers;
    WriteFile(config.properties, text.str());
    return config;
}
