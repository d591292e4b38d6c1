#pragma once

#include "GaugeworkExport.h"
#include "UPresetService.h"

#include <cstdint>
#include <map>
#include <string>

class UObCustomTablePreSvr;
class UObFormulaPreSvr;
class UPresetDBTransferTool;
class UPresetTransFile;
class UPresetTransferStrategy;

// The preset service of the OB table database (object 2480, service
// "OBTable"): it owns the eleven OB tables, creates the custom-table and
// formula preset objects as its children, answers their reads by author and
// carries the OB presets through factory restore, import and export. The
// custom tables and formulas themselves never travel. Main task only.
class GAUGEWORK_EXPORT UOBTableDBService : public UPresetService
{
public:
    static constexpr int32_t s_nObjectId = 2480;
    static constexpr int32_t s_nServiceType = 4096;
    static constexpr const char* s_szTitle = "OBTable";
    static constexpr int32_t s_nDataVersion = 10010;

    enum Message : int32_t
    {
        MSG_PROBE = 26254,
        MSG_READ_GA_ITEMS = 26391,
        MSG_READ_FG_ITEMS = 26392,
        MSG_READ_VARIABLES = 26393,
    };

    UOBTableDBService(UObject* p_parent, int n_id, int n_type);
    ~UOBTableDBService() override;
    UOBTableDBService(const UOBTableDBService&) = delete;
    UOBTableDBService& operator=(const UOBTableDBService&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool Initialize() override;
    // Each of the three fails as a whole: on any failed step the transfer
    // is rolled back, so the destination keeps what it held.
    bool LoadFactory(UPresetNotifier& notifier) override;
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool Export(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool NotifyPresetDataChanged() override;
    virtual bool TransferAllData(UPresetDBTransferTool* p_tool, bool b_flag);
    virtual bool TransferData(UPresetTransFile* p_file, UPresetDBTransferTool* p_tool,
                              UPresetTransferStrategy* p_strategy, bool b_flag);

    UObCustomTablePreSvr* GetCustomTablePreSvr() const { return m_pCustomTablePreSvr; }
    UObFormulaPreSvr* GetFormulaPreSvr() const { return m_pFormulaPreSvr; }

private:
    bool ImportObItemDefaultFormula(UPresetDBTransferTool* p_tool);
    bool ImportSingleValue(UPresetDBTransferTool* p_tool);
    bool ImportFormulaSDPreset(UPresetDBTransferTool* p_tool);
    // The item id in this system for an item id of the imported database;
    // -1 when it names no measurement item here.
    int32_t GetNewMeasId(int32_t n_id) const;
    // Opens the database at the path, brings it to the service's tables and
    // version and closes it again.
    bool InitDBFile(const std::string& str_file);

    std::map<int32_t, std::string> m_mapItemGuid;
    UObCustomTablePreSvr* m_pCustomTablePreSvr = nullptr; // child
    UObFormulaPreSvr* m_pFormulaPreSvr = nullptr;         // child
};
