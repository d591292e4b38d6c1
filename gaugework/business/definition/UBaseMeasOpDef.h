#pragma once

#include "GaugeworkExport.h"
#include "UMeasDAGNode.h"
#include "UMeasDefStructApp.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

class UBaseMeasItemDefEx;
class UCalcItemDefEx;
class UMeasResultEdge;

// An operation definition: a measure, calculation, pseudo or place-holder
// operation, or a study.
class GAUGEWORK_EXPORT UBaseMeasOpDef : public UMeasDAGNode
{
public:
    enum OpType : int32_t
    {
        OP_CUSTOM = 0x01,
        OP_MEAS = 0x02,
        OP_CALC = 0x04,
        OP_STUDY = 0x08,
        OP_PSEUDO = 0x10,
        OP_PLACE_HOLDER = 0x20
    };

    // The type bits of the node type (2 measure op, 3 custom measure op,
    // 4 calculation op, 5 custom, 8 study, 9 custom, 0x12 pseudo op, 0x13
    // custom, 0x20 place holder).
    virtual int32_t GetOpType() const;
    bool IsCustomOp() const { return (GetOpType() & OP_CUSTOM) != 0; }
    bool IsMeasOp() const { return (GetOpType() & OP_MEAS) != 0; }
    bool IsCalcOp() const { return (GetOpType() & OP_CALC) != 0; }
    bool IsStudyOp() const { return (GetOpType() & OP_STUDY) != 0; }
    bool IsPseudoOp() const { return (GetOpType() & OP_PSEUDO) != 0; }

    int32_t GetRulerType() const { return m_rec.nRuler; }
    // The id of the definition this one stands for; its own id when none.
    virtual int32_t GetContextId() const;
    int32_t GetParentId() const { return m_rec.nParentId; }
    void SetParentId(int32_t n_id);
    // Prefix, a blank and the caption; the caption alone without prefix.
    std::string GetFullName() const;
    bool GetCanSelectMeasMethod() const { return m_rec.nCanSelectMethod != 0; }
    // The op's ruler-changed mark, which its owner may set.
    bool m_bRulerChanged = false;

protected:
    UBaseMeasOpDef(int32_t n_id, int32_t n_type) : UMeasDAGNode(n_id, n_type) {}
    UBaseMeasOpDef(const UBaseMeasOpDef&) = default;
};

// A measure operation with its results (MeasResult edges to items).
class GAUGEWORK_EXPORT UMeasOpDef : public UBaseMeasOpDef
{
public:
    // Walks the results of an operation in definition order, optionally
    // only the displayed ones.
    class GAUGEWORK_EXPORT OpResult
    {
    public:
        OpResult(UPersistDAGData* p_op, bool b_displayed_only = false);
        bool Next();
        // Next, passing over every result whose node id is not n_target_id
        // before asking its edge's type.
        bool NextOf(int32_t n_target_id);
        UBaseMeasItemDefEx* CurrTarget() const;
        int32_t CurrentType() const;
        bool CurrentIsDispaly() const;
        bool CurrentRptIsDispaly() const;

    private:
        UPersistDAGData* m_pOp;
        bool m_bDisplayedOnly;
        int32_t m_nIndex;
        UMeasResultEdge* m_pCurrent;
    };

    explicit UMeasOpDef(int32_t n_id, int32_t n_type = MEAS_NODE_MEAS_OP_STD) : UBaseMeasOpDef(n_id, n_type) {}
    UMeasOpDef(const UMeasOpDef&) = default;

    UPersistDAGEdge* CreateEdge(UPersistDAGData* p_child) override;

    // Standard operations keep their results: these do nothing there.
    virtual bool InsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result,
                              int32_t n_pos);
    virtual void ClearResult();
    virtual bool RemoveResult(int32_t n_item_id);
    int32_t GetResultCount();
    // The ruler (which sets the ruler-changed mark) and the method choice:
    // the user-made operations are built with them, and a menu may fix the
    // ruler of a standard operation that must not offer a choice.
    void SetRulerType(int32_t n_ruler);
    void SetCanSelectMeasMethod(bool b_can);

protected:
    // Adds the result edge (replacing one of the same item) for custom ops.
    bool DoInsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result, int32_t n_pos);
    bool DoRemoveResult(int32_t n_item_id);
};

