/*
 * Runs a combo box: a caption widget and a click node that opens a popup list of entries. The
 * caption is a label or an edit text, swapped by InputEnable, and many methods branch on which
 * pointer is set. m_Strings owns the entries, m_nCurSel indexes the chosen one and
 * m_nHeightLightItem the highlighted row. A choice made in the open list is set, mailed to the
 * parent, and then the list closes. While it is open, m_CopyStrings holds clones that take row
 * removals until OnRemoveRequest carries them into m_Strings. Inserting, removing or editing
 * entries closes the list first, because its rows are built on opening.
 */
#include "UComboBox.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UChildObjectFinder.h"
#include "UClickNodeT.h"
#include "UComboBoxData.h"
#include "UComboBoxLabel.h"
#include "UCtrlAbstractFactory.h"
#include "UCursor.h"
#include "UDelegateOnceValues.h"
#include "UEditText.h"
#include "UException.h"
#include "UHistoryDataCleaner.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UListItem.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UPopupListviewEx.h"
#include "UScrollType.h"
#include "UID.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
// Keys every constructor reads afresh.
int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key, 0);
}

// Keys read once per process.
int OnceKey(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}

// An empty result stands for "no image", also when there is no parser at all; callers turn it into
// a null name before passing it to SetPasteImgName.
UString ImageOfKey(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

// Null becomes an empty literal, since building a std::string from null is undefined. The text is
// passed through, not copied, so the result lives only as long as its source.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

// The cursor's point on the object's screen; false without a cursor.
bool CursorPoint(UGraphObject* object, int& x, int& y)
{
    UCursor* cursor = object->GetCursor();
    if (cursor == nullptr)
    {
        // x and y keep the caller's values here, so callers test the result before they use the
        // point.
        return false;
    }
    x = cursor->GetPosiX();
    y = cursor->GetPosiY();
    return true;
}
} // namespace

// List heights are whole rows plus 2. With a row height of 20, the start and maximum heights are
// 10 * 20 + 2 = 202 and the minimum is 4 * 20 + 2 = 82. A null factory is replaced by the dialog
// one.
UComboBox::UComboBox(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height),
      mListItemHeight(LayoutKey("ComboBoxListItemHeight")),
      mFactory(factory != nullptr ? factory : RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog)),
      m_nClickNodeWidth(LayoutKey("ComboBoxClickNodeWidth")),
      m_nListHeight(10 * mListItemHeight + 2),
      m_nMaxListHeight(10 * mListItemHeight + 2),
      m_nMinListHeight(4 * mListItemHeight + 2)
{
    CreateChildMailQueue(32);
    SetFocusEnable(true);
    // Must come before CreateLabel, which copies the left margin into the label it builds.
    UWidget::SetTextHMargin(static_cast<short>(LayoutKey("ComboBoxHmargin")), -1);
    // The two applicants have separate lifetimes: this one is captured from ReceiveFocus to
    // LoseFocus, the other while the list is open. HandleMessage accepts encoder input when either
    // is in use.
    m_pFocusEncoder = new UMultiEncoderResApplicant(this, ID_MULTI_ENCODER_MANAGER);
    m_pListEncoder = new UMultiEncoderResApplicant(this, ID_MULTI_ENCODER_MANAGER);
    CreateClickNode(width, height);
    CreateLabel(0, 0, static_cast<short>(width - m_nClickNodeWidth - OnceKey("ComboBoxClickNodeTMargin")), height,
                nullptr);
    // Follows CreateClickNode because SetBorderStyle also styles the click node, and would skip it
    // if the node did not exist yet.
    SetBorderStyle(0, 1);
    m_pHistoryCleaner = new UHistoryDataCleaner;
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UComboBox::~UComboBox()
{
    // Runs before the encoders are deleted: Clear goes through CloseList, which still calls
    // m_pListEncoder when a list is open.
    Clear();
    delete m_pFocusEncoder;
    m_pFocusEncoder = nullptr;
    delete m_pListEncoder;
    m_pListEncoder = nullptr;
    delete m_pHistoryCleaner;
    m_pHistoryCleaner = nullptr;
}

void UComboBox::CreateClickNode(short w, short h)
{
    // The box can live without a click node; other methods test m_pClickNode before using it.
    if (mFactory == nullptr)
    {
        return;
    }
    // The node is never taller than the box and is centred in it. For a box height of 30 and a key
    // value of 24, y is (30 - 24) / 2 = 3; for a box height of 20, the node takes all 20 and y is
    // 0.
    const int nodeHeight = std::min<int>(h, OnceKey("ComboBoxClickNodeHeight"));
    const int nodeX = w - m_nClickNodeWidth - OnceKey("ComboBoxClickNodeTMargin");
    m_pClickNode = mFactory->CreateClickNodeT(this, -2, static_cast<short>(nodeX),
                                              static_cast<short>((h - nodeHeight) / 2),
                                              static_cast<short>(m_nClickNodeWidth), static_cast<short>(nodeHeight));
    if (m_pClickNode == nullptr)
    {
        return;
    }
    m_pClickNode->SetUiStyle(GetUIStyleType());
    // Pairs a key of the image file with the widget state that shows the image found under it.
    struct StateKey
    {
        const char* key;
        UWidgetState state;
    };
    static const StateKey kImages[] = {
        {"Dialog_ComboClick_Normal_Key", STATE_MAX},    {"Dialog_ComboClick_Invalid_Key", STATE_DISABLE},
        {"Dialog_ComboClick_Sink_Key", STATE_SINK},     {"Dialog_ComboClick_Activated_Key", STATE_ACTIVE},
        {"Dialog_ComboClick_Float_Key", STATE_FLOAT},
    };
    for (const StateKey& k : kImages)
    {
        const UString name = ImageOfKey(k.key);
        m_pClickNode->SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), k.state);
    }
    m_pClickNode->SetPasteImgName("Dialog_ComboClick_Float", STATE_FLOAT);
}

// --- caption widgets ------------------------------------------------------------------

void UComboBox::CreateLabel(short x, short y, short w, short h, const char* caption)
{
    // The old label is freed before the caption is read further down, so the caption argument must
    // not point into that label. InputEnable passes the edit text's caption, which is still alive
    // at that point.
    DeleteLabel();
    m_pLabel = new UComboBoxLabel(this, -2, x, y, w, h);
    ZUF_ASSERT(GetTextFont());
    if (GetTextFont() != nullptr)
    {
        m_pLabel->SetTextFont(GetTextFont());
    }
    m_pLabel->SetCornerEnable(Corner_TopLeft, GetCornerEnable(Corner_TopLeft));
    m_pLabel->SetCornerEnable(Corner_BottomLeft, GetCornerEnable(Corner_BottomLeft));
    // Only the left corners follow the box. The right side of the label meets the click node, so
    // its corners stay square.
    m_pLabel->SetCornerEnable(Corner_TopRight, false);
    m_pLabel->SetCornerEnable(Corner_BottomRight, false);
    m_pLabel->SetTextAlign(Align_Left, static_cast<UTextVAlign>(1));
    m_pLabel->SetTextHMargin(GetTextLeftMargin(), -1);
    m_pLabel->SetTransparentToParent(true);
    // Half the shorter side, held between 0 and 10: a height of 16 gives 8, a height of 40 gives
    // 10, and a negative width gives 0.
    m_pLabel->SetCornerLongRadius(std::max(0, std::min(std::min<int>(w, h) / 2, 10)));
    m_pLabel->SetUiStyle(GetUIStyleType());
    m_pLabel->SetCaption(Text(caption));
    m_pLabel->Show();
}

void UComboBox::DeleteLabel()
{
    delete m_pLabel;
    // The null pointer matters as much as the delete: other methods decide by it whether the box
    // is in label or edit form.
    m_pLabel = nullptr;
}

