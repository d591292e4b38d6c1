#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

class UGraphObject;

// A scroll area over one graphic object, the view (typically a panel of
// controls larger than the box). Scrolling moves the view; the content is
// the view's size.
class ZUF_GUI_EXPORT UScrollableCtrlBox : public UScrollArea
{
public:
    UScrollableCtrlBox(UObject* parent, int id, int x, int y, int width, int height, UCtrlAbstractFactory* factory);
    ~UScrollableCtrlBox() override;

    // Setting rearranges nothing by itself.
    void SetView(UGraphObject* view) { m_pView = view; }
    UGraphObject* GetView() const { return m_pView; }

    int GetUnitIncrementX() override { return 20; }
    int GetUnitIncrementY() override { return 10; }
    int GetBlockIncrementX() override { return 100; }
    int GetBlockIncrementY() override { return 50; }
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetScrollPosX() override;
    int GetScrollPosY() override;
    void OnScrollBarScrolling(int x, int y) override;
    // After the view changed: the bars take its size and its present offset.
    void OnViewChanged();

private:
    UGraphObject* m_pView = nullptr; // not owned
};
