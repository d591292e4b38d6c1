#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UAbstractAnimationWidgetItem;
class UToolButton;
class UToolButtonSpec;
class UTopMoveInOrOutAnimationSystem;

// A panel of the expanding system tool bar on the topmost layer. It is
// shown and hidden through its animation item; showing or hiding tells its
// logical parent (or, without one, its parent) with the mail 0x100209A.
// With mUseAnimation it slides in and out at its top edge, else it shows
// and hides at once.
class ZUF_GUI_EXPORT UExpandSysToolBarBasePanel : public UWidget
{
public:
    static constexpr int MAIL_PANEL_SHOWN = 0x100209A;

    UExpandSysToolBarBasePanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UExpandSysToolBarBasePanel() override;

    UObject* GetLogicalparent() override;
    void OnAnimShow() override;
    void OnAnimHide() override;

    // Places a button at the index.
    virtual void AddButton(UToolButton* button, int index) = 0;
    // Adds the entry of the description at the index, counted from 1.
    virtual void AddExpandedButton(UToolButtonSpec* spec, int index) = 0;
    // Replaces the entries with those of the descriptions.
    virtual void LayoutEntries(std::vector<UToolButtonSpec*>& specs) = 0;

    bool IsShown() const { return mShown; }
    void SetLogicalParentId(int id) { mLogicalParentId = id; }
    int GetLogicalParentId() const { return mLogicalParentId; }
    UAbstractAnimationWidgetItem* GetAnimItem() const { return m_pAnimItem; }
    UTopMoveInOrOutAnimationSystem* GetAnimSystem() const { return m_pAnimSystem; }
    bool UsesAnimation() const { return mUseAnimation; }

private:
    void TellShown();

    bool mUseAnimation = false;
    UTopMoveInOrOutAnimationSystem* m_pAnimSystem; // owned
    UAbstractAnimationWidgetItem* m_pAnimItem;     // owned
    int32_t mLogicalParentId = 0;
    bool mShown = false;
};
