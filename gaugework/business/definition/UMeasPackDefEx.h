#pragma once

#include "GaugeworkExport.h"
#include "UMeasDAGNode.h"

#include <cstdint>

class UMeasStudyDefEx;

// A measurement package: its studies, one per image view type, hang under
// it through Pack2StudyEdge rows.
class GAUGEWORK_EXPORT UMeasPackDefEx : public UMeasDAGNode
{
public:
    UPersistDAGEdge* CreateEdge(UPersistDAGData* p_child) override;

    int32_t GetAppRegion() const { return getParameter(1); }
    bool IsIMT() const { return m_rec.nIsIMT != 0; }
    const char* GetUnTransCaption() const { return m_rec.strCaption.c_str(); }
    // The package's study for a view type (0 to 10); views 2 and 7 fall
    // back to view 0, view 6 to view 3; null when none.
    UMeasStudyDefEx* GetStudy4Image(int32_t n_view);
    static UMeasStudyDefEx* GetStudy4Image(UMeasPackDefEx* p_pack, int32_t n_view);
    // Replaces the package's study of that view (null removes it).
    bool SetStudy4Image(int32_t n_view, UMeasStudyDefEx* p_study);

protected:
    UMeasPackDefEx(int32_t n_id, int32_t n_type) : UMeasDAGNode(n_id, n_type) {}
    UMeasPackDefEx(const UMeasPackDefEx&) = default;

private:
    UMeasStudyDefEx* FindStudy(int32_t n_view);
};

class GAUGEWORK_EXPORT UMeasPackDefExStd : public UMeasPackDefEx
{
public:
    explicit UMeasPackDefExStd(int32_t n_id) : UMeasPackDefEx(n_id, MEAS_NODE_PACK_STD) {}
    UMeasPackDefExStd(const UMeasPackDefExStd&) = default;
};

class GAUGEWORK_EXPORT UMeasPackDefExCustom : public UMeasPackDefEx
{
public:
    UMeasPackDefExCustom(int32_t n_id, const char* sz_name);
    explicit UMeasPackDefExCustom(int32_t n_id) : UMeasPackDefEx(n_id, MEAS_NODE_PACK_CUSTOM) {}
    UMeasPackDefExCustom(const UMeasPackDefExCustom&) = default;
    void SetAppRegion(int32_t n_region) { setParameter(1, n_region); }
};

// A report study: its children are the report items (and sub studies).
class GAUGEWORK_EXPORT UBaseMeasRptStudyDef : public UMeasDAGNode
{
public:
    // Walks the children whose kind (item type bits; 0x100 for a report
    // study) meets the mask, in child order; with `b_filter` only items.
    class GAUGEWORK_EXPORT SubItemIterator
    {
    public:
        SubItemIterator(UBaseMeasRptStudyDef* p_study, int32_t n_kind_mask, bool b_filter = false);
        bool Next();
        UMeasDAGNode* Current() const { return m_pCurrent; }

    private:
        UBaseMeasRptStudyDef* m_pStudy;
        int32_t m_nMask;
        bool m_bFilter;
        int32_t m_nIndex;
        UMeasDAGNode* m_pCurrent;
    };

    int32_t GetSubItemCount() { return GetChildsNum(); }
    bool IsStandard() const { return GetNodeType() == MEAS_NODE_RPT_STUDY_STD; }
    bool IsTop() const { return GetNodeType() == MEAS_NODE_RPT_STUDY_TOP; }
    int32_t GetAppRegion() const { return getParameter(1); }
    std::string GetFullName() const { return m_rec.strCaption; }

protected:
    UBaseMeasRptStudyDef(int32_t n_id, int32_t n_type) : UMeasDAGNode(n_id, n_type) {}
    UBaseMeasRptStudyDef(const UBaseMeasRptStudyDef&) = default;
};

class GAUGEWORK_EXPORT UMeasRptStudyDefStd : public UBaseMeasRptStudyDef
{
public:
    explicit UMeasRptStudyDefStd(int32_t n_id) : UBaseMeasRptStudyDef(n_id, MEAS_NODE_RPT_STUDY_STD) {}
    UMeasRptStudyDefStd(const UMeasRptStudyDefStd&) = default;
};

class GAUGEWORK_EXPORT UMeasRptStudyDefTop : public UBaseMeasRptStudyDef
{
public:
    explicit UMeasRptStudyDefTop(int32_t n_id) : UBaseMeasRptStudyDef(n_id, MEAS_NODE_RPT_STUDY_TOP) {}
    UMeasRptStudyDefTop(const UMeasRptStudyDefTop&) = default;
};

class GAUGEWORK_EXPORT UMeasRptStudyDefCustom : public UBaseMeasRptStudyDef
{
public:
    UMeasRptStudyDefCustom(int32_t n_id, const char* sz_caption, bool b_need_save);
    explicit UMeasRptStudyDefCustom(int32_t n_id) : UBaseMeasRptStudyDef(n_id, MEAS_NODE_RPT_STUDY_CUSTOM) {}
    UMeasRptStudyDefCustom(const UMeasRptStudyDefCustom&) = default;

    bool NeedSave() const override { return m_bNeedSave && UBaseMeasRptStudyDef::NeedSave(); }
    void SetId(int32_t n_id);
    bool RemoveSubItem(int32_t n_id);

private:
    bool m_bNeedSave = true;
};
