#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UMeasDBData.h"
#include "UMeasParamHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UMeasQualifier;

// One line of a report's view data: the definition item it shows, its
// caption, qualifier, stored records and display settings. The measurement
// item and the group build on it. An item owns its qualifier; a copy gets a
// qualifier of its own built from the same text.
class GAUGEWORK_EXPORT UReportSingleItem
{
public:
    static constexpr int32_t s_nDefaultMaxSaveTimes = 6;

    explicit UReportSingleItem(int32_t n_id);
    explicit UReportSingleItem(const UGUID& uid);
    // Copies every field but the parameters, which start empty.
    UReportSingleItem(const UReportSingleItem& other);
    // Copies every field, the parameters too.
    UReportSingleItem& operator=(const UReportSingleItem& other);
    virtual ~UReportSingleItem();

    // Answers 0 here; a group counts its items through its constant form.
    virtual int32_t GetCountOfItem() { return 0; }
    virtual int32_t GetRptDataType() { return 0; }
    virtual bool HasExportValidData() { return false; }

    int32_t GetMaxSaveTimes() const { return m_nMaxSaveTimes; }
    void SetMaxSaveTimes(int32_t n_times) { m_nMaxSaveTimes = n_times; }
    int32_t GetId() const { return m_nId; }
    void SetId(int32_t n_id) { m_nId = n_id; }
    UGUID GetGuid() const { return m_Guid; }
    int32_t GetType() const { return m_nItemType; }
    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    const std::string& GetCaption() const { return m_strCaption; }

    // Takes ownership; the qualifier held before is destroyed.
    void SetMeasQualifier(UMeasQualifier* p_qualifier);
    UMeasQualifier* GetMeasQualifier() const { return m_pQualifier.get(); }
    void ClearMeasQualifier();

    std::vector<UMeasDBData>& GetResultItem() { return m_vecResultItems; }
    // Appends a copy whose index is one more than the given record's.
    void SetResultItem(const UMeasDBData& data);

    void SetMeasMeanMethod(int32_t n_method) { m_nMeanMethod = n_method; }
    int32_t GetMeasMethodNum() const { return m_nMeanMethod; }
    // The value index of the mean method: 53 for the last value, 54 for the
    // average, 52 for the maximum and the minimum.
    UMeasResultIndexConvert::UMeasResultIndex GetRawMeasMeanMethod();
    std::string GetMeasMeanMethod() const;

    void SetMaternalDataFlag(bool b_maternal) { m_bMaternalData = b_maternal; }
    bool HasMaternalData() const { return m_bMaternalData; }
    void SetMaternalCaption(const std::string& str_caption) { m_strMaternalCaption = str_caption; }
    const std::string& GetMaternalCaption() const { return m_strMaternalCaption; }
    void SetAnalyzeFlag(bool b_analyze) { m_bAnalyze = b_analyze; }
    bool GetAnalyzeFlag() const { return m_bAnalyze; }

    // A parameter set to -1 counts as absent; an absent one reads -1.
    bool HasParameter(int32_t n_key) const;
    int32_t getParameter(int32_t n_key) const;
    void setParameter(int32_t n_key, int32_t n_value) { m_Params.set(n_key, n_value); }

    void SetItemLevel(int32_t n_level) { m_nItemLevel = n_level; }
    int32_t GetItemLevel() const { return m_nItemLevel; }
    void SetLRProperty(bool b_lr) { m_bLRProperty = b_lr; }
    bool GetLRProperty() const { return m_bLRProperty; }
    void SetUnit(const std::string& str_unit) { m_strUnit = str_unit; }
    const std::string& GetUnit() const { return m_strUnit; }
    void AddHeaderData(const std::string& str_text) { m_vecHeaderData.push_back(str_text); }
    std::vector<std::string> GetHeaderData() const { return m_vecHeaderData; }

protected:
    void SetItemTypeValue(int32_t n_type) { m_nItemType = n_type; }
    void ClearHeaderData() { m_vecHeaderData.clear(); }

private:
    void CopyFields(const UReportSingleItem& other);

    int32_t m_nMaxSaveTimes = s_nDefaultMaxSaveTimes;
    int32_t m_nId = 0;
    UGUID m_Guid{0};
    int32_t m_nItemType = 1;
    std::string m_strCaption;
    std::unique_ptr<UMeasQualifier> m_pQualifier;
    std::vector<UMeasDBData> m_vecResultItems;
    int32_t m_nMeanMethod = -1;
    bool m_bMaternalData = false;
    std::string m_strMaternalCaption;
    bool m_bAnalyze = false;
    UMeasParamHolder m_Params;
    int32_t m_nItemLevel = 0;
    bool m_bLRProperty = false;
    std::string m_strUnit;
    std::vector<std::string> m_vecHeaderData;
};
