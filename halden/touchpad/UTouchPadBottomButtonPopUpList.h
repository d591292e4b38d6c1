#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UTouchPadButton;

// The list window of a popping-list bottom button: a column of row buttons
// with the value texts in a viewport above the button, at most seven rows
// visible, with a triangle pointing at the button. It lies on the touch
// screen's topmost layer; its owner (the button) is its logical parent, to
// which a tapped row is mailed (0x100200A with the row's index). A drag
// scrolls the rows within their ends and is passed on to the button,
// which keeps the list open for it.
class HALDEN_EXPORT UTouchPadBottomButtonPopUpList : public UWidget
{
public:
    static constexpr int MAX_SHOW_SIZE = 7;
    enum : int
    {
        MSG_POWER_OFF = 0x100004F,
        MSG_GESTURE = 0x100103D,
        MAIL_CLICKED = 0x1002004,
        MAIL_CHOSEN = 0x100200A,
    };

    UTouchPadBottomButtonPopUpList(UGraphObject* owner, int count);
    ~UTouchPadBottomButtonPopUpList() override;
    UTouchPadBottomButtonPopUpList(const UTouchPadBottomButtonPopUpList&) = delete;
    UTouchPadBottomButtonPopUpList& operator=(const UTouchPadBottomButtonPopUpList&) = delete;

    void HandleChildMessage(UChildMessage* mail) override;
    // Power-off frees the triangle.
    void HandleSyncMessage(UMessage* msg) override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    void HandleChildRequest(UChildMessage* request) override;
    // The triangle with the list.
    void Show() override;
    void Hide() override;

    // Row i takes text i; index, when a row, becomes current.
    void Init(const std::vector<std::string>& texts, int index);
    // Nothing outside the rows.
    void SetCurIndex(int index);
    int GetCurIndex() const { return m_nCurIndex; }
    // Scrolls the rows so that the current one is centred, within the ends.
    void SetCurIndexVisible();
    // The list, its triangle, content, viewport and rows.
    void AddHandleObject(std::vector<UObject*>& objects);
    void SetButtonID(int id) { m_nButtonId = id; }
    int GetButtonID() const { return m_nButtonId; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }

    UWidget* GetViewport() const { return m_pViewport; }
    UWidget* GetContent() const { return m_pContent; }
    UWidget* GetTriangle() const { return m_pTriangle; }
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    // Null outside the rows.
    UTouchPadButton* GetRow(int index) const;

private:
    void OnGesture(UMessage* msg);
    void Reposi(int visibleRows);
    void ResizeWidget();
    // Moves the content by dy, kept between the viewport's ends.
    void ScrollContent(int dy);

    int32_t m_nCurIndex = -1;
    UObject* m_pLogicalParent = nullptr;
    std::vector<std::string> m_Texts;
    UWidget* m_pViewport = nullptr;
    UWidget* m_pContent = nullptr;
    UWidget* m_pTriangle = nullptr;
    std::vector<UTouchPadButton*> m_Rows;
    std::map<int, int> m_RowIds;
    int32_t m_nButtonId = 0;
};
