#pragma once

#include "GaugeworkExport.h"
#include "UMeasParamHolder.h"
#include "UPersistDAGData.h"
#include "UQualifierTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Node types of the definition graph; stored in DAGNodeType.Type.
enum UMeasDAGNodeTypeEnum : int32_t
{
    MEAS_NODE_PACK_STD = 1,
    MEAS_NODE_PACK_CUSTOM = 2,
    MEAS_NODE_STUDY_STD = 10,
    MEAS_NODE_STUDY_11 = 11, // has no table: never loaded
    MEAS_NODE_STUDY_CUSTOM = 12,
    MEAS_NODE_MEAS_ITEM_STD = 20,
    MEAS_NODE_MEAS_ITEM_CUSTOM = 21,
    MEAS_NODE_CALC_ITEM_STD = 22,
    MEAS_NODE_CALC_ITEM_CUSTOM = 23,
    MEAS_NODE_EFW_CALC_ITEM_STD = 24,
    MEAS_NODE_PAT_INFO_ITEM_STD = 25,
    MEAS_NODE_MEAS_ITEM_STD_26 = 26,
    MEAS_NODE_ELAS_CALC_ITEM_STD = 27,
    MEAS_NODE_MEAS_OP_STD = 30,
    MEAS_NODE_PSEUDO_OP_STD = 31,
    MEAS_NODE_PSEUDO_OP_CUSTOM = 32,
    MEAS_NODE_MEAS_OP_CUSTOM = 33,
    MEAS_NODE_CALC_OP_STD = 40,
    MEAS_NODE_CALC_OP_CUSTOM = 41,
    MEAS_NODE_EFW_CALC_OP_STD = 42,
    MEAS_NODE_PLACE_HOLDER_OP = 50,
    MEAS_NODE_RPT_STUDY_STD = 60,
    MEAS_NODE_RPT_STUDY_TOP = 61,
    MEAS_NODE_RPT_STUDY_CUSTOM = 62
};

// The stored members of a definition node. Each node table stores the
// columns its layout names (UMeasDefTables); the rest stay at their
// defaults. Parameters with a column of their own live in aParamCol while
// the row is read or written; all others travel in the Params text.
struct UMeasNodeRecord
{
    int32_t nId = 0;
    std::string strCaption;
    std::string strPrefix;
    std::string strUniqueName;
    std::string strParams;
    int32_t aParamCol[UMeasParamHolder::s_nMaxParam + 1] = {};
    int32_t nContextId = -1;
    int32_t nParentId = -1;
    int32_t nRuler = -1;
    int32_t nMethod = -1;
    int32_t nUnit = 13000;
    int32_t nDataType = 0;
    int32_t nCanSelectMethod = 0;
    int32_t nIsIMT = 0;
    int32_t nDefaultMenuIndex = -1;
    int32_t nSameMenu = 0;
    int32_t nSeriaResult = 0;
    float fLowLimit = -1e15f;
    float fHighLimit = 1e15f;
    std::string strFormula;
};

// Base of every definition node: a row of its node type's table with the
// caption, unique name and numbered parameters of the definition. Copies
// duplicate every member and are free records (no graph, no edges).
class GAUGEWORK_EXPORT UMeasDAGNode : public UPersistDAGData
{
public:
    // Whether node type has a table and a class here.
    static bool IsKnownType(int32_t n_type);
    // The generator whose ranges every new definition excludes its own id
    // from (the definition manager's); null: none. Answers the previous one,
    // so that whoever installs one can put the old one back.
    static class UMeasIdGenerator* SetIdGenerator(class UMeasIdGenerator* p_ids);

    ~UMeasDAGNode() override;
    // How many definitions were destroyed so far: whoever keeps pointers to
    // definitions can tell that some of them may be gone.
    static uint64_t GetDestroyedCount() { return s_nDestroyed.load(std::memory_order_relaxed); }

    // Parameters 1 to 22; an unset one reads -1 and is absent.
    bool HasParameter(int32_t n_param) const;
    int32_t getParameter(int32_t n_param) const;
    // Setting parameter 1 to 0 or more also adds that application region.
    void setParameter(int32_t n_param, int32_t n_value);
    void removeParameter(int32_t n_param);
    const UMeasParamHolder& GetParamHolder() const { return m_params; }

