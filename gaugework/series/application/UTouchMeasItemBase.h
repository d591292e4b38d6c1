#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadAbsSpec.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UTouchPadButton;
class UTouchStudyItem;

// One button of a measurement touch page, described by the definition node
// it stands for: its caption and full name come from the node, its function
// id from the function package, and it creates its button on request. Id -1
// is a blank place-holder.
class GAUGEWORK_EXPORT UTouchMeasItemBase : public UTouchpadAbsSpec
{
public:
    static constexpr int kWidth = 202;
    static constexpr int kHeight = 146;

    explicit UTouchMeasItemBase(int32_t measId);
    ~UTouchMeasItemBase() override;

    // Specs are not copied: null.
    UWidgetInfo* Clone() const override;
    std::string GetText() const override;
    UWidget* Create(UGraphObject* parent) override;
    // Only studies make one.
    UTouchPadButton* CreateCustomAddButton(UObject* parent, int id, int x, int y, int width, int height) override;
    bool isCustomBtnInfo() const override;
    bool IsPackage() const override;
    bool IsRoot() const override;
    // The node's caption; null without node.
    const char* GetCaption() const override;

    // --- operations the kinds override, in this order ---------------------------
    virtual bool IsStudy() const;
    virtual UTouchPadButton* CreateButton(UGraphObject* parent);
    // The node's full name; empty without node.
    virtual std::string GetItemFullName() const;
    virtual bool AcceptChildOp(UBaseMeasOpDef* op, int32_t& funcId);
    virtual void EnsureChildren();

    // --- plain operations ----------------------------------------------------------
    // The image types of the root; 0xFFFF (reported) without root.
    int32_t GetRootImageTypeMask() const;
    // The ids of the parent, grand-parent and so on up to the root.
    void GetAncestorPath(std::vector<int32_t>& path) const;
    // Button id "<id>-<child index>", the index property and the caption;
    // false for a null button.
    bool InitButton(UTouchPadButton* button) const;

    UTouchStudyItem* GetParent() const { return m_pParent; }
    void SetParent(UTouchStudyItem* parent) { m_pParent = parent; }
    int32_t GetMeasId() const { return m_nMeasId; }
    // Only through the parent's ReplaceChildId while the item has a parent,
    // so that the parent's ids stay in step.
    void SetMeasId(int32_t measId) { m_nMeasId = measId; }
    int32_t GetFuncId() const { return m_nFuncId; }
    void SetFuncId(int32_t funcId) { m_nFuncId = funcId; }
    int32_t GetChildIndex() const { return m_nChildIndex; }
    void SetChildIndex(int32_t index) { m_nChildIndex = index; }
    int32_t GetEditState() const { return m_nEditState; }
    void SetEditState(int32_t state) { m_nEditState = state; }

protected:
    UBaseMeasOpDef* Node() const;
    // The three special buttons of measurement operations; null when the
    // rule gives none.
    UTouchPadButton* CreatePositionButton(UGraphObject* parent, UBaseMeasOpDef* op, int position);
    UTouchPadButton* CreateAngleButton(UGraphObject* parent, UBaseMeasOpDef* op);
    UTouchPadButton* CreateHeartCycleButton(UGraphObject* parent, UBaseMeasOpDef* op);
    int32_t ParentMeasId() const;
    // InitButton with the caption already looked up.
    bool InitButtonWith(UTouchPadButton* button, const char* caption) const;

private:
    UTouchStudyItem* m_pParent = nullptr;
    int32_t m_nMeasId;
    int32_t m_nFuncId = -1;
    int32_t m_nChildIndex = -1;
    int32_t m_nEditState = 0;
};
