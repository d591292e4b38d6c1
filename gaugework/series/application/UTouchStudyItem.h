#pragma once

#include "GaugeworkExport.h"
#include "UTouchMeasItemBase.h"

#include <cstdint>
#include <set>
#include <vector>

// A study on a measurement touch page: its children are built from the
// study's definition the first time anybody asks for them, filtered by the
// images on screen and by the function package. It knows its current
// (highlighted) child. An expand group shows as one tall button with its
// children inside. It owns its children.
class GAUGEWORK_EXPORT UTouchStudyItem : public UTouchMeasItemBase
{
public:
    static constexpr int kExpandHeight = 510;

    UTouchStudyItem(int32_t measId, bool expandGroup);
    ~UTouchStudyItem() override;
    UTouchStudyItem(const UTouchStudyItem&) = delete;
    UTouchStudyItem& operator=(const UTouchStudyItem&) = delete;

    bool isCustomBtnInfo() const override;
    UTouchPadButton* CreateCustomAddButton(UObject* parent, int id, int x, int y, int width, int height) override;
    bool IsStudy() const override;
    UTouchPadButton* CreateButton(UGraphObject* parent) override;
    bool AcceptChildOp(UBaseMeasOpDef* op, int32_t& funcId) override;
    void EnsureChildren() override;

    // The child spec of a definition node, appended; null without node.
    UTouchMeasItemBase* AddChildForOp(int32_t measId);
    // Refuses null and a second child of the same real id.
    bool AppendChild(UTouchMeasItemBase* spec);
    // Hands the first child of the id out without deleting it.
    UTouchMeasItemBase* RemoveChild(int32_t measId);
    // The first child with the old id takes the new one (-1 leaves a blank
    // place); false without such a child or when another child has the new
    // id already.
    bool ReplaceChildId(int32_t oldId, int32_t newId);
    // Puts the spec before the child with the id, at the end when there is
    // none; false for a null spec or an id already among the children.
    bool InsertChildBefore(UTouchMeasItemBase* spec, int32_t beforeId);
    // The child indexes become the children's places again.
    void RenumberChildren();
    // This spec or the first spec of the id below it.
    UTouchMeasItemBase* FindItem(int32_t measId);
    bool SetCurrentChild(int32_t measId);
    UTouchMeasItemBase* GetCurrentChild();
    int32_t GetCurrentChildId();
    bool Navigate(const std::vector<int32_t>& path, bool select, bool onlyStudies);
    bool ContainsSubOp(int32_t measId);
    bool IsStandardLVStudy() const;

    int GetChildCount();
    // Null (reported) for an index outside the list.
    UTouchMeasItemBase* GetChild(int index);
    // The child with the id, null when none.
    UTouchMeasItemBase* ChildOf(int32_t measId);
    bool IsExpandGroup() const { return m_bExpandGroup; }
    bool IsChildrenBuilt() const { return m_bChildrenBuilt; }
    bool IsSelectionConfirmed() const { return m_bSelectionConfirmed; }
    void SetSelectionConfirmed(bool confirmed) { m_bSelectionConfirmed = confirmed; }

protected:
    // Children already made (the user-defined listing) count as built.
    void MarkChildrenBuilt() { m_bChildrenBuilt = true; }
    // The walk over the study definition with a test of each sub-operation.
    void BuildFromDefinition();
    // AddChildForOp with the node already looked up.
    UTouchMeasItemBase* AddChildForNode(int32_t measId, UBaseMeasOpDef* op);

private:
    bool m_bChildrenBuilt = false;
    bool m_bSelectionConfirmed = false;
    std::vector<UTouchMeasItemBase*> m_vChildren;
    // The real ids among the children: one child per id.
    std::set<int32_t> m_setChildIds;
    int32_t m_nCurrentChild = -1;
    bool m_bExpandGroup;
};
