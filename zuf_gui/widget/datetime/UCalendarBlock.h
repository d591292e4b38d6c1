#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <string>

// One clickable cell of a calendar page: a year, a month, a week-day
// header or a day. A click asks the calendar (child request 0x10020B0,
// lParam the block) to move its date to the block.
class ZUF_GUI_EXPORT UCalendarBlock : public UWidget
{
public:
    enum BlockKind : int32_t
    {
        KIND_YEAR = 0,
        KIND_MONTH = 1,
        KIND_WEEKDAY = 2,
        KIND_DAY = 3,
    };
    static constexpr int REQ_BLOCK_CLICKED = 0x10020B0;

    UCalendarBlock(UObject* parent, int id, short x, short y, short width, short height, BlockKind kind);
    ~UCalendarBlock() override;

    void Paint(UPainter* painter) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    const char* GetPasteImgName() override;
    // The text and background colours of the block's present look.
    virtual void GetBlockColors(unsigned& font, unsigned& background);

    int GetBlockValue() const { return m_nValue; }
    void SetBlockValue(int value) { m_nValue = value; }
    bool IsOutOfRange() const { return m_bOutOfRange; }
    void SetOutOfRange(bool out) { m_bOutOfRange = out; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    BlockKind GetBlockKind() const { return m_eKind; }
    // The start of the colour roles the cell reads ("CALENDAR_").
    void SetColorRolePrefix(const char* prefix) { m_RolePrefix = prefix != nullptr ? prefix : ""; }

protected:
    // The colour of a system colour role; 0 without a colour group.
    static unsigned RoleColor(const char* role);
    // The "<prefix><look>_FONT" and "<prefix><look>_BACKGROUND" roles; the
    // prefix is "CALENDAR_" unless a derived cell sets its own.
    void LookColors(const char* look, unsigned& font, unsigned& background) const;
    const std::string& GetColorRolePrefix() const { return m_RolePrefix; }
    // The skin's pressed, hovered or selected cell image; null otherwise.
    const char* StatePasteImg();

private:
    int m_nValue;
    bool m_bOutOfRange;
    bool m_bSelected;
    BlockKind m_eKind;
    std::string m_RolePrefix = "CALENDAR_";
};
