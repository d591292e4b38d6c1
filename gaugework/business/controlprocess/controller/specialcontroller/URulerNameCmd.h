/*
 * Carries a ruler's shown name, which is separate from the command name inherited from URulerCmd:
 * the constructor fills only the former, so GetCmdName stays empty until SetCmdName is called.
 */
#pragma once

#include "GaugeworkExport.h"
#include "URulerCmd.h"

#include <string>

// Gives a ruler the name it shows.
class GAUGEWORK_EXPORT URulerNameCmd : public URulerCmd
{
public:
    explicit URulerNameCmd(const std::string& str_ruler_name);
    URulerNameCmd(const URulerNameCmd& other) = default;
    URulerNameCmd(URulerNameCmd&& other) noexcept = default;
    URulerNameCmd& operator=(const URulerNameCmd& other) = default;
    URulerNameCmd& operator=(URulerNameCmd&& other) noexcept = default;
    ~URulerNameCmd() override;

    const std::string& GetRulerName() const { return m_strRulerName; }

private:
    std::string m_strRulerName;
};