void UComboBox::DeleteEditText()
{
    delete m_pEditText;
    m_pEditText = nullptr;
}

void UComboBox::InputEnable(bool enable)
{
    // A repeated call with the same value keeps the present caption widget and its text.
    if (enable == m_bInputEnabled)
    {
        return;
    }
    m_bInputEnabled = enable;
    // What remains beside the click node and its margin. A box width of 120, a node of 20 and a
    // margin of 2 leave 98.
    const short captionWidth =
        static_cast<short>(GetWidth() - m_nClickNodeWidth - OnceKey("ComboBoxClickNodeTMargin"));
    if (enable)
    {
        if (m_pEditText == nullptr && mFactory != nullptr)
        {
            m_pEditText = mFactory->CreateEditText(this, -2, 0, 0, captionWidth, GetHeight());
        }
        if (m_pEditText != nullptr)
        {
            ZUF_ASSERT(GetTextFont());
            if (GetTextFont() != nullptr)
            {
                m_pEditText->SetTextFont(GetTextFont());
            }
            m_pEditText->SetTransparentToParent(true);
            m_pEditText->SetCornerEnable(Corner_TopRight, false);
            m_pEditText->SetCornerEnable(Corner_BottomRight, false);
            m_pEditText->SetCornerEnable(Corner_TopLeft, GetCornerEnable(Corner_TopLeft));
            m_pEditText->SetCornerEnable(Corner_BottomLeft, GetCornerEnable(Corner_BottomLeft));
            m_pEditText->SetTextAlign(Align_Left, static_cast<UTextVAlign>(1));
            m_pEditText->SetTextHMargin(GetTextLeftMargin(), -1);
            // The limit is kept in the box, so a LimitBytes call made before the edit text existed
            // takes effect here.
            m_pEditText->LimitBytes(static_cast<short>(m_nLimitBytes));
            // Carries the label's text over, which is why the label is deleted only after this
            // block.
            m_pEditText->SetCaption(m_pLabel != nullptr ? Text(m_pLabel->GetCaption()) : "");
            m_pEditText->SetUiStyle(GetUIStyleType());
            struct StateKey
            {
                const char* key;
                UWidgetState state;
            };
            static const StateKey kImages[] = {
                {"Dialog_ComboBox_EditText_Normal_Key", STATE_NORMAL},
                {"Dialog_ComboBox_EditText_Invalid_Key", STATE_DISABLE},
                {"Dialog_ComboBox_EditText_Focus_Key", STATE_SINK},
                {"Dialog_ComboBox_EditText_Float_Key", STATE_FLOAT},
                {"Dialog_ComboBox_EditText_Activated_Key", STATE_ACTIVE},
            };
            for (const StateKey& k : kImages)
            {
                const UString name = ImageOfKey(k.key);
                m_pEditText->SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), k.state);
            }
            m_pEditText->PushToBottom();
            m_pEditText->RequestToBeFocus();
            if (IsVisible())
            {
                m_pEditText->Show();
            }
        }
        DeleteLabel();
    }
    else
    {
        if (m_pLabel == nullptr)
        {
            // The new label copies the edit text's caption, so the edit text has to outlive this
            // call and is deleted last.
            CreateLabel(0, 0, captionWidth, GetHeight(),
                        m_pEditText != nullptr ? m_pEditText->GetCaption() : nullptr);
        }
        if (IsVisible())
        {
            m_pLabel->Show();
        }
        DeleteEditText();
    }
    Repaint();
}

// --- entries --------------------------------------------------------------------------

int UComboBox::InsertString(const char* caption, int index, int64_t data, const char* iconFile,
                            unsigned maskColor)
{
    // A negative index appends, and the return value is the index where the entry ended up. An
    // index equal to the count is valid too and puts the entry at the end; a larger one is
    // asserted and then treated as an append.
    CloseList(true);
    if (index >= 0 && index > GetCount())
    {
        UException::Assert("index < 0 || (unsigned short)index <= m_Strings.size()", "", __FILE__, __LINE__);
        index = -1;
    }
    auto* entry = new UComboBoxData(caption, data, iconFile, maskColor);
    if (index < 0)
    {
        m_Strings.push_back(entry);
        return GetCount() - 1;
    }
    m_Strings.insert(m_Strings.begin() + index, entry);
    // Keeps m_nCurSel on the same entry. With entry 2 chosen, inserting at 1 or 2 makes it 3,
    // while inserting at 3 leaves it at 2. Appending needs no shift and has already returned.
    if (m_nCurSel >= index)
    {
        ++m_nCurSel;
    }
    return index;
}

void UComboBox::RemoveString(int index)
{
    CloseList(true);
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("index >= 0 && (unsigned int)index < m_Strings.size()", "", __FILE__, __LINE__);
        return;
    }
    // The vector holds plain pointers, so erase drops only the slot; the entry itself has to be
    // deleted first.
    delete m_Strings[static_cast<size_t>(index)];
    m_Strings.erase(m_Strings.begin() + index);
    // With entry 3 chosen, removing entry 1 makes the index 2 and removing entry 4 leaves it.
    // Removing entry 0 while it is chosen gives -1, which means no selection.
    if (m_nCurSel >= index)
    {
        --m_nCurSel;
    }
}

void UComboBox::Clear()
{
    // Leaves the box with no entries, no selection and an empty caption. The destructor and the
    // remove-all path of OnRemoveRequest both depend on this.
    CloseList(true);
    for (UComboBoxData* entry : m_Strings)
    {
        delete entry;
    }
    m_Strings.clear();
    FreeEntryCopy();
    m_nCurSel = -1;
    SetItemCaption("");
}

void UComboBox::FreeEntryCopy()
{
    // The copies are clones with their own ownership, so freeing them leaves the entries in
    // m_Strings intact.
    for (UComboBoxData* entry : m_CopyStrings)
    {
        delete entry;
    }
    m_CopyStrings.clear();
}

void UComboBox::SetString(const char* caption, int index)
{
    CloseList(true);
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("m_Strings.size() > (unsigned int)index", "", __FILE__, __LINE__);
        return;
    }
    m_Strings[static_cast<size_t>(index)]->SetString(caption);
}

void UComboBox::SetData(int index, int64_t data)
{
    CloseList(true);
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("0<=index && size>index", "", __FILE__, __LINE__);
        return;
    }
    m_Strings[static_cast<size_t>(index)]->SetData(data);
}

int64_t UComboBox::GetData(int index)
{
    // A bad index returns 0 after the assertion. An entry may hold 0 as well, so the result alone
    // does not tell the two cases apart.
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("0<=index && size>index", "", __FILE__, __LINE__);
        return 0;
    }
    return m_Strings[static_cast<size_t>(index)]->GetData();
}

