#pragma once

#include "GaugeworkExport.h"
#include "UElasTablePreviewData.h"
#include "UEMReportData.h"
#include "UIVFMeasInfo.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <vector>

class UReportGrpItems;
class UReportIMTData;

// The index of a report value type (1 to 15) in the per-type tables of the
// value converter and the report data handlers; any other type is reported
// and gives 0.
GAUGEWORK_EXPORT int32_t ReportValueTypeToIndex(int32_t n_value_type);

// The in-memory picture of one report: its measurement groups, intima-media
// tables, emergency-medicine data, IVF history lists and elastography
// tables. It owns its groups and tables and frees them with itself.
class GAUGEWORK_EXPORT UReportViewData
{
public:
    static constexpr int32_t s_nInitialCapacity = 50;

    using IVFList = std::vector<UIVFMeasInfo>;
    using IVFListList = std::vector<IVFList>;

    UReportViewData();
    virtual ~UReportViewData();
    UReportViewData(const UReportViewData&) = delete;
    UReportViewData& operator=(const UReportViewData&) = delete;

    // Keeps a group that holds at least one item and deletes any other at
    // once; either way the group is the view data's. Null is ignored.
    void AddMeasGroup(UReportGrpItems* p_group);
    // Null (after the reported check) for an index outside the groups.
    UReportGrpItems* GetMeasGrpData(int32_t n_index) const;
    int32_t GetCountOfGrp() const { return m_nCountOfGrp; }
    // The size of the group array; it always keeps one slot free.
    int32_t GetGroupCapacity() const { return m_nCapacity; }

    void SetPackType(MEAS_PACK_TYPE e_type) { m_ePackType = e_type; }
    MEAS_PACK_TYPE GetPackType() const { return m_ePackType; }

    // Takes ownership; null is ignored.
    void AddIMTData(UReportIMTData* p_table);
    std::vector<UReportIMTData*>& GetIMTData() { return m_vecIMTData; }

    void SetEMData(const UEMReportData& data) { m_EMData.SetData(data); }
    UEMReportData& GetEMData() { return m_EMData; }

    // The setters replace the held lists; the getters append them to the
    // caller's lists, which they do not empty first.
    void SetIVFHistData(const IVFList& l0, const IVFList& l1, const IVFList& l2, const IVFList& l3,
                        const IVFList& l4, const IVFList& l5, const IVFList& l6, const IVFList& l7);
    void GetIVFHistData(IVFList& l0, IVFList& l1, IVFList& l2, IVFList& l3, IVFList& l4, IVFList& l5, IVFList& l6,
                        IVFList& l7) const;
    void SetPWIVFHistData(const IVFList& l0, const IVFList& l1, const IVFListList& ll0, const IVFListList& ll1);
    void GetPWIVFHistData(IVFList& l0, IVFList& l1, IVFListList& ll0, IVFListList& ll1) const;

    void SetElasSpecialData(const UElasTablePreviewData& data) { m_ElasData = data; }
    UElasTablePreviewData& GetElasSpecialData() { return m_ElasData; }

private:
    static constexpr int kIVFLists = 8;

    std::vector<UReportGrpItems*> m_vecGroups;
    int32_t m_nCountOfGrp = 0;
    int32_t m_nCapacity = s_nInitialCapacity;
    MEAS_PACK_TYPE m_ePackType = UNDEF_MEAS_PACK;
    std::vector<UReportIMTData*> m_vecIMTData;
    UEMReportData m_EMData;
    IVFList m_aIVFLists[kIVFLists];
    IVFList m_PWList0;
    IVFList m_PWList1;
    IVFListList m_PWListList0;
    IVFListList m_PWListList1;
    UElasTablePreviewData m_ElasData;
};