// A user-defined measure operation (node type 33).
class GAUGEWORK_EXPORT UMeasOpDefCustom : public UMeasOpDef
{
public:
    UMeasOpDefCustom(int32_t n_id, const char* sz_caption, int32_t n_region, int32_t n_context_id);
    explicit UMeasOpDefCustom(int32_t n_id) : UMeasOpDef(n_id, MEAS_NODE_MEAS_OP_CUSTOM) {}
    UMeasOpDefCustom(const UMeasOpDefCustom&) = default;

    // Appends the custom mark "*" unless present; an empty text is ignored.
    void SetCaption(const char* sz_caption) override;
    using UMeasOpDef::SetCanSelectMeasMethod;
    using UMeasOpDef::SetRulerType;
    bool InsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result,
                      int32_t n_pos) override;
    void ClearResult() override;
    bool RemoveResult(int32_t n_item_id) override;
};

// A pseudo operation: stands for another operation (its context) and holds
// the IMT angle lists of both sides.
class GAUGEWORK_EXPORT UMeasPseudoOpDef : public UMeasOpDef
{
public:
    explicit UMeasPseudoOpDef(int32_t n_id, int32_t n_type = MEAS_NODE_PSEUDO_OP_STD) : UMeasOpDef(n_id, n_type) {}
    UMeasPseudoOpDef(const UMeasPseudoOpDef&) = default;

    int32_t GetContextId() const override { return m_rec.nContextId; }
    // The op it stands for, looked up in the graph; null when none.
    UBaseMeasOpDef* GetContext();
    // Adds an angle to a side's list unless it holds it already.
    bool InsertAngle(int32_t n_angle, bool b_left);
    void GetIMTAngle(std::vector<int32_t>& vec_angles, bool b_left) const;

private:
    std::vector<int32_t> m_vecLeftAngle;
    std::vector<int32_t> m_vecRightAngle;
};

// A user-defined pseudo operation on a base operation (node type 32).
class GAUGEWORK_EXPORT UMeasPseudoOpDefCustom : public UMeasPseudoOpDef
{
public:
    UMeasPseudoOpDefCustom(int32_t n_id, UBaseMeasOpDef* p_context);
    explicit UMeasPseudoOpDefCustom(int32_t n_id) : UMeasPseudoOpDef(n_id, MEAS_NODE_PSEUDO_OP_CUSTOM) {}
    UMeasPseudoOpDefCustom(const UMeasPseudoOpDefCustom&) = default;

    void SetCaption(const char* sz_caption) override;
    using UMeasOpDef::SetCanSelectMeasMethod;
    using UMeasOpDef::SetRulerType;
    bool InsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result,
                      int32_t n_pos) override;
    void ClearResult() override;
    bool RemoveResult(int32_t n_item_id) override;
};

// An operation made of sub operations (its children): studies and
// calculation operations. Walks register with it; a change of its children
// disables them.
class GAUGEWORK_EXPORT UMeasCompositeOpDef : public UBaseMeasOpDef
{
public:
    // Walks the sub operations whose op type meets the kind mask, in child
    // order; without `b_all` only the usable ones (every kind but place
    // holders). Refuses to walk once its op disabled it.
    class GAUGEWORK_EXPORT SubOpIterator
    {
    public:
        SubOpIterator(UMeasCompositeOpDef* p_op, int32_t n_kind_mask = 47, bool b_all = false);
        ~SubOpIterator();
        SubOpIterator(const SubOpIterator&) = delete;
        SubOpIterator& operator=(const SubOpIterator&) = delete;
        bool Next();
        UBaseMeasOpDef* Current() const { return m_pCurrent; }
        int32_t CurrentIndex() const { return m_nIndex; }

    private:
        UMeasCompositeOpDef* m_pOp;
        int32_t m_nMask;
        bool m_bAll;
        int32_t m_nIndex;
        UBaseMeasOpDef* m_pCurrent;
    };

    ~UMeasCompositeOpDef() override;

    void RegisterIterator(SubOpIterator* p_it);
    void UnRegisterIterator(SubOpIterator* p_it);
    void DisableAllIterators();
    bool IsIteratorEnable(const SubOpIterator* p_it) const;

    int32_t GetSubOpCount(bool b_usable_only);
    // The usable sub op at a shown position, null outside.
    UBaseMeasOpDef* GetSubOpByIndex(int32_t n_index);
    // The sub op at a child position (every sub op), null outside.
    UBaseMeasOpDef* GetChildOpByIndex(int32_t n_index);
    // Child position of the usable sub op at a shown position, -1 outside.
    int32_t GetRealIndex(int32_t n_shown_index);
    bool HasSubOp(int32_t n_id);

