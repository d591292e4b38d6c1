#pragma once

#include "UBorderProperty.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UBoltMouseMoveDispatcher;
class UButton;
class UHeadBtn;
class UHeaderView;

// The header widget of the table view: one button per section of a header
// view along its orientation, then a blank button that fills the strip.
// Dragging a button's grip resizes its section (never below the minimum),
// double-clicking it asks the view for a fitting size, and clicking a
// button asks the view to sort or select; a top header then shows the
// sorted column's arrow.
class ZUF_GUI_EXPORT UHeader : public UWidget
{
public:
    static constexpr int BoltSize = 2;
    static constexpr int ID_BUTTON_BEGIN = 32768;
    enum : int
    {
        MAIL_BUTTON_CLICKED = 0x1002004,
        REQ_SECTION_CLICKED = 0x1002005,
        REQ_SECTION_RESIZED = 0x100204F,
        REQ_FITTING_SIZE = 0x1002075,
        REQ_OFFSET_X = 0x1002029,
        REQ_OFFSET_Y = 0x1002074,
    };

    UHeader(UObject* parent, int id, int width, int height, UHeaderView* view, UOrientation orientation,
            short minSize, const char* font);
    ~UHeader() override;
    UHeader(const UHeader&) = delete;
    UHeader& operator=(const UHeader&) = delete;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    int GetCellSize() const { return static_cast<int>(mButtons.size()); }
    // Null out of range.
    UButton* GetColumnTitle(int i) const;
    UHeadBtn* GetButton(int i) const;
    UHeadBtn* GetBlankButton() const { return mBlankButton; }
    int GetBlankWidth() const;
    bool IsSortable() const { return mSortEnabled; }
    void SetSortable(bool sortable);
    int GetSectionCurSortedOrder(int section) const;
    void SetCaptionShowMode(UWidget::TextShowMode mode);
    void SetCellButtonCursorType(CursorList type);
    void SetCellContentMargin(int margin);
    void SetCellTextHAlign(int section, UTextHAlign align);
    void ResizeColumeWidth();
    void ScrollBy(int d);
    UOrientation GetOrientation() const { return mOrientation; }
    short GetMinCellSize() const { return mMinCellSize; }

private:
    void SetRoundCorner(bool first, bool second, bool third, bool fourth);
    void ModifyCellSize(short section, int size);
    bool Horizontal() const { return mOrientation == ::Horizontal; }
    int LengthOf(const UWidget* w) const;
    int Length() const { return Horizontal() ? GetWidth() : GetHeight(); }
    void MoveAlong(UWidget* w, int d);
    void SetLength(UWidget* w, int length);
    // Offset of the button from the header's start.
    int PositionOf(const UWidget* w) const;

    std::vector<UHeadBtn*> mButtons;
    UHeadBtn* mBlankButton = nullptr;
    bool mSortEnabled = true;
    UOrientation mOrientation;
    UHeaderView* m_pHeaderView;
    short mMinCellSize;
    UBoltMouseMoveDispatcher* m_pMouseMoveDispatcher;
};