const char* UComboBox::GetString(int index)
{
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("index >= 0 && m_Strings.size() > (unsigned int)index", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_Strings[static_cast<size_t>(index)]->GetString();
}

UComboBoxData* UComboBox::GetComboBoxData(int index)
{
    // Unlike GetString and GetData, this gives null for a bad index without an assertion, so it
    // can be used to probe. The box keeps ownership of the entry and deletes it on removal.
    return index >= 0 && index < GetCount() ? m_Strings[static_cast<size_t>(index)] : nullptr;
}

int UComboBox::FindString(const char* text, int start)
{
    // Looks for a byte-for-byte equal caption from start onwards; the first of several equal ones
    // wins. A start past the end finds nothing. Empty text is refused, so an entry with an empty
    // caption cannot be found this way.
    if (start < 0)
    {
        UException::Assert("index >= 0 && m_Strings.size() > (unsigned int)index", "", __FILE__, __LINE__);
        return -1;
    }
    if (text == nullptr || *text == '\0')
    {
        return -1;
    }
    for (int i = start; i < GetCount(); ++i)
    {
        if (std::strcmp(m_Strings[static_cast<size_t>(i)]->GetString(), text) == 0)
        {
            return i;
        }
    }
    return -1;
}

int UComboBox::FindPreMatchString(const char* text, int start)
{
    if (text == nullptr || *text == '\0' || start < 0)
    {
        return -1;
    }
    // Only the first n bytes are compared, ignoring case: "mi" finds "Mill". The first match in
    // entry order wins, even if a later entry equals the text exactly.
    const size_t n = std::strlen(text);
    for (int i = start; i < GetCount(); ++i)
    {
        if (strncasecmp(m_Strings[static_cast<size_t>(i)]->GetString(), text, n) == 0)
        {
            return i;
        }
    }
    return -1;
}

int UComboBox::FindSimilarestString(const char* text, int start)
{
    if (text == nullptr || *text == '\0' || start < 0)
    {
        return -1;
    }
    // The exact search covers the whole range before any prefix counts. With the entries "Abc" and
    // "Ab", the text "Ab" gives 1, not 0.
    const int exact = FindString(text, start);
    if (exact >= 0)
    {
        return exact;
    }
    const size_t n = std::strlen(text);
    for (int i = start; i < GetCount(); ++i)
    {
        const char* caption = m_Strings[static_cast<size_t>(i)]->GetString();
        // Case counts here, unlike in FindPreMatchString: "ab" does not match "Abc".
        if (std::strlen(caption) > n && std::strncmp(caption, text, n) == 0)
        {
            return i;
        }
    }
    return -1;
}

void UComboBox::SortList()
{
    // Sorting makes the selected index stale, so the selection is remembered by caption, copied
    // into a string of its own.
    const bool hadSelection = m_nCurSel >= 0 && m_nCurSel < GetCount();
    const std::string saved = hadSelection ? m_Strings[static_cast<size_t>(m_nCurSel)]->GetString() : "";
    // Plain byte order puts ASCII capitals before small letters, so "Zeta" comes before "alpha".
    // std::sort is not stable, so entries with equal captions may change places.
    std::sort(m_Strings.begin(), m_Strings.end(), [](const UComboBoxData* a, const UComboBoxData* b) {
        return std::strcmp(a->GetString(), b->GetString()) < 0;
    });
    if (m_pList != nullptr)
    {
        // The rows follow the entries' byte order: a list sorted by its own
        // (case-blind) rule would give rows whose indexes name other
        // entries, and the removal copy must match the rows.
        m_pList->Clear();
        FillListRows(m_pList);
        FreeEntryCopy();
        for (UComboBoxData* entry : m_Strings)
        {
            m_CopyStrings.push_back(entry->Clone());
        }
        m_pList->UpdateList(-1);
        HighlightRow(FindString(ShownCaption(), 0));
    }
    if (hadSelection)
    {
        // Going through SetCurSel means the parent receives REQ_SELECTION_CHANGED when the entry's
        // index has moved. Among equal captions the first one becomes the selection.
        SetCurSel(FindString(saved.c_str(), 0));
    }
}

void UComboBox::UpdateList()
{
    if (m_pList != nullptr)
    {
        m_pList->UpdateList(-1);
    }
}

// --- selection and caption -------------------------------------------------------------

void UComboBox::SetCurSel(int index)
{
    // An empty box has nothing to select, and the clamp below would have no valid range.
    if (m_Strings.empty())
    {
        return;
    }
    // Out-of-range values are clamped: with 5 entries, 9 becomes 4 and -1 becomes 0. This call
    // therefore cannot clear the selection.
    index = std::max(0, std::min(index, GetCount() - 1));
    const int previous = m_nCurSel;
    m_nCurSel = index;
    if (m_pList != nullptr)
    {
        HighlightRow(index);
    }
    UComboBoxData* entry = m_Strings[static_cast<size_t>(index)];
    SetItemCaption(entry->GetString());
    // Only the label form shows the entry's icon.
    if (m_pEditText == nullptr && m_pLabel != nullptr)
    {
        m_pLabel->AddImage(entry->GetIconFileName());
    }
    // Choosing the same index again still refreshes the caption and the buddy, but the parent is
    // told only of a real change.
    if (index != previous)
    {
        RequestToParent(REQ_SELECTION_CHANGED, 0, 0);
    }
    // Two buddy boxes follow each other; the mark stops the echo.
    UWidget* buddy = GetBuddyWidget();
    if (buddy != nullptr)
    {
        // If box A selects 2, it marks itself and calls B; B selects 2, sees A marked and does not
        // call back. Both marks are gone when the calls return. B clamps the index to its own
        // entries, so a shorter box lands on its last one.
        SetNotified(true);
        auto* other = dynamic_cast<UComboBox*>(buddy);
        if (other != nullptr && !other->IsNotified())
        {
            other->SetCurSel(index);
        }
        SetNotified(false);
    }
}

void UComboBox::SetCaption(const char* text, bool plain)
{
    // Plain text changes only what is displayed; m_nCurSel keeps its value.
    if (plain)
    {
        SetItemCaption(text);
        return;
    }
    const int index = FindString(text, 0);
    // An editable box accepts any text, and m_nCurSel becomes -1 if no entry equals it; the parent
    // is not notified. A label box accepts only captions of existing entries, and other text
    // leaves it unchanged.
    if (m_bInputEnabled)
    {
        SetItemCaption(text);
        m_nCurSel = index;
    }
    else if (index >= 0)
    {
        SetCurSel(index);
    }
}

void UComboBox::SetCaption(const UString& caption)
{
    SetCaption(caption.CStr(), false);
}

const char* UComboBox::GetCaption()
{
    if (m_pEditText != nullptr)
    {
        return m_pEditText->GetCaption();
    }
    if (m_pLabel != nullptr)
    {
        // Stored in a member so that the returned pointer stays valid after the return. The next
        // call overwrites it, so callers that keep the text must copy it.
        m_LogCaption = m_pLabel->GetLogCaption();
        return m_LogCaption.CStr() != nullptr ? m_LogCaption.CStr() : "";
    }
    return "";
}

const char* UComboBox::ShownCaption()
{
    // Gives the text as displayed, whereas GetCaption takes the label's log caption. The list
    // needs this one to find the row that matches the box.
    if (m_pEditText != nullptr)
    {
        return Text(m_pEditText->GetCaption());
    }
    return m_pLabel != nullptr ? Text(m_pLabel->GetCaption()) : "";
}

void UComboBox::SetItemCaption(const char* text)
{
    // Touches only the visible text, neither the entries nor m_nCurSel. Null text shows as empty.
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetCaption(Text(text));
    }
    else if (m_pLabel != nullptr)
    {
        m_pLabel->SetCaption(Text(text));
    }
    Repaint();
}

void UComboBox::SetItemCaption(const UString& text)
{
    SetItemCaption(text.CStr());
}

void UComboBox::SetItemCaption(int index)
{
    if (index < 0 || index >= GetCount())
    {
        UException::Assert("index >= 0 && index <size", "", __FILE__, __LINE__);
        return;
    }
    SetItemCaption(m_Strings[static_cast<size_t>(index)]->GetString());
}

// --- drop-down list ---------------------------------------------------------------------

UAbstractScreen* UComboBox::BoxScreen()
{
    // Null if there is no screen or it is not a UAbstractScreen; callers have to handle that.
    return dynamic_cast<UAbstractScreen*>(GetScreen());
}

UGraphObject* UComboBox::ListParent()
{
    // The list hangs on the topmost layer, not on the box. That is why MoveBy, Show, Hide and
    // SetVisible pass their calls on to it, and why IsOwnObject has to add it by hand.
    UAbstractScreen* screen = BoxScreen();
    ZUF_ASSERT_MSG(screen != nullptr, "m_pScreen");
    return screen != nullptr ? screen->GetTopmostLayer() : nullptr;
}

