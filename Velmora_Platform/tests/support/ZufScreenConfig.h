#pragma once

// The framework configuration of the framework-screen tests and benchmark:
// tests/data/zufscreen/envconfig.ini copied into a work folder with its two
// folders filled in, and bound as the process's configuration; and the
// application class they run, as a program derives its own.

#include "UEnvironmentConfig.h"
#include "UVelmoraAppBase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zufscreen_config
{
class App : public UVelmoraAppBase
{
public:
    App() : UVelmoraAppBase(nullptr) {}
    using UVelmoraAppBase::CreateScreen;
    using UVelmoraAppBase::DeInitBasicServie;
    using UVelmoraAppBase::InitBasicServie;
};

inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// False when the template cannot be read or the copy written.
inline bool BindConfiguration(const std::string& work)
{
    const std::string data = std::string(TEST_DATA_DIR) + "/zufscreen";
    std::ifstream in(data + "/envconfig.ini", std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    ReplaceAll(config, "@WORK@", work);
    ReplaceAll(config, "@DATA@", data);
    std::error_code ec;
    std::filesystem::create_directories(work + "/log", ec);
    std::ofstream out(work + "/envconfig.ini", std::ios::binary | std::ios::trunc);
    out << config;
    out.close();
    if (!out)
        return false;
    UEnvironmentConfig::GetInstance()->BindProfileFile((work + "/envconfig.ini").c_str());
    return true;
}
} // namespace zufscreen_config
