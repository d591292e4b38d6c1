#pragma once

#include "HaldenExport.h"
#include "USpinKeyWidget.h"

class UButton;
class UMultiLayerPage;
class UPageCtrl;

// A touch-panel widget holding a page control of multi-layer pages with a
// previous and a next layer button; it answers the layer questions and
// commands of the touch-panel resource manager. The subclass sets the page
// control and the two buttons, which this widget owns.
class HALDEN_EXPORT UMultiPageWidget : public USpinKeyWidget
{
public:
    // wParam of a layer message.
    enum LayerCommand : short
    {
        LAYER_NEXT = 2,
        LAYER_PREVIOUS = 3,
        LAYER_CURRENT = 9,
        LAYER_COUNT = 29,
        LAYER_ANSWER_30 = 30,
        LAYER_ANSWER_31 = 31,
    };
    static constexpr int kLineX1 = 0;
    static constexpr int kLineX2 = 800;
    static constexpr int kLineY = 83;

    UMultiPageWidget(UGraphObject* parent, int id, short x, short y, short width, short height);
    ~UMultiPageWidget() override;

    void SetNeed3DHLine(bool need) { m_bNeed3DHLine = need; }
    bool GetNeed3DHLine() const { return m_bNeed3DHLine; }

    void Paint(UPainter* painter) override;
    // Activates the page whose tab carries the library index.
    void ActivePage(int index, short flag) override;

    // --- operations the kinds override, in this order ----------------------------
    // The next (previous) layer of the active page: shown, its index put
    // into the message's result, true; false at the end or without a page.
    virtual bool OnCurAdd(UMessage* msg);
    virtual bool OnCurSub(UMessage* msg);
    virtual void UpdatePageButtonsState();

protected:
    UMultiLayerPage* GetActivePage() const;
    int GetDisplayPageParam() const;
    void HidePageTab();
    void OnLayerChangeMsg(UMessage* msg);

    UPageCtrl* m_pMultiPageCtrl = nullptr;
    UButton* m_pPreButton = nullptr;
    UButton* m_pNextButton = nullptr;
    bool m_bNeed3DHLine = true;
};