void UComboBox::SetUpList(UPopupListviewEx* list)
{
    list->EnableRemoveItem(m_bRemoveItemEnabled);
    if (GetTextFont() != nullptr)
    {
        list->SetTextFont(GetTextFont());
    }
    // The tree parent is the topmost layer, so the box is named explicitly as owner and logical
    // parent.
    list->SetOwner(this);
    list->SetLogicalparent(this);
    list->SetHScrollBarStyle(NEVER_SCROLLBAR);
    list->SetVScrollBarStyle(AUTO_SCROLLBAR);
    list->SetTipEnable(false);
    list->SetDetailItemHeight(static_cast<short>(mListItemHeight));
    // A new list starts without a highlighted row, whatever the previous one had.
    m_nHeightLightItem = -1;
}

void UComboBox::CreateListView(short x, short y, short w, short h)
{
    UGraphObject* parent = ListParent();
    // The id is needed by the constructor, but it can be registered only once the object exists.
    const int id = UID::GetInstance()->GetNewGlobalID();
    // x and y are relative to the box, and its position is added here. OpenList later moves the
    // list to its final place with AutoAdjustListPosi.
    auto* list = new UPopupListviewEx(parent, id, static_cast<short>(GetPosi()->GetX() + x),
                                      static_cast<short>(GetPosi()->GetY() + y), w, h, mFactory);
    UID::GetInstance()->RegisterID(id, list);
    m_pList = list;
    SetUpList(list);
}

void UComboBox::HighlightRow(int index)
{
    if (m_pList == nullptr)
    {
        return;
    }
    // Scrolls to the row, highlights it and records it, so that keys and encoder steps continue
    // from there. An index of -1 is recorded as no highlighted row.
    m_pList->SetCurVisible(index, false);
    m_pList->SetCurHeightLightItem(m_pList->GetItem(index), false);
    m_nHeightLightItem = index;
}

void UComboBox::Subscribe(bool on)
{
    // These messages matter only while a list is open. OpenList subscribes, and CloseList or
    // OnListDeleted unsubscribes, so a new way of dropping the list must do so too.
    for (int id : {static_cast<int>(PUB_MOUSE_TAKEN), static_cast<int>(PUB_DIALOG_SHOWN), static_cast<int>(PUB_CLOSE)})
    {
        if (on)
        {
            SubscribeMessage(id);
        }
        else
        {
            UnSubscribeMessage(id);
        }
    }
}

void UComboBox::OpenList(bool selectAll)
{
    if (m_Strings.empty())
    {
        return;
    }
    if (m_pList == nullptr)
    {
        Subscribe(true);
        MailToParent(MAIL_LIST_OPENING, 0, 0);
        // Worked out afresh for each opening. With rows of 20, three entries need 62; thirty would
        // need 602 and are cut to a maximum of 202.
        m_nListHeight = std::min(GetCount() * mListItemHeight + 2, m_nMaxListHeight);
        CreateListView(0, GetHeight(), GetWidth(), static_cast<short>(m_nListHeight));
        if (m_pList == nullptr)
        {
            UException::Assert("m_pList", "", __FILE__, __LINE__);
            Subscribe(false);
            return;
        }
        UPopupListviewEx* list = m_pList;
        list->SetMouseOverHighlight(true);
        list->SetFocusEnable(false);
        list->SetBorderStyle(GetBorderStyle(), GetBorderThickness());
        list->SetHScrollBarStyle(NEVER_SCROLLBAR);
        LogUI("ComboBox OpenList");
        const int margin = list->GetCornerEnable(Corner_TopLeft) || list->GetCornerEnable(Corner_BottomLeft)
                               ? list->GetCornerLongRadius()
                               : GetTextLeftMargin();
        // The rows must be in place before the width is computed, because GetContentSizeX is read
        // from the list.
        FillListRows(list);
        if (selectAll && m_pEditText != nullptr && IsFocusActive())
        {
            m_pEditText->SetAllSelected();
        }
        // Highlights the row that equals the displayed text. Partly typed text equals no row and
        // gives -1, so typing code calls HighlightRow again after OpenList.
        HighlightRow(FindString(ShownCaption(), 0));
        int width = m_nListWidth;
        if (width <= 0)
        {
            // A margin of 4, a border of 1 and content of 90 give 8 + 2 + 90 = 100. Scroll bar
            // space is added only if the rows exceed the maximum height. The result is then at
            // least as wide as the box and at most as wide as the screen.
            width = 2 * margin + 2 * list->GetBorderThickness() + list->GetContentSizeX();
            if (GetCount() * mListItemHeight + 2 > m_nMaxListHeight)
            {
                width += LayoutKey("ZUF_VSCROLLBAR_WIDTH");
            }
            width = std::max<int>(width, GetWidth());
            UAbstractScreen* screen = BoxScreen();
            if (screen != nullptr)
            {
                width = std::min<int>(width, screen->GetWidth());
            }
        }
        list->SetWidth(static_cast<short>(width));
        for (UComboBoxData* entry : m_Strings)
        {
            // One clone for each row, in the same order, so a row number in a removal message also
            // indexes m_CopyStrings.
            m_CopyStrings.push_back(entry->Clone());
        }
        // Has to follow SetWidth, since the placement reads the list's real size.
        AutoAdjustListPosi();
        const short column = static_cast<short>(width);
        list->SetCellsWidth(1, &column);
        list->SetColumnContentMargin(margin);
        list->UpdateList(-1);
        list->Show();
        // Held until CloseList or OnListDeleted releases it.
        m_pListEncoder->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    }
    // Outside the creation block, so it also applies when OpenList is called on a list that is
    // already open.
    if (IsNeedHideLog() && m_pList != nullptr)
    {
        m_pList->SetNeedHideLog(true);
    }
    Repaint();
}

void UComboBox::FillListRows(UPopupListviewEx* list)
{
    // Rows follow the order of m_Strings, so a row number from the list can be used directly as an
    // entry index.
    for (UComboBoxData* entry : m_Strings)
    {
        auto* item = new UListItem(entry->GetString());
        if (entry->GetIconFileName() != nullptr)
        {
            item->SetIcon(entry->GetIconFileName(), entry->GetIconMaskColor());
        }
        const int row = list->InsertItem(item, -1);
        list->SetItemData(row, entry->GetData());
    }
}

void UComboBox::MoveListTo(int x, int y)
{
    if (m_pList == nullptr)
    {
        return;
    }
    // MoveByTarget takes a distance, so the target point is turned into an offset from the list's
    // present position.
    const UPoint real = m_pList->GetRealPosi();
    UPoint offset(static_cast<int16_t>(x - real.GetX()), static_cast<int16_t>(y - real.GetY()));
    m_pList->MoveByTarget(this, &offset);
}

void UComboBox::AutoAdjustListPosi()
{
    if (m_pList == nullptr)
    {
        return;
    }
    const int w = m_pList->GetRealWidth();
    const int h = m_pList->GetRealHeight();
    UAbstractScreen* screen = BoxScreen();
    // Without a screen, sizes one larger than the list are used, which keeps the assertion below
    // true.
    const int sw = screen != nullptr ? screen->GetWidth() : w + 1;
    const int sh = screen != nullptr ? screen->GetHeight() : h + 1;
    ZUF_ASSERT(w <= sw && h <= sh);
    const int bx = GetPosi()->GetX();
    const int by = GetPosi()->GetY();
    int x = bx;
    // For a box at x 100 with width 80 and a list of width 120, right alignment gives 100 + 80 -
    // 120 = 60 and centring gives 100 - 20 = 80. Otherwise the left edges match.
    if (m_eAlign == ComboBoxAlign_Right)
    {
        x += GetWidth() - w;
    }
    else if (m_eAlign == ComboBoxAlign_Center)
    {
        x += (GetWidth() - w) / 2;
    }
    // A right-aligned or centred list that would start left of the screen falls back to the box's
    // left edge.
    if (x < 0)
    {
        x = bx;
    }
    // On a screen 800 wide, a list of width 200 at x 650 would reach 850, so it moves to 800 - 200
    // - 1 = 599.
    if (x + w >= sw)
    {
        x = sw - w - 1;
    }
    int y = by + GetHeight();
    // Below the box if it fits, otherwise above. On a screen 480 high, a box at y 400 with height
    // 24 and a list of 102 would reach 526, so the list goes to 400 - 102 - 1 = 297. If that is
    // negative, it starts at 0.
    if (y + h >= sh)
    {
        y = by - h - 1;
    }
    MoveListTo(x, std::max(0, y));
}

