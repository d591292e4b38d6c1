#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UClickNodeT;
class UComboBoxData;
class UComboBoxLabel;
class UCtrlAbstractFactory;
class UEditCtrlVerifier;
class UEditText;
class UHistoryDataCleaner;
class UMultiEncoderResApplicant;
class UPopupListviewEx;

// Where an open list sits against its box: 1 right edges aligned, 2 centred,
// any other value left edges aligned.
enum UComboBoxAlign : int32_t
{
    ComboBoxAlign_Left = 0,
    ComboBoxAlign_Right = 1,
    ComboBoxAlign_Center = 2,
};

// A selection field with a drop-down list. It shows one caption area (a
// read-only label, or an edit text while input is enabled) and an arrow
// button at its right edge, holds an ordered list of entries (caption,
// 64-bit value, optional icon), and opens them in a pop-up list on the
// screen's topmost layer, below the box or above it when there is no room.
// Entries can also be chosen without opening the list: type-ahead, arrow
// keys and the rotary encoders. Main thread only.
class ZUF_GUI_EXPORT UComboBox : public UWidget
{
public:
    enum : int
    {
        MAIL_ITEM_CHOSEN = 0x100200C,
        MAIL_LIST_OPENING = 0x100200D,
        MAIL_LIST_CLOSED = 0x100200E,
        MAIL_FOCUS_LOST = 0x1002010,
        MAIL_FOCUS_GAINED = 0x1002011,
        MAIL_TEXT_CHANGED = 0x1002012,
        MAIL_CLICKED_OUTSIDE = 0x1002014,
        REQ_SELECTION_CHANGED = 0x1002066,
        REQ_REMOVE = 0x10020A2,
        // Published messages that close an open list.
        PUB_MOUSE_TAKEN = 0x1000060,
        PUB_DIALOG_SHOWN = 0x1000051,
        PUB_CLOSE = 0x1000008,
        MSG_OUTSIDE_POINT = 0x1001035,
        // Encoder messages while the box holds the multi-encoder resource.
        MSG_ENCODER_ROTATION = 0x100100D,
        MSG_ENCODER_PRESS = 0x1001109,
        ID_MULTI_ENCODER_MANAGER = 0x1000005,
    };

    // A null factory means the global dialog control factory.
    UComboBox(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr);
    ~UComboBox() override;

    // --- overrides -----------------------------------------------------------------
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void SetUiStyle(UUIStyleType style) override;
    int GetType() const override { return 4; }
    void MoveBy(const UPoint& d) override;
    void SetVisible(bool visible) override;
    void SetWidth(short w) override;
    void SetHeight(short h) override;
    void Show() override;
    void Hide() override;
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void SetCornerEnable(UCornerDirection dir, bool enable) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void SetTextHMargin(short left, short right = -1) override;
    void SetEnable(bool enable) override;
    using UWidget::SetCaption;
    // As SetCaption (text, false).
    void SetCaption(const UString& caption) override;
    // The edit text's caption, else the label's log caption.
    const char* GetCaption() override;
    void SetBorderStyle(UBorderStyle style, unsigned char thickness) override;
    void SetHeightLight(bool on) override;
    void SetTextAlign(UTextHAlign h, UTextVAlign v) override;
    void SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext) override;
    void SetTextFont(const char* group_name) override;
    void SetTextFont(UFontDescriptor* font) override;
    bool ToTransferFocus(UMessage* msg) override;

    // --- added virtual operations --------------------------------------------------
    // Switches between the label and the edit text.
    virtual void InputEnable(bool enable);
    // Opens the list under (or above) the box; nothing without entries.
    virtual void OpenList(bool selectAll);
    virtual void CreateListView(short x, short y, short w, short h);
    virtual void CreateLabel(short x, short y, short w, short h, const char* caption);
    // Places the open list: below the box, above it at the screen bottom,
    // inside the right screen edge.
    virtual void AutoAdjustListPosi();
    // A row was chosen in the list.
    virtual void OnListItemSelected(int index);

    // --- entries --------------------------------------------------------------------
    // index < 0 appends; otherwise the entry goes before index (past the
    // count: reported and appended). Gives the index used.
    int InsertString(const char* caption, int index = -1, int64_t data = 0, const char* iconFile = nullptr,
                     unsigned maskColor = 0);
    void RemoveString(int index);
    void Clear();
    void SetString(const char* caption, int index);
    void SetData(int index, int64_t data);
    // 0 for an invalid index (reported).
    int64_t GetData(int index);
    // Null for an invalid index (reported).
    const char* GetString(int index);
    // Null for an invalid index, without a report.
    UComboBoxData* GetComboBoxData(int index);
    int GetCount() const { return static_cast<int>(m_Strings.size()); }
    const std::vector<UComboBoxData*>& GetEntries() const { return m_Strings; }
    int GetCurSel() const { return m_nCurSel; }
    // The first index from start whose caption equals text byte for byte;
    // -1 for none, null or empty text.
    int FindString(const char* text, int start);
    // The first index from start whose caption starts with text, ignoring
    // the case of ASCII letters; -1 for none.
    int FindPreMatchString(const char* text, int start);
    // An exact match, else the first longer caption that starts with text
    // (case-sensitive); -1 for none, null or empty text.
    int FindSimilarestString(const char* text, int start);
    // Sorts by caption in byte order, keeping the selected caption selected.
    void SortList();
    // Rebuilds the rows of an open list.
    void UpdateList();

    // --- selection and caption --------------------------------------------------------
    // Clamps the index (-1 selects 0); nothing for an empty box.
    void SetCurSel(int index);
    void SetCaption(const char* text, bool plain);
    void SetItemCaption(const char* text);
    void SetItemCaption(const UString& text);
    void SetItemCaption(int index);

    // --- drop-down list ---------------------------------------------------------------
    void CloseList(bool selectAll);
    bool IsListOpen() const { return m_pList != nullptr; }
    // The open list was deleted by its layer: the box closes without it.
    void OnListDeleted(const UPopupListviewEx* list);
    UPopupListviewEx* GetList() const { return m_pList; }
    void SetListHeight(int h);
    void SetMaxListHeight(int h);
    void SetMaxVisibleItems(int n);
    void SetListWidth(int w);
    int GetListHeight() const { return m_nListHeight; }
    int GetMaxListHeight() const { return m_nMaxListHeight; }
    int GetMinListHeight() const { return m_nMinListHeight; }
    int GetListItemHeight() const { return mListItemHeight; }
    void SetComboBoxAlign(UComboBoxAlign align) { m_eAlign = align; }
    void SetEnableRemoveItem(bool enable) { m_bRemoveItemEnabled = enable; }
    bool GetEnableRemoveItem() const { return m_bRemoveItemEnabled; }
    void SetCurHeightLightListItem(int index);
    int GetHeightLightItem() const { return m_nHeightLightItem; }

    // --- caption widgets and appearance -------------------------------------------------
    void SetVerifier(UEditCtrlVerifier* verifier);
    void LimitBytes(int n);
    int GetLimitBytes() const { return m_nLimitBytes; }
    void SetInputVisible(bool visible);
    void SetLabelTextColor(unsigned colour);
    void ResetLabelTextColor();
    void SetLabelBgImgName(UWidgetState state, const char* name);
    void SetEditTextBgImgName(UWidgetState state, const char* name);
    void SetEditTextAndLabelTextFont(const char* group_name);
    void SetEditTextAndLabelTextFont(const UFontAttribute& ascii, const UFontAttribute& ext);
    void SetComboBoxLabelHeightLight(bool on);
    void SetLeftClickNode();

    bool IsInputEnabled() const { return m_bInputEnabled; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }
    UClickNodeT* GetClickNode() const { return m_pClickNode; }
    UEditText* GetEditText() const { return m_pEditText; }
    UComboBoxLabel* GetLabel() const { return m_pLabel; }
    UHistoryDataCleaner* GetHistoryCleaner() const { return m_pHistoryCleaner; }
    int GetClickNodeWidth() const { return m_nClickNodeWidth; }
    // The deep copy of the entries an open list edits.
    const std::vector<UComboBoxData*>& GetEntryCopy() const { return m_CopyStrings; }