    virtual const char* GetCaption() const { return m_rec.strCaption.c_str(); }
    virtual void SetCaption(const char* sz_caption);
    const char* GetUniqueName() const { return m_rec.strUniqueName.c_str(); }
    void SetUniqueName(const char* sz_name);

    // Answers a reader works out from the unique name alone (the definition
    // facade's name rules, one slot per rule), kept so that asking again
    // reads neither the name nor a name table. Forgotten whenever the name
    // is set, assigned or loaded; a copy starts without any. Main task only,
    // as the definitions.
    static constexpr size_t s_nNameAnswerSlots = 192;
    // -1 while the slot's answer is not known, else 0 or 1.
    int32_t GetNameAnswer(size_t n_slot) const
    {
        if (n_slot >= s_nNameAnswerSlots)
            return -1;
        const uint64_t n_bit = uint64_t{1} << (n_slot % 64);
        if ((m_aNameKnown[n_slot / 64] & n_bit) == 0)
            return -1;
        return (m_aNameAnswer[n_slot / 64] & n_bit) != 0 ? 1 : 0;
    }
    void KeepNameAnswer(size_t n_slot, bool b_answer) const
    {
        if (n_slot >= s_nNameAnswerSlots)
            return;
        const uint64_t n_bit = uint64_t{1} << (n_slot % 64);
        m_aNameKnown[n_slot / 64] |= n_bit;
        if (b_answer)
            m_aNameAnswer[n_slot / 64] |= n_bit;
        else
            m_aNameAnswer[n_slot / 64] &= ~n_bit;
    }
    const char* GetPrefix() const { return m_rec.strPrefix.c_str(); }

    // The node's own region (parameter 1) or one of its further regions.
    bool HasAppRegion(int32_t n_region) const;
    void AddAppRegion(int32_t n_region);
    const std::set<int32_t>& GetExtraAppRegions() const { return m_setExtraRegion; }
    // The qualifier categories the parameters ask for, in category order.
    void GetQualCategories(std::vector<UQualifierCategory>& vec_categories) const;

    bool IsCustom() const;
    // Whether nodes of the type are user-made (their definitions live in
    // the preset database).
    static bool IsCustomNodeType(int32_t n_type);
    const UMeasNodeRecord& GetRecord() const { return m_rec; }
    // Where the record lies in the node: the node tables address their
    // columns from the node object.
    static size_t RecordOffset();

    // Called by the loader after the row was read into the record.
    virtual void OnRowLoaded();

    bool OnPreSave() override;
    bool OnPreUpdate() override;
    bool OnUpdate(UDBSession* p_session) override;

protected:
    UMeasDAGNode(int32_t n_id, int32_t n_type);
    UMeasDAGNode(const UMeasDAGNode& other);
    UMeasDAGNode& operator=(const UMeasDAGNode& other);

    // Takes a child away. In a graph, a kept node does not turn into a root
    // because its other parents were not loaded yet: those are loaded first.
    // A free definition deletes a child that nothing else holds.
    bool DetachChild(UPersistDAGData* p_child, bool b_delete);
    void DetachAllChildren();

    // Copies the parameters into the record before the row is written.
    void RecordFromParams();
    void MarkDataChanged() { SetDataChanged(true); }
    void ForgetNameAnswers();

private:
    // Ahead of the record: next to the node's id, which every look-up reads.
    mutable uint64_t m_aNameKnown[s_nNameAnswerSlots / 64] = {};
    mutable uint64_t m_aNameAnswer[s_nNameAnswerSlots / 64] = {};

protected:
    UMeasNodeRecord m_rec;
    UMeasParamHolder m_params;
    static std::atomic<uint64_t> s_nDestroyed;
    std::set<int32_t> m_setExtraRegion;
};

// Cuts a text to at most n_max characters (bytes), never splitting the
// text's storage: the bounded text fields of the stored form.
GAUGEWORK_EXPORT std::string MeasBoundedText(const char* sz_text, size_t n_max);
