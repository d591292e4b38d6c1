#pragma once

#include "GaugeworkExport.h"

#include <string>

// A placing or settings order from a measurement controller to its ruler.
// The controller creates one per hand-over; the ruler reads it and deletes
// it. The command name is the only field rulers test by content: a command
// named "AurelMSCQA" carries user settings rather than a placement.
class GAUGEWORK_EXPORT URulerCmd
{
public:
    URulerCmd() = default;
    URulerCmd(const URulerCmd& other) = default;
    URulerCmd(URulerCmd&& other) noexcept = default;
    URulerCmd& operator=(const URulerCmd& other) = default;
    URulerCmd& operator=(URulerCmd&& other) noexcept = default;
    virtual ~URulerCmd();

    const std::string& GetCmdName() const { return m_strCmdName; }
    void SetCmdName(const std::string& str_name) { m_strCmdName = str_name; }

private:
    std::string m_strCmdName;
};