void UComboBox::CloseList(bool selectAll)
{
    // May be called at any time; without a list it only repaints. Callers use it freely before
    // changing entries.
    if (m_pList != nullptr)
    {
        Subscribe(false);
        m_nHeightLightItem = -1;
        UPopupListviewEx* list = m_pList;
        // Cleared before the delete, so a call of OnListDeleted for this list finds no match and
        // returns, and the cleanup runs only once.
        m_pList = nullptr;
        delete list;
        MailToParent(MAIL_LIST_CLOSED, 0, 0);
        if (selectAll && m_pEditText != nullptr && IsFocusActive())
        {
            m_pEditText->SetAllSelected();
        }
        FreeEntryCopy();
        m_pListEncoder->ReleaseRes();
    }
    Repaint();
}

void UComboBox::OnListDeleted(const UPopupListviewEx* list)
{
    // Cleans up after a list that was deleted by something other than CloseList. It mirrors the
    // steps there but neither deletes the list nor mails MAIL_LIST_CLOSED. A list that is not the
    // current one is ignored.
    if (list == nullptr || list != m_pList)
    {
        return;
    }
    m_pList = nullptr;
    Subscribe(false);
    m_nHeightLightItem = -1;
    FreeEntryCopy();
    m_pListEncoder->ReleaseRes();
}

void UComboBox::OnListItemSelected(int index)
{
    // The selection is set before the mail, so the parent already finds the new entry when it
    // handles the message. Closing comes last, so MAIL_LIST_CLOSED is sent after the choice.
    SetCurSel(index);
    MailToParent(MAIL_ITEM_CHOSEN, static_cast<short>(index), 0);
    CloseList(true);
}

void UComboBox::SetMaxListHeight(int h)
{
    if (h <= 0)
    {
        return;
    }
    // The limit cannot change under an open list, and a row height of zero would divide by zero in
    // the rounding below.
    if (m_pList != nullptr || mListItemHeight <= 0)
    {
        UException::Assert("!m_pList && 0<mListItemHeight", "", __FILE__, __LINE__);
        return;
    }
    // Rounds down to whole rows, plus 2. With rows of 20, 210 becomes 210 - 10 + 2 = 202, and 30
    // becomes 22, which is raised to the minimum of 82.
    m_nMaxListHeight = std::max(h - h % mListItemHeight + 2, m_nMinListHeight);
}

void UComboBox::SetMaxVisibleItems(int n)
{
    if (n > 0)
    {
        SetMaxListHeight(n * mListItemHeight + 2);
    }
}

void UComboBox::SetListHeight(int h)
{
    if (m_nMinListHeight > m_nMaxListHeight || mListItemHeight <= 0)
    {
        UException::Assert("mMinListHeight<=m_nMaxListHeight && 0<mListItemHeight", "", __FILE__, __LINE__);
        return;
    }
    if (h <= 0)
    {
        return;
    }
    // The 2 extra units are set aside before rounding: with rows of 20, 210 leaves 208 % 20 = 8
    // and becomes 202. Small values are raised to the minimum height.
    h = std::max(h - (h - 2) % mListItemHeight, m_nMinListHeight);
    // A height above the maximum raises the maximum, so OpenList does not cut it back.
    m_nMaxListHeight = std::max(m_nMaxListHeight, h);
    m_nListHeight = h;
}

void UComboBox::SetListWidth(int w)
{
    if (w <= 0)
    {
        UException::Assert("0 < list_width", "", __FILE__, __LINE__);
        return;
    }
    // A positive value replaces the width OpenList would otherwise compute from the content,
    // including its limits to the box and screen widths.
    m_nListWidth = w;
}

void UComboBox::SetCurHeightLightListItem(int index)
{
    if (m_pList != nullptr)
    {
        HighlightRow(index);
    }
}

void UComboBox::StepHighlight(int index)
{
    // With the list closed, the first step only opens it. The index is dropped, as OpenList
    // highlights the row of the displayed caption itself.
    if (m_pList == nullptr)
    {
        OpenList(false);
        return;
    }
    if (m_Strings.empty())
    {
        return;
    }
    // Stepping stops at both ends and does not wrap. With no row highlighted, down gives -1 + 1 =
    // 0, and up gives -2, which is clamped to 0.
    HighlightRow(std::max(0, std::min(index, GetCount() - 1)));
}

// --- appearance ---------------------------------------------------------------------------

void UComboBox::SetVerifier(UEditCtrlVerifier* verifier)
{
    // The verifier is not stored in the box, so this has an effect only after InputEnable(true)
    // has created the edit text.
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetVerifier(verifier);
    }
}

void UComboBox::LimitBytes(int n)
{
    if (n < 0 || n == m_nLimitBytes)
    {
        return;
    }
    // Remembered even in label form; InputEnable applies it when it creates the edit text.
    m_nLimitBytes = n;
    if (m_pEditText != nullptr)
    {
        m_pEditText->LimitBytes(static_cast<short>(n));
    }
}

void UComboBox::SetInputVisible(bool visible)
{
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetContentDisplay(visible);
    }
}

void UComboBox::SetLabelTextColor(unsigned colour)
{
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetFontColor(colour);
    }
}

void UComboBox::ResetLabelTextColor()
{
    if (m_pLabel != nullptr)
    {
        m_pLabel->ResetFontColor();
    }
}

void UComboBox::SetLabelBgImgName(UWidgetState state, const char* name)
{
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetPasteImgName(name, state);
    }
}

void UComboBox::SetEditTextBgImgName(UWidgetState state, const char* name)
{
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetPasteImgName(name, state);
    }
}

void UComboBox::SetEditTextAndLabelTextFont(const char* group_name)
{
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetTextFont(group_name);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetTextFont(group_name);
    }
}

void UComboBox::SetEditTextAndLabelTextFont(const UFontAttribute& ascii, const UFontAttribute& ext)
{
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetTextFont(ascii, ext);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetTextFont(ascii, ext);
    }
}

void UComboBox::SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext)
{
    // The box keeps the font as well as passing it on, because CreateLabel, InputEnable and
    // SetUpList read it from the box when they build or prepare a widget.
    UWidget::SetTextFont(ascii, ext);
    SetEditTextAndLabelTextFont(ascii, ext);
}

void UComboBox::SetTextFont(const char* group_name)
{
    UWidget::SetTextFont(group_name);
    SetEditTextAndLabelTextFont(group_name);
}

void UComboBox::SetTextFont(UFontDescriptor* font)
{
    UWidget::SetTextFont(font);
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetTextFont(font);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetTextFont(font);
    }
}

void UComboBox::SetTextAlign(UTextHAlign h, UTextVAlign v)
{
    // Reaches only the caption widget that exists now. A later InputEnable creates its replacement
    // left-aligned, so alignment is set after the input mode.
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetTextAlign(h, v);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetTextAlign(h, v);
    }
}

void UComboBox::SetTextHMargin(short left, short right)
{
    // Kept in the base too, since new caption widgets and the list read their margin from the box.
    UWidget::SetTextHMargin(left, right);
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetTextHMargin(left, right);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetTextHMargin(left, right);
    }
}

