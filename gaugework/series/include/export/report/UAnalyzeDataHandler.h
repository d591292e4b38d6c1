#pragma once

#include "URptDataHandlerBase.h"

#include <string>
#include <vector>

class UAnalyzeDataPrivate;
class UDBInterface;

// The report data handler of the analysis ("find") data (factory type 3):
// free texts and integers of report forms by key and qualifier text, the
// grades of the biophysical profile, the breast and thyroid analysis items,
// and the position measurements of a breast mass or thyroid nodule. The
// find page of the current template and the option texts come from the
// measurement preset service; edits are kept or undone through the
// manager's transaction. Without a current report data manager reads leave
// their outputs and answer false, saves store nothing. Find texts longer
// than 1024 characters are refused whole and reported. Main task only.
class GAUGEWORK_EXPORT UAnalyzeDataHandler : public URptDataHandlerBase
{
public:
    static constexpr int s_nKindText = 78;
    static constexpr int s_nKindInteger = 79;
    static constexpr int s_nKindProfileGrade = 80;

    // Keeps the manager (may be null) and takes over the context (may be
    // null).
    UAnalyzeDataHandler(UReportDataManagerV2* p_manager, UAnalyzeDataPrivate* p_context);
    ~UAnalyzeDataHandler() override;
    UAnalyzeDataHandler(const UAnalyzeDataHandler&) = delete;
    UAnalyzeDataHandler& operator=(const UAnalyzeDataHandler&) = delete;

    void GetFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier,
                          std::string& str_value) override;
    void SaveFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier,
                           const std::string& str_value) override;
    void SaveFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier,
                                 const std::string& str_value) override;
    void GetFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier,
                                std::string& str_value) override;
    UFindPageData* GetFindPageData() override;
    // Whether the text is one of the option texts of the find items of the
    // current report template (translated; each item's lines up to the
    // first empty one).
    bool InitAnalyzeData(const std::string& str_text) override;
    void SaveAnalyzeData() override;
    void CancelAnalyzeData() override;
    bool GetAnalysisItem(int n_item, int n_side, int n_mass, std::vector<int>& vec_values) override;
    bool GetAnalysisItem(int n_item, int n_side, int n_mass, int& n_value) override;
    bool SaveAnalysisItem(int n_item, int n_side, int n_mass, const std::vector<int>& vec_values) override;
    bool SaveAnalysisItem(int n_item, int n_side, int n_mass, int n_value) override;
    bool GetThyroidAnalysisItem(int n_item, int n_position, int n_nodule, std::vector<int>& vec_values) override;
    bool GetThyroidAnalysisItem(int n_item, int n_position, int n_nodule, int& n_value) override;
    bool SaveThyroidAnalysisItem(int n_item, int n_position, int n_nodule, const std::vector<int>& vec_values) override;
    bool SaveThyroidAnalysisItem(int n_item, int n_position, int n_nodule, int n_value) override;
    // The first three stored values of the mass's (breast) or nodule's
    // position measurement, cut toward zero; 0 where none is stored.
    bool GetMassPositionInfo(int n_location, int n_number, int& n_first, int& n_second, int& n_third,
                             bool b_breast) override;

    UAnalyzeDataPrivate* GetContext() const { return m_pContext; }

private:
    // The query interface of the current manager, or null.
    UDBInterface* CurrentDB();

    UAnalyzeDataPrivate* m_pContext = nullptr;
    UReportDataManagerV2* m_pReportDataManager = nullptr;
};
