#pragma once

#include "HaldenExport.h"
#include "UListView.h"
#include "UWidget.h"

#include <string>
#include <vector>

class UButtonWithPtn;
class UCtrlAbstractFactory;

// A table of rows under coloured column headers, with a down button (left)
// and an up button (right) under it that page the table. New rows are
// appended at the bottom and scrolled into view.
class HALDEN_EXPORT UPavoWidget : public UWidget
{
public:
    static constexpr int ID_UP_BUTTON = 0x100402E;
    static constexpr int ID_DOWN_BUTTON = 0x100402F;
    static constexpr short kButtonHeight = 30;

    UPavoWidget(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UPavoWidget() override;

    void CreateHeader(short count, const short* widths, char* const* captions, unsigned int* colors);
    // One text per column after the first; a text's colour is its entry of
    // colors when given and not 0, else its column's colour.
    void CreatItem(std::vector<std::string> texts, unsigned int* colors, bool activeGroup);
    void SetCurrentItem(int row, bool current);
    void SetInvalidItem(int row, bool invalid);
    void SetDispText(bool on);
    void SetItemHeight(short height);
    void SetStartingNum(int index);
    void SetViewMode(UListView::View_Mode mode);

    int GetType() const override { return 141; }
    void HandleChildMessage(UChildMessage* mail) override;

    UListView* GetListView() const { return m_pListView; }
    UButtonWithPtn* GetUpButton() const { return m_pUpButton; }
    UButtonWithPtn* GetDownButton() const { return m_pDownButton; }

private:
    void InitBottomButtons();
    void SetButtonStatus();

    UListView* m_pListView = nullptr;
    std::vector<unsigned int> m_columnColors;
    UButtonWithPtn* m_pUpButton = nullptr;
    UButtonWithPtn* m_pDownButton = nullptr;
};