void UComboBox::SetUiStyle(UUIStyleType style)
{
    UWidget::SetUiStyle(style);
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetUiStyle(style);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetUiStyle(style);
    }
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->SetUiStyle(style);
    }
}

void UComboBox::SetComboBoxLabelHeightLight(bool on)
{
    if (m_pLabel == nullptr || m_pClickNode == nullptr)
    {
        return;
    }
    m_pLabel->IndicateParentFocus(on);
    m_pClickNode->IndicateParentFocus(on);
    if (!on)
    {
        SetFocusActive(false);
    }
}

void UComboBox::SetLeftClickNode()
{
    if (m_pClickNode != nullptr)
    {
        // Mirrors the layout: the node goes to the left edge, and the caption widget starts after
        // it, at x equal to the node width.
        m_pClickNode->SetPosi(0, 2);
        m_pClickNode->SetPasteImgName("Dialog_ComboClick_Left_Normal", STATE_MAX);
        m_pClickNode->SetPasteImgName("Dialog_ComboClick_Left_Invalid", STATE_DISABLE);
        m_pClickNode->SetPasteImgName("Dialog_ComboClick_Left_Sink", STATE_SINK);
        m_pClickNode->SetPasteImgName("Dialog_ComboClick_Left_Activated", STATE_ACTIVE);
        m_pClickNode->SetPasteImgName("Dialog_ComboClick_Left_Float", STATE_FLOAT);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetPosiX(static_cast<short>(m_nClickNodeWidth));
        m_pLabel->SetForcePaintBackGround(false);
    }
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetPosiX(static_cast<short>(m_nClickNodeWidth));
    }
    SetForcePaintBackGround(false);
}

void UComboBox::SetHeightLight(bool on)
{
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetHeightLight(on);
    }
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetHeightLight(on);
    }
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->SetHeightLight(on);
    }
    UWidget::SetHeightLight(on);
}

void UComboBox::SetEnable(bool enable)
{
    UWidget::SetEnable(enable);
    if (!enable)
    {
        // A disabled box must not hold the encoder. Enabling it again does not capture it; that
        // happens at the next ReceiveFocus.
        m_pFocusEncoder->ReleaseRes();
    }
}

void UComboBox::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    UWidget::SetBorderStyle(style, thickness);
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->SetStyle(2);
    }
}

void UComboBox::SetCornerEnable(UCornerDirection dir, bool enable)
{
    UWidget::SetCornerEnable(dir, enable);
    // The outer corners of the box belong to different children: the left ones to the caption
    // widget, the right ones to the click node. MaxCornerDirectionNum stands for all four.
    UWidget* caption = m_pLabel != nullptr ? static_cast<UWidget*>(m_pLabel) : m_pEditText;
    const bool all = dir == MaxCornerDirectionNum;
    if (caption != nullptr)
    {
        if (all || dir == Corner_TopLeft)
        {
            caption->SetCornerEnable(Corner_TopLeft, enable);
        }
        if (all || dir == Corner_BottomLeft)
        {
            caption->SetCornerEnable(Corner_BottomLeft, enable);
        }
    }
    if (m_pClickNode != nullptr)
    {
        if (all || dir == Corner_TopRight)
        {
            m_pClickNode->SetCornerEnable(Corner_TopRight, enable);
        }
        if (all || dir == Corner_BottomRight)
        {
            m_pClickNode->SetCornerEnable(Corner_BottomRight, enable);
        }
    }
}

UWidget::UWidgetState UComboBox::GetWidgetState()
{
    if (NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
    {
        if (IsDisabled())
        {
            return STATE_STORAGE_DISABLE;
        }
        return GetHasMouse() || GetHeightLight() ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    // The order of the tests is the priority: disabled beats an open list, then come a pressed
    // click node, focus and the box's own pressed state, and last the mouse. A disabled box under
    // the mouse is thus drawn disabled.
    if (m_pLabel != nullptr)
    {
        if (IsDisabled())
        {
            return STATE_DISABLE;
        }
        if (m_pList != nullptr)
        {
            return STATE_ACTIVE;
        }
        if (m_pClickNode != nullptr && m_pClickNode->GetWidgetState() == STATE_SINK)
        {
            return STATE_SINK;
        }
        if (IsFocusActive())
        {
            return STATE_ACTIVE;
        }
        if (IsSink())
        {
            return STATE_SINK;
        }
        return GetHasMouse() || GetHeightLight() ? STATE_FLOAT : STATE_NORMAL;
    }
    if (m_pEditText != nullptr)
    {
        // In edit form the state comes from the edit text, so the frame and the input field look
        // alike.
        return m_pEditText->GetWidgetState();
    }
    return UWidget::GetWidgetState();
}

// --- geometry -----------------------------------------------------------------------------

void UComboBox::SetWidth(short w)
{
    if (w == GetWidth())
    {
        return;
    }
    UWidget::SetWidth(w);
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->SetPosi(static_cast<short>(w - m_nClickNodeWidth), 0);
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetWidth(static_cast<short>(w - m_nClickNodeWidth));
    }
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetWidth(static_cast<short>(w - m_nClickNodeWidth));
    }
}

void UComboBox::SetHeight(short h)
{
    if (h == GetHeight())
    {
        return;
    }
    UWidget::SetHeight(h);
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetHeight(h);
    }
    if (m_pEditText != nullptr)
    {
        m_pEditText->SetHeight(h);
    }
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->SetHeight(static_cast<short>(h - 2 * OnceKey("ComboBoxClickNodeTMargin")));
    }
}

void UComboBox::MoveBy(const UPoint& d)
{
    if (d.GetX() == 0 && d.GetY() == 0)
    {
        return;
    }
    UWidget::MoveBy(d);
    // The list is not a child of the box, so it would stay behind without this.
    if (m_pList != nullptr)
    {
        m_pList->MoveBy(d);
    }
}

void UComboBox::SetVisible(bool visible)
{
    // The list sits on the topmost layer and would remain on screen when the box is hidden; Show
    // and Hide pass their calls on for the same reason.
    if (m_pList != nullptr)
    {
        m_pList->SetVisible(visible);
    }
    UWidget::SetVisible(visible);
}

void UComboBox::Show()
{
    if (m_pList != nullptr)
    {
        m_pList->Show();
    }
    UWidget::Show();
}

void UComboBox::Hide()
{
    if (m_pList != nullptr)
    {
        m_pList->Hide();
    }
    UWidget::Hide();
}

// --- focus and keys -----------------------------------------------------------------------

void UComboBox::ReceiveFocus(int type)
{
    // Paired with the release in LoseFocus. From here on, HandleMessage accepts encoder input for
    // this box.
    m_pFocusEncoder->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    RequestToParent(MAIL_FOCUS_GAINED, 0, 0);
    MailToParent(MAIL_FOCUS_GAINED, 0, 0);
    if (m_pLabel != nullptr)
    {
        m_pLabel->IndicateParentFocus(true);
    }
    else if (m_pEditText != nullptr)
    {
        m_pEditText->SetAllSelected();
    }
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->IndicateParentFocus(true);
    }
    UWidget::ReceiveFocus(type);
    if (GetFocusChild(false) != nullptr)
    {
        Repaint();
    }
}

void UComboBox::LoseFocus()
{
    m_pFocusEncoder->ReleaseRes();
    if (m_pLabel != nullptr)
    {
        m_pLabel->IndicateParentFocus(false);
    }
    if (m_pEditText != nullptr)
    {
        // Loss of focus is reported only in edit form. The request carries the edit text's
        // address, while the mail carries no data.
        RequestToParent(MAIL_FOCUS_LOST, 0, static_cast<long long>(reinterpret_cast<intptr_t>(m_pEditText)));
        MailToParent(MAIL_FOCUS_LOST, 0, 0);
    }
    if (m_pClickNode != nullptr)
    {
        m_pClickNode->IndicateParentFocus(false);
    }
    // False, since selecting the text makes no sense while the focus is leaving.
    CloseList(false);
    Repaint();
    UWidget::LoseFocus();
}

