#pragma once

#include "BriskBaseExport.h"

#include <string>

// The two endpoints of one preset operation: a source and a destination
// (database files or plain files). The derived tools add the moves between
// them.
class BRISK_BASE_EXPORT UPresetTransferTool
{
public:
    UPresetTransferTool(std::string str_src, std::string str_dst)
        : m_strSrc(std::move(str_src)), m_strDst(std::move(str_dst))
    {
    }
    virtual ~UPresetTransferTool();

    UPresetTransferTool(const UPresetTransferTool&) = delete;
    UPresetTransferTool& operator=(const UPresetTransferTool&) = delete;

    const std::string& GetSrcObject() const { return m_strSrc; }
    const std::string& GetDstObject() const { return m_strDst; }

protected:
    std::string m_strSrc;
    std::string m_strDst;
};
