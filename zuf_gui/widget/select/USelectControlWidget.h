#pragma once

#include "UStringArray.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UButtonWithPtn;

// A segmented one-of-many selector: a row of adjacent segment buttons with
// separator widgets between them, a left, middle and right skin shape, one
// highlighted segment and a value per segment. Hidden segments leave the
// row, which closes up. Segments and separators are children of the
// control and are remade on every rebuild.
class ZUF_GUI_EXPORT USelectControlWidget : public UWidget
{
public:
    // Request to the parent: the selection changed (lParam: the index).
    static constexpr int REQ_SELECTION_CHANGED = 0x10020BA;
    // Mail to the parent: a segment was clicked (lParam: the index).
    static constexpr int MAIL_SEGMENT_CLICKED = 0x1002004;

    USelectControlWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~USelectControlWidget() override;

    void HandleChildMessage(UChildMessage* mail) override;
    // The control itself paints nothing; its children do.
    void Paint(UPainter*) override {}
    void SetEnable(bool enable) override;
    using UWidget::SetTextFont;
    void SetTextFont(const char* group_name) override;

    // The two-argument form, then per segment the icons named from its base
    // name, centred in the segment.
    virtual void SetButtonNumber(int count, const UStringArray& captions, const UStringArray& iconBaseNames);
    // The two-argument form, then the first count values are appended.
    virtual void SetButtonNumber(int count, const UStringArray& captions, const std::vector<long long>& data);
    // Rebuilds the row with count segments (at least 2: fewer are reported
    // and change nothing).
    virtual void SetButtonNumber(int count, const UStringArray& captions);
    // Gives the visible segments their left, middle and right shapes.
    virtual void SetButtonPtn();
    virtual UString GetSeparatedLineImageName();

    int GetButtonNumber() const { return static_cast<int>(mButtonList.size()); }
    // The segment at index, or null.
    UButtonWithPtn* GetButton(int index) const;
    // The separators, left to right.
    const std::vector<UWidget*>& GetSeparators() const { return mSeparators; }
    int GetGap() const { return mGap; }
    int GetButtonWidth() const { return mButtonWidth; }
    int GetButtonHeight() const { return mButtonHeight; }

    // Highlights the segment. An index outside the row is reported and
    // changes nothing.
    void SetSelectButton(int index);
    void SetCurSel(int index) { SetSelectButton(index); }
    int GetCurSel() const { return mCurSel; }
    // The segment's value; 0 (reported) outside the values.
    long long GetData(int index) const;
    void HideItem(int index);
    void ShowItem(int index);
    // False (reported) outside the row.
    bool GetIsVisible(int index) const;
    void SetEnable(bool enable, int index);
    void SetButtonItemSize(int width, int height);
    void SetButtonHeightLightState(bool on) { mHeightLightState = on; }
    // Deletes every segment and separator and forgets the visible flags and
    // values; the selection keeps its value.
    void ClearAllItem();

protected:
    // A part of an image name and the paint state it serves.
    struct StateWord
    {
        const char* word;
        UWidgetState state;
    };
    // Per segment i below count, the icons named by base name i followed by
    // each word of the table, for its state.
    void AddIconsByState(int count, const UStringArray& iconBaseNames, const std::vector<StateWord>& table);
    // Sets the gap between segments (the subclasses use 2).
    void SetGap(int gap) { mGap = gap; }
    // Adds the icon centred in the segment for the state when the icon
    // library has it.
    void AddIconImp(const char* name, UWidgetState state, int index);
    // Makes one segment button under the control.
    virtual UButtonWithPtn* NewSegment(int id, short x, short y, short width, short height);
    // Sets up a segment after its caption and delegate.
    virtual void PrepareSegment(UButtonWithPtn* segment);
    // The visible segments, left to right.
    std::vector<UButtonWithPtn*> VisibleButtons() const;
    // Whether an index names a segment; reported when it does not.
    bool CheckIndex(int index) const;
    // The colours of every shaped segment, by state.
    static void SetShapeColours(UButtonWithPtn* segment);
    // "Left", "Mid" or "Right" for the k-th of n visible segments.
    static const char* ShapeName(size_t k, size_t n);
    // Whether n visible segments can be shaped; reported when they cannot.
    static bool EnoughVisible(size_t n);
    // Shapes, positions and separators again, then a repaint.
    void RelayoutRow();

    std::vector<UButtonWithPtn*> mButtonList;
    std::vector<bool> mVisibleList;

private:
    void SetButtonPosi();
    void SetSeparatedLinePosi();
    void DeleteSeparators();

    std::vector<long long> mDataList;
    int mButtonWidth;
    int mButtonHeight;
    int mGap;
    std::vector<UWidget*> mSeparators;
    bool mFixedItemSize;
    int mCurSel;
    bool mHeightLightState;
};