bool UComboBox::ToTransferFocus(UMessage* msg)
{
    // Tab always moves on from a focused box. Enter does so only with the list closed, because
    // with an open list ProcessCharMsg uses it to choose the highlighted row.
    if (msg != nullptr && IsFocusActive() && msg->Message == MSG_CHAR)
    {
        const auto code = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
        if (code == KEY_TAB || (code == KEY_ENTER && m_pList == nullptr))
        {
            return true;
        }
    }
    return UWidget::ToTransferFocus(msg);
}

void UComboBox::ProcessCharMsg(UMessage* msg)
{
    ZUF_ASSERT(IsFocusActive());
    if (msg == nullptr || (msg->Message != MSG_CHAR && msg->Message != UEditText::MSG_STRING_INPUT))
    {
        UWidget::ProcessCharMsg(msg);
        return;
    }
    if (msg->Message == UEditText::MSG_STRING_INPUT)
    {
        TypeAhead(msg);
        return;
    }
    // LParam packs two values: the key code in the low 32 bits and the modifiers in the high 32
    // bits.
    const auto code = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    const auto modifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    switch (code)
    {
    case KEY_TAB:
        if (modifiers == 0 || modifiers == 1)
        {
            OnTabPressed(modifiers);
        }
        else
        {
            UWidget::ProcessCharMsg(msg);
        }
        break;
    case KEY_ENTER:
        if (m_pList == nullptr)
        {
            OnTabPressed(0);
        }
        else
        {
            // SetCurSel clamps the index, so the mail below sends m_nCurSel, the index that was
            // really chosen, and not the highlighted row.
            SetCurSel(m_nHeightLightItem);
            MailToParent(MAIL_ITEM_CHOSEN, static_cast<short>(m_nCurSel), 0);
            CloseList(true);
        }
        break;
    case KEY_UP: StepHighlight(m_nHeightLightItem - 1); break;
    case KEY_DOWN: StepHighlight(m_nHeightLightItem + 1); break;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
        if (m_Strings.empty())
        {
            break;
        }
        if (m_pList == nullptr)
        {
            OpenList(false);
        }
        else if (code == KEY_PAGE_UP)
        {
            // Moves by one row less than a page, so one row stays in common. With 10 visible rows
            // and row 14 highlighted, page up goes to 5 and page down to 23, each limited to the
            // ends of the list.
            HighlightRow(std::max(0, m_nHeightLightItem - m_pList->GetVisibleCount() + 1));
        }
        else
        {
            HighlightRow(std::min(GetCount() - 1, m_nHeightLightItem + m_pList->GetVisibleCount() - 1));
        }
        break;
    case KEY_HOME:
    case KEY_END:
        // In edit form, Home and End belong to the text cursor; in label form they step to the
        // first or last entry.
        if (m_pEditText != nullptr)
        {
            m_pEditText->ProcessCharMsg(msg);
        }
        else
        {
            StepHighlight(code == KEY_HOME ? 0 : GetCount() - 1);
        }
        break;
    default: TypeAhead(msg); break;
    }
}

void UComboBox::TypeAhead(UMessage* msg)
{
    if (m_pEditText != nullptr)
    {
        // Copied before the key is processed, so the comparison below does not depend on a pointer
        // into a caption that may have changed.
        const std::string saved = Text(m_pEditText->GetCaption());
        m_pEditText->ProcessCharMsg(msg);
        const std::string now = Text(m_pEditText->GetCaption());
        if (now.empty())
        {
            CloseList(false);
        }
        else if (strcasecmp(now.c_str(), saved.c_str()) != 0)
        {
            const int match = FindPreMatchString(now.c_str(), 0);
            if (match < 0)
            {
                CloseList(false);
            }
            else
            {
                OpenList(false);
                // OpenList highlights only a row equal to the whole text, so the row that merely
                // begins with it is set here.
                HighlightRow(match);
            }
        }
        return;
    }
    if (m_pLabel == nullptr)
    {
        UWidget::ProcessCharMsg(msg);
        return;
    }
    std::string typed;
    if (msg->Message == MSG_CHAR)
    {
        // Only the low byte of the code is taken as the typed character; a string message delivers
        // its text by pointer instead.
        typed.assign(1, static_cast<char>(static_cast<uint64_t>(msg->LParam) & 0xFFu));
    }
    else
    {
        typed = Text(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
    }
    // Each key starts the pause again; once it has passed the prefix goes.
    m_pHistoryCleaner->Register(static_cast<unsigned>(OnceKey("ContinueInputInterval")), true);
    const char* prefix = m_pHistoryCleaner->GetPrefix();
    // With "Turn", "Tool" and "Mill", typing "t" selects "Turn"; an "o" typed soon after makes
    // "to" and selects "Tool".
    const std::string candidate = prefix != nullptr ? std::string(prefix) + typed : typed;
    int match = FindPreMatchString(candidate.c_str(), 0);
    if (match >= 0)
    {
        m_pHistoryCleaner->SetPrefix(candidate.c_str());
    }
    else
    {
        // If the longer prefix matches nothing, the new key starts a search of its own: an "m"
        // after "to" fails as "tom" and then finds "Mill" as "m". If that fails too, the prefix is
        // dropped.
        match = FindPreMatchString(typed.c_str(), 0);
        m_pHistoryCleaner->SetPrefix(match >= 0 ? typed.c_str() : nullptr);
    }
    if (match < 0)
    {
        CloseList(false);
        return;
    }
    // In label form a match is chosen at once, not just highlighted, and the parent is told even
    // if the list is closed.
    SetCurSel(match);
    MailToParent(MAIL_ITEM_CHOSEN, static_cast<short>(match), 0);
}

void UComboBox::OnEditTextChanged()
{
    if (m_pEditText == nullptr)
    {
        return;
    }
    // This search respects case and prefers an exact caption, unlike the one in TypeAhead.
    const int match = FindSimilarestString(m_pEditText->GetCaption(), 0);
    if (match < 0)
    {
        CloseList(false);
        return;
    }
    // Opened without selecting the text, which would disturb typing. The match is highlighted
    // afterwards because OpenList sets its own highlight.
    OpenList(false);
    HighlightRow(match);
}

// --- mouse, mail and published messages ------------------------------------------------------

void UComboBox::OnMouseIn(UMessage* msg)
{
    SetHeightLight(true);
    UWidget::OnMouseIn(msg);
}

void UComboBox::OnMouseOut()
{
    SetHeightLight(false);
    UWidget::OnMouseOut();
}

void UComboBox::HighlightFollowsCursor()
{
    int x = 0;
    int y = 0;
    // Derives the highlight from where the cursor really is, for use after the list has closed and
    // no enter or leave message may come.
    SetHeightLight(CursorPoint(this, x, y) && GetClipRegion().PtInRegion(x, y));
}

void UComboBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
    {
        return;
    }
    int x = 0;
    int y = 0;
    switch (mail->Message)
    {
    case MAIL_MOUSE_ENTERED:
        if (CursorPoint(this, x, y) && GetBoundRect().PtInRect(x, y))
        {
            SetHeightLight(true);
        }
        break;
    case MAIL_MOUSE_LEFT:
        // Leaving one child for another part of the same box keeps the highlight. It goes when the
        // list is open, there is no cursor, or the cursor is outside the visible region.
        if (m_pList != nullptr || !CursorPoint(this, x, y) || !GetClipRegion().PtInRegion(x, y))
        {
            SetHeightLight(false);
        }
        break;
    case UListView::MAIL_ITEM_SELECTED:
        // The row is checked against the entries, since SetCurSel would otherwise clamp a bad
        // value to a real entry.
        if (mail->WParam >= 0 && mail->LParam >= 0 && mail->LParam < GetCount())
        {
            OnListItemSelected(static_cast<int>(mail->LParam));
        }
        HighlightFollowsCursor();
        break;
    // The list has already moved its own highlight, so only the record is updated; keys and
    // encoder steps then continue from that row.
    case UListView::MAIL_ITEM_ATTENDED: m_nHeightLightItem = static_cast<int>(mail->LParam); break;
    case MAIL_FOCUS_LOST:
        MailToParent(MAIL_FOCUS_LOST, 0, 0);
        CloseList(false);
        break;
    case MAIL_TEXT_CHANGED: MailToParent(MAIL_TEXT_CHANGED, 0, 0); break;
    case MAIL_CLICKED_OUTSIDE:
        MailToParent(MAIL_CLICKED_OUTSIDE, 0, 0);
        CloseList(false);
        HighlightFollowsCursor();
        break;
    case UPopupListviewEx::MAIL_REMOVE: OnRemoveRequest(mail->LParam); break;
    default: UWidget::HandleChildMessage(mail); break;
    }
}

