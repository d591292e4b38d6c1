#include "USRVaveMeasResultSaveTool.h"

#include "UAppXMLFileHandler.h"
#include "UFrmMeasDataVisitor.h"
#include "UGroupParaNode.h"
#include "UMeasCineFileData.h"
#include "UMessage.h"
#include "UPathTool.h"
#include "USysFileNameToolKit.h"

#include <cstring>

namespace
{
constexpr const char* kRootGroup = "ImgApplication";
constexpr int kPathBufSize = 256;
constexpr int kPathCapacity = 255;
} // namespace

USRVaveMeasResultSaveTool::USRVaveMeasResultSaveTool() : UObject(nullptr, s_nObjectId)
{
    SubscribeMessage(s_nMsgSave);
    SubscribeMessage(s_nMsgLoad);
}

USRVaveMeasResultSaveTool::~USRVaveMeasResultSaveTool()
{
    UnSubscribeMessage(s_nMsgSave);
    UnSubscribeMessage(s_nMsgLoad);
}

void USRVaveMeasResultSaveTool::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr || (p_msg->Message != s_nMsgSave && p_msg->Message != s_nMsgLoad))
        return;
    const auto* p_request = reinterpret_cast<const Request*>(static_cast<intptr_t>(p_msg->LParam));
    if (p_request == nullptr)
        return;
    // Copied first: what the sender's record holds may change meanwhile.
    const std::string str_path = p_request->strPath;
    const int32_t n_file_type = p_request->nFileType;
    // The sender learns whether its file was written or read (1) or not (0).
    const bool b_done = p_msg->Message == s_nMsgSave ? saveSRVaveData(str_path, n_file_type)
                                                     : loadSRVaveData(str_path, n_file_type);
    p_msg->Result = b_done ? 1 : 0;
}

bool USRVaveMeasResultSaveTool::saveSRVaveData(const std::string& str_path, int32_t n_file_type)
{
    char sz_file[kPathBufSize] = {};
    const bool b_file = USysFileNameToolKit::GetAppInfoFilePath(sz_file, kPathCapacity, str_path.c_str());
    UGroupParaNode root(kRootGroup);
    const bool b_saved = UMeasCineFileData::SaveToGroup(root, n_file_type);
    // Saved only when the file was written: a path too long for the file
    // name writes nothing.
    return b_saved && b_file && UAppXMLFileHandler().Save(sz_file, root);
}

bool USRVaveMeasResultSaveTool::loadSRVaveData(const std::string& str_path, int32_t n_file_type)
{
    char sz_file[kPathBufSize] = {};
    USysFileNameToolKit::GetAppInfoFilePath(sz_file, kPathCapacity, str_path.c_str());
    char sz_folder[kPathBufSize] = {};
    bool b_readable = USysFileNameToolKit::GetSysFileFolderPath(sz_folder, kPathCapacity, str_path.c_str());
    if (b_readable)
    {
        // The file name is a part of the path, so a path that fits the
        // buffer bounds it.
        char sz_name[kPathBufSize] = {};
        b_readable = str_path.size() < static_cast<size_t>(kPathBufSize) &&
                     UPathTool::GetFileFromPath(str_path.c_str(), sz_name);
    }
    if (!b_readable)
        sz_folder[0] = '\0';
    UGroupParaNode root;
    if (b_readable)
        UAppXMLFileHandler().Read(sz_file, root);
    const bool b_loaded = UMeasCineFileData::LoadFromGroup(root, sz_folder);
    UMeasCineFileData::LoadAutoCalcParam(root, sz_folder);
    const bool b_rebuilt = UFrmMeasDataVisitor::ReadFromGroup(root, sz_folder, n_file_type);
    return b_loaded && b_rebuilt;
}
