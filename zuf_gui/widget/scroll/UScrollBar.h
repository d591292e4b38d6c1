#pragma once

#include "UBorderProperty.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UClickNodeT;
class UCtrlAbstractFactory;
class UImage;
class USlideBlock;

// A scroll bar: a track with a slide block and inching buttons. The
// orientation comes from the subclass; a bar never changes it. Every change
// the user or DoScroll makes is mailed to the parent with the new value.
class ZUF_GUI_EXPORT UScrollBar : public UWidget
{
public:
    // 0 no inching buttons, 1 one pair at the far end, 2 a pair at each end.
    enum UInchingBtnType : int
    {
        NoInchingBtn = 0,
        OnePairInchingBtn = 1,
        TwoPairInchingBtn = 2,
    };

    // Children: both previous buttons share one id, both next buttons another.
    static constexpr int ID_PREVIOUS_NODE = 0x1004008;
    static constexpr int ID_NEXT_NODE = 0x1004009;
    static constexpr int ID_SLIDE_BLOCK = 0x100400A;
    static constexpr int MAIL_VALUE_CHANGED = 0x1002013;
    static constexpr int REQ_SLIDE_RANGE = 0x1002038;
    static constexpr int MAIL_SLIDE_MOVED = 0x1002004;
    static constexpr int Minimum_BlockWidth = 8;

    // The distance of the block and the buttons from the long edges; every
    // bar construction reads it again.
    static int mBlockMargin;

    // The track keys, read on first use and kept for the process.
    struct TrackKeys
    {
        int slideMargin;  // between the track ends and the block's range
        int nodeSize;     // length of one inching button
        int nodeInterval; // gap between the two buttons of a pair at creation
    };
    static const TrackKeys& GetTrackKeys();
    // Makes the next use read the keys again (tests change them).
    static void ResetTrackKeys();

    ~UScrollBar() override;

    virtual UOrientation GetOrientation() const = 0;
    UInchingBtnType GetInchingBtnType() const { return m_eInchingBtnType; }

    // Places and sizes the slide block for the current value.
    virtual void ResetSlideBlock() = 0;
    // A pan over the owning area: both bars scroll by the distance.
    virtual void OnTPGesture(int delta) = 0;
    virtual void ReLayoutScrollBar(short x, short y, short width, short height);
    virtual void SetSlideBlockPasteImgName(const char* name, UWidgetState state);
    // The two ends of the block's track, relative to the bar.
    virtual int GetFirstImagePosiX() { return 1; }
    virtual int GetSecondImagePosiX() { return 1; }
    virtual int GetFirstImagePosiY() { return 1; }
    virtual int GetSecondImagePosiY() { return 1; }
    // -1 when the range is empty.
    virtual int CalcBlockWidth() = 0;
    virtual int CalcBlockPosition() = 0;
    // One page step towards the cursor; true while the block has not reached it.
    virtual bool TurnPageOnMouseLBPressing();
    // The track length less the block length.
    virtual double GetScrollBound() = 0;

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    // A bar always paints as normal.
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return STATE_NORMAL; }
    // The bar, its inching buttons and its block together.
    void SetEnable(bool enable) override;

    void DoScroll(int delta);
    // Kept in the range; nothing mailed, the block stays.
    void SetValue(int value);
    int GetValue() const { return m_nValue; }
    // The caption's number stays readable beside it.
    using UWidget::GetValue;
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetPageSize() const { return m_nPageSize; }
    void SetPageSize(int size) { m_nPageSize = size; }
    int GetLongStep() const { return m_nLongStep; }
    void SetLongStep(short step) { m_nLongStep = step; }
    int GetShortStep() const { return m_nShortStep; }
    // Steps of 0 or below give 1.
    void SetShortStep(short step) { m_nShortStep = step > 0 ? step : 1; }
    void SetBound(int maximum, int minimum);
    void NotifyParent();
    // Cap pictures, only where the skin has caps.
    void AddFirstImage(const char* name);
    void AddSecondImage(const char* name);
    void ScribeTimeTickMsg(bool on);
    void ScrollOnNodeTClicked();

    USlideBlock* GetSlideBlock() const { return m_pSlideBlock; }
    UClickNodeT* GetFirstEndButton() const { return m_pFirstEndBtn; }
    UClickNodeT* GetSecondEndButton() const { return m_pSecondEndBtn; }
    UClickNodeT* GetFirstStartButton() const { return m_pFirstStartBtn; }
    UClickNodeT* GetSecondStartButton() const { return m_pSecondStartBtn; }
    const UImage* GetFirstCap() const { return m_pFirstCap; }
    const UImage* GetSecondCap() const { return m_pSecondCap; }
    bool IsTickSubscribed() const { return m_bTickSubscribed; }
    bool IsInchingRepeat() const { return m_bInchingRepeat; }
    int GetClickCount() const { return m_nClickCount; }
    int GetClickCountLimit() const { return m_nClickCountLimit; }
    unsigned GetBackgroundColor() const { return m_nBkColor; }

protected:
    UScrollBar(UObject* parent, int id, short x, short y, short width, short height, UInchingBtnType type);

    // The children both bars make the same way, axes exchanged.
    void CreateChildren(UCtrlAbstractFactory* factory);
    // The block length and position along the bar of the given length.
    int BlockLength(int length);
    int BlockPosition(bool rounded);
    // Value += movement * range / bound, for a slide-block drag.
    void DragBy(int movement);
    // Clamps, moves the block and mails the value.
    void ApplyValue(int value);
    // The block placed along the axis; hidden when the range is empty.
    void PlaceBlock(int first, int firstCapHalf);
    // The inching buttons moved for a new length, without the interval.
    void PlaceNodes(int length);

private:
    void StopTicks();
    void OnNodeRequest(UChildMessage* request);

    UInchingBtnType m_eInchingBtnType;
    bool m_bTickSubscribed = false;
    int m_nLongStep = 10;
    int m_nShortStep = 1;
    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nValue = 0;
    int m_nPageSize = 10;
    UClickNodeT* m_pFirstEndBtn = nullptr;
    UClickNodeT* m_pSecondEndBtn = nullptr;
    UClickNodeT* m_pFirstStartBtn = nullptr;
    UClickNodeT* m_pSecondStartBtn = nullptr;
    USlideBlock* m_pSlideBlock = nullptr;

protected:
    bool m_bVertical = false;
    const UImage* m_pFirstCap = nullptr;
    const UImage* m_pSecondCap = nullptr;

private:
    unsigned m_nBkColor = 0;
    bool m_bInchingRepeat = false;
    int m_nClickCount = 1;
    int m_nClickCountLimit;
    int m_nPressedBtnId = 0;
};