protected:
    // Matches the edit text's caption against the entries and opens the
    // list at the match, or closes it.
    void OnEditTextChanged();
    // The screen the box lies on; null when it lies on none.
    UAbstractScreen* BoxScreen();
    // The main screen's topmost layer or the second screen, for the list.
    UGraphObject* ListParent();
    // Settings of a newly made list shared by every box.
    void SetUpList(UPopupListviewEx* list);
    void SetListPointer(UPopupListviewEx* list) { m_pList = list; }
    void SetHeightLightItem(int index) { m_nHeightLightItem = index; }
    void DeleteLabel();
    void DeleteEditText();
    void SetLabelPointer(UComboBoxLabel* label) { m_pLabel = label; }
    void SetEditTextPointer(UEditText* edit) { m_pEditText = edit; }
    void SetInputEnabledFlag(bool on) { m_bInputEnabled = on; }
    // Moves an open list so that its real top-left corner lands on (x, y).
    void MoveListTo(int x, int y);
    // The caption the box shows.
    const char* ShownCaption();
    // Highlights a list row, scrolled into view.
    void HighlightRow(int index);
    // One row per entry, in entry order, with the entry's icon and value.
    void FillListRows(UPopupListviewEx* list);
    std::vector<UComboBoxData*>& Entries() { return m_Strings; }

private:
    void CreateClickNode(short w, short h);
    void StepHighlight(int index);
    void TypeAhead(UMessage* msg);
    void FreeEntryCopy();
    void OnRemoveRequest(long long row);
    void Subscribe(bool on);
    // Whether the object lies in the box's subtree or in the list's handles.
    bool IsOwnObject(UObject* object);
    void HighlightFollowsCursor();
    // The encoder's rotation and press; false for other messages.
    bool HandleEncoder(UMessage* msg);

    std::vector<UComboBoxData*> m_Strings;
    UPopupListviewEx* m_pList = nullptr;
    UClickNodeT* m_pClickNode = nullptr;
    UEditText* m_pEditText = nullptr;
    UComboBoxLabel* m_pLabel = nullptr;
    bool m_bInputEnabled = false;
    int m_nCurSel = -1;
    int mListItemHeight;
    int m_nListWidth = -1;
    UCtrlAbstractFactory* mFactory;
    int m_nLimitBytes = 256;
    int m_nHeightLightItem = -1;
    int m_nClickNodeWidth;
    UComboBoxAlign m_eAlign = ComboBoxAlign_Center;
    bool m_bRemoveItemEnabled = false;
    std::vector<UComboBoxData*> m_CopyStrings;
    int m_nListHeight;
    int m_nMaxListHeight;
    int m_nMinListHeight;
    UMultiEncoderResApplicant* m_pFocusEncoder = nullptr;
    UMultiEncoderResApplicant* m_pListEncoder = nullptr;
    UHistoryDataCleaner* m_pHistoryCleaner = nullptr;
    // What GetCaption hands out for the label.
    UString m_LogCaption;
};