    bool HasDefault() const { return m_rec.nDefaultMenuIndex >= 0; }
    int32_t GetDefaultId();
    UBaseMeasOpDef* GetDefault();
    void SetDefault(UBaseMeasOpDef* p_op);
    void RemoveDefaultInfo();
    // Removes the first sub op with the id (deleting a node nothing else
    // holds when asked) and disables the walks.
    bool Remove(int32_t n_id, bool b_delete);
    void RemoveAll(bool b_delete);
    bool AddSubOp(UBaseMeasOpDef* p_op, int32_t n_pos = -1);

protected:
    UMeasCompositeOpDef(int32_t n_id, int32_t n_type) : UBaseMeasOpDef(n_id, n_type) {}
    // A copy starts without registered walks.
    UMeasCompositeOpDef(const UMeasCompositeOpDef& other);

private:
    static bool IsUsable(const UBaseMeasOpDef* p_op);

    mutable std::mutex m_iteratorLock;
    std::set<const SubOpIterator*> m_setIterator;
};

// A study: the sub operations of one view of a package.
class GAUGEWORK_EXPORT UMeasStudyDefEx : public UMeasCompositeOpDef
{
public:
    int32_t GetContextId() const override;
    bool IsMeasStudyHasSeriaResult() const { return m_rec.nSeriaResult != 0; }
    // A custom study with a new id (name space 4 of the generator), standing
    // for this one, with the same parameters and the same sub operations;
    // the caller attaches it where it belongs. Null when no id is left.
    class UMeasStudyDefExCustom* Clone(class UMeasIdGenerator* p_ids);
    // The plain copy of a persistent object stays callable beside it.
    using UMeasCompositeOpDef::Clone;

protected:
    UMeasStudyDefEx(int32_t n_id, int32_t n_type) : UMeasCompositeOpDef(n_id, n_type) {}
    UMeasStudyDefEx(const UMeasStudyDefEx&) = default;
};

class GAUGEWORK_EXPORT UMeasStudyDefExStd : public UMeasStudyDefEx
{
public:
    explicit UMeasStudyDefExStd(int32_t n_id) : UMeasStudyDefEx(n_id, MEAS_NODE_STUDY_STD) {}
    UMeasStudyDefExStd(const UMeasStudyDefExStd&) = default;
};

class GAUGEWORK_EXPORT UMeasStudyDefExCustom : public UMeasStudyDefEx
{
public:
    UMeasStudyDefExCustom(int32_t n_id, int32_t n_param1, const char* sz_caption, int32_t n_std_id);
    explicit UMeasStudyDefExCustom(int32_t n_id) : UMeasStudyDefEx(n_id, MEAS_NODE_STUDY_CUSTOM) {}
    UMeasStudyDefExCustom(const UMeasStudyDefExCustom&) = default;
};

// A calculation operation; its calculation item is a child.
class GAUGEWORK_EXPORT UCalcOpDef : public UMeasCompositeOpDef
{
public:
    explicit UCalcOpDef(int32_t n_id, int32_t n_type = MEAS_NODE_CALC_OP_STD) : UMeasCompositeOpDef(n_id, n_type) {}
    UCalcOpDef(const UCalcOpDef&) = default;
    UCalcItemDefEx* GetCalcItemDef();
};

class GAUGEWORK_EXPORT UCalcOpDefCustom : public UCalcOpDef
{
public:
    UCalcOpDefCustom(int32_t n_id, UCalcItemDefEx* p_item, const char* sz_caption, int32_t n_region,
                     int32_t n_context_id);
    explicit UCalcOpDefCustom(int32_t n_id) : UCalcOpDef(n_id, MEAS_NODE_CALC_OP_CUSTOM) {}
    UCalcOpDefCustom(const UCalcOpDefCustom&) = default;
    void SetCaption(const char* sz_caption) override;
    int32_t GetContextId() const override { return m_rec.nContextId; }
};

// A place holder in a study's menu (node type 50).
class GAUGEWORK_EXPORT UMeasPlaceHolderOpDef : public UBaseMeasOpDef
{
public:
    explicit UMeasPlaceHolderOpDef(int32_t n_id) : UBaseMeasOpDef(n_id, MEAS_NODE_PLACE_HOLDER_OP) {}
    UMeasPlaceHolderOpDef(const UMeasPlaceHolderOpDef&) = default;
};

// Appends the custom mark to a caption (custom definitions); an empty text
// leaves the caption as it is.
GAUGEWORK_EXPORT bool MeasCustomCaption(const char* sz_caption, std::string& str_out);
