#pragma once

#include "UPopupListviewEx.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UMainSrcDynamicCalloutBox;

// The drop-down list of the MX combo boxes: a pop-up list drawn inside a
// callout box with an arrow. While the box exists the list's real size and
// place are the box's, and every move or resize of the list lets the box
// follow.
class ZUF_GUI_EXPORT UMXPopupListView : public UPopupListviewEx
{
public:
    // Arrow size -1: 19 for the default arrow image, else from the icon's
    // size for the direction.
    UMXPopupListView(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory, int direction, int arrowSize, const char* arrowImageName);
    ~UMXPopupListView() override;

    int GetType() const override { return 91; }
    bool IsBackGroundTransparent() const override;
    void SetPosi(short x, short y) override;
    void MoveBy(const UPoint& d) override;
    void SetVisible(bool visible) override;
    void SetWidth(short w) override;
    void SetHeight(short h) override;
    void Show() override;
    void Hide() override;
    void ResetParent(UObjectData* newParent) override;
    int GetRealWidth() override;
    int GetRealHeight() override;
    UPoint GetRealPosi() override;
    void MoveByTarget(UGraphObject* target, UPoint* offset) override;

    UMainSrcDynamicCalloutBox* GetCalloutBox() const { return m_pCalloutBox; }
    // The frame went before the list.
    void ForgetCalloutBox(const UMainSrcDynamicCalloutBox* box);
    int GetArrowSize() const { return m_nArrowSize; }
    const UString& GetArrowImageName() const { return m_ArrowImageName; }

private:
    UMainSrcDynamicCalloutBox* m_pCalloutBox = nullptr;
    int m_nArrowSize;
    UString m_ArrowImageName;
};
