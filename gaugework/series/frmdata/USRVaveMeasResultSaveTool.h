#pragma once

// The framework object (id 2497) through which the super-resolution
// contrast program saves the measurements of an analysed loop into its XML
// result file (message 26688) and reloads them (26689). lParam of both
// points to a USRVaveMeasResultSaveTool::Request. The message's answer is 1
// when the file was written (saving) or read and restored (loading), else 0.

#include "GaugeworkExport.h"
#include "UObject.h"

#include <cstdint>
#include <string>

class GAUGEWORK_EXPORT USRVaveMeasResultSaveTool : public UObject
{
public:
    static constexpr int s_nObjectId = 2497;
    static constexpr int s_nMsgSave = 26688;
    static constexpr int s_nMsgLoad = 26689;

    // What lParam of both messages points to.
    struct Request
    {
        std::string strPath;
        int32_t nFileType = 1;
    };

    USRVaveMeasResultSaveTool();
    ~USRVaveMeasResultSaveTool() override;
    USRVaveMeasResultSaveTool(const USRVaveMeasResultSaveTool&) = delete;
    USRVaveMeasResultSaveTool& operator=(const USRVaveMeasResultSaveTool&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;

private:
    bool saveSRVaveData(const std::string& str_path, int32_t n_file_type);
    bool loadSRVaveData(const std::string& str_path, int32_t n_file_type);
};
