#pragma once

#include "UMeasReportDataPackBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBInterface;
class UDBMeasManage;
class UElasRptTableData;
class UElasStatisRptData;
class UMeasReportData;
class UMeasRptTableData;
class UParseReportTemplate;
class UReportDataManagerV2;
class UWorksheetDataCollectThread;

// The report data pack of one report view: builds the report data of the
// manager's displayed module and hands it to the program node by node.
// The template worksheets are walked on a thread of their own over a
// private copy of the measurement store, so the live store stays with the
// main task; the special tables are built on the calling thread from the
// live store.
class GAUGEWORK_EXPORT UMeasReportDataPackImpl : public UMeasReportDataPackBase
{
public:
    explicit UMeasReportDataPackImpl(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager) {}
    // Ends a still running walk (its remaining nodes are not sent), then
    // frees the stores and the threads.
    ~UMeasReportDataPackImpl() override;

    // Builds the report data of the manager's displayed module. For the
    // template worksheets it returns once the walk has started; the walk's
    // thread sends the nodes, framed by the start and end nodes.
    void BuildReportData();
    // Asks the data collection of the pack to stop: raises the data-thread
    // stop flag of the manager its collection works on, which the
    // collection polls. Returns at once.
    void StopDataCollect();

    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }

private:
    // Copies the live store into the file of "MeasDBTempCopyPath" and opens
    // the copy as the backup store. False, with a log line and nothing
    // opened, when there is no path or the copy cannot be saved or loaded.
    bool CreateBackupStore();
    void StartWorksheetThread();

    // The IVF history report: one walk per exam of the patient, one after
    // the other on threads of their own, the exam being reported read from
    // the backup store and the others from their files; then the merge of
    // the exams' trees into one node, sent from the calling thread.
    void StartHistoryThreads();
    std::vector<int32_t> GetHistExamIndexes();
    // Null when the exam has no file or its file does not load.
    UDBInterface* OpenHistExamStore(int32_t n_exam);
    void MergeHistoryData(UParseReportTemplate& notifier);
    static void MergeHistNode(UMeasReportData* p_merged, UMeasReportData* p_hist);
    // True when the node or one below it took the exam's node or values.
    static bool MergeHistSubData(UMeasReportData* p_node, UMeasReportData* p_hist, const std::string& str_qualifier);
    // Sends the start and end nodes with nothing between: the program
    // stops waiting without a report built from a half-made copy.
    void NotifyEmptyParse();
    void NotifyEndNode();
    void NotifyStartNode();

    // The special tables of the non-worksheet modules, from the live store;
    // each node goes out through the notifier's delivery.
    void BuildSpecialData(UParseReportTemplate& notifier, int32_t n_module);
    void NotifyIMTData(UParseReportTemplate& notifier, UDBInterface* p_live);
    static void FillIMTWorksheetTable(UMeasRptTableData& table, UDBInterface* p_live);
    static void FillQIMTTable(UMeasRptTableData& table, UDBInterface* p_live);
    // A side is a Loc value: 1 left, 2 right.
    static void NotifyQASData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_side);
    static void NotifyQASElasticity(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_side);
    // Kinds are elastography report kinds: 1 STE-LSM, 2 STQ, 3 STEQ, 4 STE-TSM.
    static void NotifyLSMData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind);
    static void NotifyLSMDisplayType(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind);
    static void FillLSMTable(UMeasRptTableData& table, UDBInterface* p_live, int32_t n_kind);
    void NotifySTQData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind);
    static void NotifySTQLesionInfo(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind,
                                    int32_t n_lesion, int32_t n_mode);
    static void FillSTQTable(UMeasRptTableData& table, const UElasRptTableData& data, int32_t n_kind);
    static void NotifyElasStatistics(UParseReportTemplate& notifier, const UElasStatisRptData& statistics,
                                     int32_t n_display_type);

    UWorksheetDataCollectThread* m_pWorksheetThread = nullptr;
    UReportDataManagerV2* m_pRptDataMng = nullptr;
    std::vector<UWorksheetDataCollectThread*> m_vtHistThreads;
    UDBMeasManage* m_pBackupDBMeasManage = nullptr;
    UDBMeasManage* m_pHistDBMeasManage = nullptr;
    UDBInterface* m_pBackupDBInterface = nullptr;
    UDBInterface* m_pHistDBInterface = nullptr;
};