void UComboBox::HandleChildRequest(UChildMessage* request)
{
    // The request counts only if it names this box's click node; presses from other children go to
    // the base class.
    if (request != nullptr && request->Message == REQ_LB_DOWN && m_pClickNode != nullptr &&
        request->LParam == static_cast<long long>(reinterpret_cast<intptr_t>(m_pClickNode)))
    {
        RequestFocus();
        // The box takes the focus first and then hands it to the edit text, so that typing can
        // start at once.
        if (m_bInputEnabled && m_pEditText != nullptr)
        {
            m_pEditText->RequestToBeFocus();
            m_pEditText->SetAllSelected();
        }
        // The same press toggles: it closes an open list and opens a closed one.
        if (m_pList != nullptr)
        {
            CloseList(true);
        }
        else
        {
            OpenList(true);
        }
        return;
    }
    UWidget::HandleChildRequest(request);
}

bool UComboBox::IsOwnObject(UObject* object)
{
    UChildObjectFinder finder;
    finder.AddHandleObject(this);
    if (m_pList != nullptr)
    {
        std::vector<UObject*> handles;
        // The list is not below the box in the widget tree, so its objects are added by hand;
        // otherwise a press in the list would count as foreign and close it.
        m_pList->AddHandleObject(handles);
        for (UObject* handle : handles)
        {
            finder.AddHandleObject(handle);
        }
    }
    return finder.FindTargetObject(object);
}

void UComboBox::HandleSubscribedMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    switch (msg->Message)
    {
    case PUB_MOUSE_TAKEN:
    {
        auto* sender = dynamic_cast<UGraphObject*>(msg->Sender);
        // Only a press elsewhere on the same screen closes the list. A sender that is missing or
        // not a graph object is ignored.
        if (sender != nullptr && !IsOwnObject(sender) && sender->GetScreen() == GetScreen())
        {
            CloseList(false);
        }
        break;
    }
    case PUB_CLOSE:
        CloseList(false);
        UMail::MessageBeHandled(msg);
        break;
    case PUB_DIALOG_SHOWN: CloseList(false); break;
    default: UWidget::HandleSubscribedMessage(msg); break;
    }
}

bool UComboBox::HandleEncoder(UMessage* msg)
{
    // The message must not be null; both callers test that first. The result tells them whether
    // the message was used up.
    if (msg->Message == MSG_ENCODER_ROTATION)
    {
        const int step = msg->WParam & 0xFF;
        if (step == 2)
        {
            StepHighlight(m_nHeightLightItem + 1);
        }
        else if (step == 3)
        {
            StepHighlight(m_nHeightLightItem - 1);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
        // Any rotation counts as handled, even one with an unexpected step value, so it does not
        // travel on to the base class.
        return true;
    }
    if (msg->Message == MSG_ENCODER_PRESS)
    {
        // A press chooses only if a list is open and a valid row is highlighted, but it is used up
        // either way.
        if (m_pList != nullptr && m_nHeightLightItem >= 0 && m_nHeightLightItem < GetCount())
        {
            OnListItemSelected(m_nHeightLightItem);
        }
        HighlightFollowsCursor();
        return true;
    }
    return false;
}

void UComboBox::HandleMessage(UMessage* msg)
{
    // Messages pass down the whole tree: only the box holding the encoders
    // takes theirs.
    const bool holder = m_pFocusEncoder->CapturingResStatus() == RES_USING ||
                        m_pListEncoder->CapturingResStatus() == RES_USING;
    if (msg != nullptr && holder && HandleEncoder(msg))
    {
        return;
    }
    UWidget::HandleMessage(msg);
}

void UComboBox::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    // Unlike in HandleMessage, encoder input is taken here without checking who holds the encoder.
    if (HandleEncoder(msg))
    {
        return;
    }
    if (msg->Message == MSG_OUTSIDE_POINT)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        if (GetBoundRect().PtInRect(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam)))
        {
            MailToParent(MAIL_CLICKED_OUTSIDE, 0, 0);
            CloseList(false);
        }
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UComboBox::OnRemoveRequest(long long row)
{
    // A row of 0 or more removes that row from the copy, -1 asks the parent whether everything may
    // go, and -2 carries the collected removals into m_Strings. Until -2 arrives, m_Strings keeps
    // the old entries while m_nCurSel already counts in the copy.
    if (row >= 0)
    {
        if (row >= static_cast<long long>(m_CopyStrings.size()))
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            return;
        }
        const int r = static_cast<int>(row);
        if (r == m_nCurSel)
        {
            // The removed entry is no longer shown or chosen, with a label
            // as with an edit text (a search for the empty caption would
            // leave a label showing it and choosing its successor).
            SetItemCaption("");
            m_nCurSel = -1;
        }
        else if (r < m_nCurSel)
        {
            --m_nCurSel;
        }
        delete m_CopyStrings[static_cast<size_t>(r)];
        m_CopyStrings.erase(m_CopyStrings.begin() + r);
        return;
    }
    if (row == -1)
    {
        // The parent decides: only an answer of 1 clears the box. Any other answer leaves the
        // entries alone and is followed by a second request with 2.
        if (RequestToParent(REQ_REMOVE, 0, -1) == 1)
        {
            Clear();
        }
        else
        {
            RequestToParent(REQ_REMOVE, 2, -1);
        }
        return;
    }
    if (row != -2)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // Nothing is left to show, so the list closes. The code below still runs, reports all entries
    // as removed and empties m_Strings.
    if (m_CopyStrings.empty())
    {
        CloseList(false);
    }
    // The parent learns which entries went: those whose caption is no
    // longer among the kept ones (lParam: a std::vector<int16_t>, valid
    // during the call).
    std::vector<int16_t> removed;
    for (int i = 0; i < GetCount(); ++i)
    {
        const char* caption = m_Strings[static_cast<size_t>(i)]->GetString();
        const bool kept = std::any_of(m_CopyStrings.begin(), m_CopyStrings.end(), [caption](UComboBoxData* e) {
            return std::strcmp(e->GetString(), caption) == 0;
        });
        if (!kept)
        {
            removed.push_back(static_cast<int16_t>(i));
        }
    }
    // Sent before m_Strings is rebuilt, so the reported indexes still fit the old entries while
    // the parent handles the call.
    RequestToParent(REQ_REMOVE, 1, static_cast<long long>(reinterpret_cast<intptr_t>(&removed)));
    for (UComboBoxData* entry : m_Strings)
    {
        delete entry;
    }
    m_Strings.clear();
    for (UComboBoxData* entry : m_CopyStrings)
    {
        // Cloned, not moved, because an open list still needs m_CopyStrings for further removals
        // and each vector deletes its own entries.
        m_Strings.push_back(entry->Clone());
    }
}
