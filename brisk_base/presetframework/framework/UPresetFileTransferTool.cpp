#include "UPresetFileTransferTool.h"

#include "UFileUtil.h"
#include "UFileUtilInquire.h"
#include "UFsObj.h"

UPresetFileTransferTool::UPresetFileTransferTool(std::string str_src, std::string str_dst)
    : UPresetTransferTool(std::move(str_src), std::move(str_dst))
{
}

UPresetFileTransferTool::~UPresetFileTransferTool() = default;

bool UPresetFileTransferTool::CopyFile()
{
    if (m_strSrc == m_strDst || m_strSrc.empty() || m_strDst.empty() || !UFsObj().IsFileExist(m_strSrc.c_str()))
        return true;
    UFileUtil util;
    if (!util.MakeDirForFullPathFileName(m_strDst.c_str()))
        return false;
    // A preset file the user replaces is ours to overwrite, read-only or not.
    UFileUtilInquire inquire(true, true);
    return util.CopyOneFile(m_strDst.c_str(), m_strSrc.c_str(), nullptr, &inquire);
}

bool UPresetFileTransferTool::DeleteFile()
{
    if (m_strDst.empty())
        return false;
    if (!UFsObj().IsFileExist(m_strDst.c_str()))
        return true;
    UFileUtil util;
    UFileUtilInquire inquire(true, true);
    return util.DelFile(m_strDst.c_str(), &inquire);
}
