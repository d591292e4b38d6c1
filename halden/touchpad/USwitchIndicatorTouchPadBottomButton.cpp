/*
 * Keeps a list of rows with one current index and routes touches, encoder turns, key presses and
 * notices to them. ApplyWidgetInfo passes the child descriptions to Init, which fills the rows
 * through UpdateWidgetInfoData, finds a start row with CheckIndex and marks it with SetCurIndex.
 * Later moves also pass through SetCurIndex, which keeps m_nCurIndex and the rows' current flags
 * in step, while PublishCurrent is a separate step for the caller. The geometry methods rest on
 * the row and gap heights taken in the constructor.
 */
#include "USwitchIndicatorTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "BottomButtonGuard.h"
#include "UCursor.h"
#include "UFontDescriptor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UIconLib.h"
#include "UID.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UParamToStr.h"
#include "UTouchPadEditNullSwitchButton.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UUiQueue.h"
#include "UWidgetEditDelButton.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoPreprocessToolBase.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

using namespace bottombutton;

namespace
{
constexpr const char* kGapLineIcon = "TouchPanel_GapLine";
constexpr const char* kRowPressImage = "TouchPanel_WhirlButton1_Normal_Press";
constexpr const char* kRichTextKey = "rich_text";
constexpr int kEncoderUp = 2;
constexpr int kEncoderDown = 3;

bool FunctionDisabled(int funcId)
{
    return UFuncLibrary::GetInstance()->IsDisabled(funcId);
}

std::string FunctionName(int funcId)
{
    return UFuncLibrary::GetInstance()->GetFuncItem(funcId).GetName().CStr();
}

// The delete button of one row place in edit mode, made as the widget
// makes its own: the delete icon of the image table at its own size.
UWidgetEditDelButton* MakeRowDeleteButton(UWidget* parent, short y)
{
    auto* button = new UWidgetEditDelButton(parent, UID::GetInstance()->GetNewLocalID(), 0, y, 0, 0);
    button->SetClipImgName("RectGenerator_Pic");
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name =
        images != nullptr ? images->GetImageName("TouchPanel_Custom_ButtonIcon_Delete_Normal_Key") : UString();
    const UImage* icon = UIconLib::Instance()->LoadIcon(name, false);
    // Without an icon the button keeps the zero size it was made with.
    if (icon != nullptr)
    {
        button->SetWidth(static_cast<short>(icon->Width()));
        button->SetHeight(static_cast<short>(icon->Height()));
    }
    button->AddIcon(icon, 0, 0, UWidget::STATE_MAX);
    button->SetTransparentToParent(true);
    button->SetForcePaintBackGround(false);
    button->SetEnable(true);
    button->PopToTop();
    button->Show();
    UID::GetInstance()->RegisterID(button->GetId(), button);
    return button;
}
} // namespace

USwitchIndicatorTouchPadBottomButton::USwitchIndicatorTouchPadBottomButton(UObject* parent, int id, int x, int y,
                                                                           int width, int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height), m_nWidth(width)
{
    SubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    SubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
    const UImage* gap = UIconLib::Instance()->LoadIcon(UString(kGapLineIcon), false);
    // A missing icon gives a gap of 0, and the two rows then share the whole height.
    const int gapW = gap != nullptr ? gap->Width() : 0;
    const int gapH = gap != nullptr ? gap->Height() : 0;
    m_nGapHeight = gapH;
    // Height 124 with a gap of 4 gives rows of 60; an odd pixel left over is dropped.
    m_nRowHeight = (height - m_nGapHeight) / 2;
    m_pGapLine = new UWidget(this, 0, static_cast<short>((width - gapW) / 2), static_cast<short>((height - gapH) / 2),
                             static_cast<short>(gapW), static_cast<short>(gapH));
    m_pGapLine->SetPasteImgName(kGapLineIcon, STATE_MAX);
    m_pGapLine->SetClipImgName("RectGenerator_Pic");
    m_pGapLine->SetTransparentToParent(true);
    m_pGapLine->SetForcePaintBackGround(true);
    m_pGapLine->Show();
    SetCanBeEncoder(true);
}

USwitchIndicatorTouchPadBottomButton::~USwitchIndicatorTouchPadBottomButton()
{
    UnSubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    UnSubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
    // The edit buttons and the gap line were made with this widget as parent, so they are deleted
    // here while it is still whole.
    Clear();
    ReleaseEditDelButton();
    delete m_pGapLine;
    m_pGapLine = nullptr;
}

bool USwitchIndicatorTouchPadBottomButton::ApplyWidgetInfo(const UNewWidgetInfo& info,
                                                          UWidgetInfoPreprocessToolBase* tool)
{
    // Calls the parameter button's version directly, passing over the one of
    // UTouchPadBottomButton. A description without children leaves the present rows as they are.
    UParamTouchPadButton::ApplyWidgetInfo(info, tool);
    if (!info.m_children.empty())
        Init(info.m_children, tool);
    return false;
}

void USwitchIndicatorTouchPadBottomButton::Init(const std::vector<UNewWidgetInfo>& infos,
                                                UWidgetInfoPreprocessToolBase* tool)
{
    if (infos.empty())
        return;
    Clear();
    for (const UNewWidgetInfo& info : infos)
    {
        // A child the tool turns down gets no row, so row indices can differ from child indices.
        // Without a tool, every child becomes a row.
        if (tool != nullptr && !tool->CanCreatWidget(info, this))
            continue;
        USwitchInicatorBtnInfo row;
        UpdateWidgetInfoData(info, &row);
        m_Rows.push_back(row);
    }
    bool found = false;
    // The search starts from the previous index, so building the rows again keeps the same place
    // if its function is enabled. If none is, the index comes back unchanged and SetCurIndex
    // decides whether to accept it.
    m_nCurIndex = CheckIndex(m_nCurIndex, found);
    SetCurIndex(m_nCurIndex);
    if (ValidIndex(m_nCurIndex))
        PublishCurrent();
}

void USwitchIndicatorTouchPadBottomButton::UpdateWidgetInfoData(const UNewWidgetInfo& info,
                                                                USwitchInicatorBtnInfo* row)
{
    const std::string title = info.GetPropertyValue(UString(UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE)).CStr();
    const std::string subtitle =
        info.GetPropertyValue(UString(UWidgetInfoConstants::P_FUNC_SERIALIZE_SUBTITLE)).CStr();
    row->richText = info.GetPropertyValue(UString(kRichTextKey));
    // The title names the row's function and brings its formatter; the subtitle below gives only a
    // second function. A row without a title keeps kNoFunction.
    if (!title.empty())
    {
        const UFuncDesc desc = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(title);
        row->funcId = desc.m_nId;
        row->formatter = desc.m_pParamToStr;
        const int out = UFuncLibrary::GetInstance()->GetFuncItem(row->funcId).GetMsgOut();
        if (out != 0)
        {
            // Each notice once, however many rows share it.
            if (std::find(m_RowNotices.begin(), m_RowNotices.end(), out) != m_RowNotices.end())
                UnSubscribeMessage(out);
            else
                m_RowNotices.push_back(out);
            // Clear leaves m_RowNotices alone, so a second Init finds its messages listed and
            // renews their subscriptions instead of adding to them.
            SubscribeMessage(out);
        }
    }
    if (!subtitle.empty())
        row->subFuncId = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(subtitle).m_nId;
    // A rich text replaces the function's name, here and in RefreshCurrentData.
    row->caption = row->richText.IsEmpty() ? FunctionName(row->funcId) : std::string(row->richText.CStr());
    if (row->formatter != nullptr)
        RenewParamText(*row);
    row->current = false;
    // With the check off, the row starts enabled whatever the library says.
    row->enabled = !m_bCheckSubState || !FunctionDisabled(row->funcId);
    row->usable = row->enabled;
}

void USwitchIndicatorTouchPadBottomButton::RenewParamText(USwitchInicatorBtnInfo& row)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(row.funcId);
    // A destination that does not exist counts as value 0 and is formatted like a real 0.
    const long long value = UObject::IsObjectExistent(item.GetDestId()) ? GetParamIntValue(&item, item.GetDestId()) : 0;
    if (row.formatter == nullptr)
        return;
    // The formatter hands over an array that is released here. Null becomes an empty text, since a
    // std::string cannot be assigned a null pointer.
    char* text = row.formatter->Execute(value);
    row.paramText = text != nullptr ? text : "";
    delete[] text;
}

int USwitchIndicatorTouchPadBottomButton::CheckIndex(int index, bool& found) const
{
    const int n = static_cast<int>(m_Rows.size());
    found = false;
    for (int k = 0; k < n; ++k)
    {
        // Wraps around and also accepts a negative index: with two rows, index 1 tries 1 then 0,
        // and index -1 starts at (-1 + 2) % 2 = 1. With no rows the loop does not run, so there is
        // no division by zero.
        const int i = ((index + k) % n + n) % n;
        if (!FunctionDisabled(m_Rows[static_cast<size_t>(i)].funcId))
        {
            found = true;
            return i;
        }
    }
    // Nothing is enabled, so the caller gets its own index back with found false; it may lie
    // outside the rows.
    return index;
}

bool USwitchIndicatorTouchPadBottomButton::SetCurIndex(int index)
{
    bool changed = false;
    if (ValidIndex(index))
    {
        USwitchInicatorBtnInfo& row = m_Rows[static_cast<size_t>(index)];
        // While the check is on, a disabled row is refused and the current one stays.
        if (row.enabled || !m_bCheckSubState)
        {
            // The old mark is taken off before the index moves, so no two rows are current at
            // once.
            if (ValidIndex(m_nCurIndex))
                m_Rows[static_cast<size_t>(m_nCurIndex)].current = false;
            changed = m_nCurIndex != index || !row.current;
            m_nCurIndex = index;
            row.current = true;
            row.enabled = true;
            row.usable = true;
        }
        Repaint();
    }
    // Sent for a refused index as well, and then carries the index that stayed. The id travels as
    // a pointer into m_strButtonInfoId, so it holds only until that string changes or the button
    // goes.
    if (!m_strButtonInfoId.empty())
        RequestToParent(REQ_INDEX_CHANGED, static_cast<short>(m_nCurIndex),
                        static_cast<long long>(reinterpret_cast<intptr_t>(m_strButtonInfoId.c_str())));
    return changed;
}

void USwitchIndicatorTouchPadBottomButton::PublishCurrent()
{
    if (ValidIndex(m_nCurIndex))
        PublishMessage(PUB_SHOWN_FUNCTION, 0, m_Rows[static_cast<size_t>(m_nCurIndex)].funcId);
}

void USwitchIndicatorTouchPadBottomButton::MoveToNextRow()
{
    // Also keeps the remainder below from dividing by zero.
    if (m_Rows.empty())
        return;
    // From the last of two rows, (1 + 1) % 2 leads back to 0. Just the one following row is tried;
    // if SetCurIndex refuses it, nothing is published.
    if (SetCurIndex((m_nCurIndex + 1) % static_cast<int>(m_Rows.size())))
        PublishCurrent();
}

void USwitchIndicatorTouchPadBottomButton::ClickCurrentRow()
{
    if (!ValidIndex(m_nCurIndex))
        return;
    const int funcId = m_Rows[static_cast<size_t>(m_nCurIndex)].funcId;
    if (funcId != kNoFunction)
        UUiQueue::PutUi1(funcId, kUiClick, 0);
}

bool USwitchIndicatorTouchPadBottomButton::IsTouchInUpperHalf(int x, int y) const
{
    UGraphObject* self = const_cast<USwitchIndicatorTouchPadBottomButton*>(this);
    const int left = self->GetPosi()->GetX();
    const int top = self->GetPosi()->GetY() - m_nTouchExtension;
    const int bottom = self->GetPosi()->GetY() + GetHeight();
    // The area split in two includes the strip above the button. At y 100 with height 120 and an
    // extension of 40 it runs from 60 to 220, so the border is at 140, 20 pixels above the
    // button's own middle.
    const int middle = (top + bottom) / 2;
    return x >= left && x < left + GetWidth() && y >= top && y < middle;
}

void USwitchIndicatorTouchPadBottomButton::MouseLBDown(UMessage* msg)
{
    UCursor* cursor = GetCursor();
    const int x = cursor != nullptr ? cursor->GetPosiX() : 0;
    const int y = cursor != nullptr ? cursor->GetPosiY() : 0;
    const int count = static_cast<int>(m_Rows.size());
    // The action happens on the press, not on the release. Any point outside the upper half counts
    // as the lower one, and with a single row the lower half does nothing.
    if (IsTouchInUpperHalf(x, y))
    {
        if (ValidIndex(0) && m_Rows[0].current)
            ClickCurrentRow();
        else if (count >= 2)
            MoveToNextRow();
    }
    else if (count >= 2)
    {
        if (!m_Rows[1].current)
            MoveToNextRow();
        else
            ClickCurrentRow();
    }
    // Worked out after the move, because the row that is current now decides whether the encoder
    // may take hold.
    SetCanBeEncoder(ValidIndex(m_nCurIndex) && !FunctionDisabled(m_Rows[static_cast<size_t>(m_nCurIndex)].funcId));
    UFuncTouchPadButton::MouseLBDown(msg);
}

bool USwitchIndicatorTouchPadBottomButton::CanReceiveMouseMove(short x, short y)
{
    if (!IsVisible() || GetMouseTransparent())
        return false;
    // These bounds must match the ones in IsTouchInUpperHalf, which splits the same area; a change
    // to one needs the other changed too.
    const int left = GetPosi()->GetX();
    const int top = GetPosi()->GetY() - m_nTouchExtension;
    const int bottom = GetPosi()->GetY() + GetHeight();
    return x >= left && x < left + GetWidth() && y >= top && y < bottom;
}

void USwitchIndicatorTouchPadBottomButton::HandleRotationMessage(UMessage* msg)
{
    if (msg == nullptr || !ValidIndex(m_nCurIndex))
        return;
    // The low byte holds the direction and LParam the number of steps: direction 3 with LParam 3
    // posts -3.
    const int direction = msg->WParam & 0xFF;
    if (!BOTTOM_GUARD(direction == kEncoderUp || direction == kEncoderDown, "false"))
        return;
    const long long steps = direction == kEncoderUp ? msg->LParam : -msg->LParam;
    UUiQueue::PutUi1(m_Rows[static_cast<size_t>(m_nCurIndex)].funcId, kUiStep, steps);
}

void USwitchIndicatorTouchPadBottomButton::HandleKeyDownMessage(UMessage*)
{
    if (!ValidIndex(m_nCurIndex))
        return;
    if (GetSubFuncId() != kNoFunction)
        UUiQueue::PutUi1(m_Rows[static_cast<size_t>(m_nCurIndex)].subFuncId, kUiClick, 0);
    else
        MoveToNextRow();
}

void USwitchIndicatorTouchPadBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_FUNC_ENABLE)
    {
        // LParam is the address of an array of records and WParam their count. In edit mode the
        // whole message is dropped, so the rows keep their earlier flags.
        const auto* records = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        const int count = msg->WParam;
        if (records == nullptr || IsEditing())
            return;
        for (int r = 0; r < count; ++r)
        {
            // No early exit, since several rows may share one function.
            for (USwitchInicatorBtnInfo& row : m_Rows)
            {
                if (static_cast<int>(records[r].funcId) == row.funcId)
                {
                    row.enabled = records[r].enabled;
                    row.usable = records[r].enabled;
                }
            }
        }
        const int n = static_cast<int>(m_Rows.size());
        for (int k = 0; k < n; ++k)
        {
            // Starts at the current row, so that one stays if it is still enabled. With two rows,
            // current 0 disabled and 1 enabled, the second pass gives (0 + 1) % 2 = 1. An index of
            // -1 is taken as 0, and if no row is enabled the current one is left as it was.
            const int i = (std::max(m_nCurIndex, 0) + k) % n;
            if (m_Rows[static_cast<size_t>(i)].enabled)
            {
                SetCurIndex(i);
                // Published even when the same row stays current.
                PublishCurrent();
                break;
            }
        }
        Repaint();
        return;
    }
    if (msg->Message == PUB_MULTI_BUTTON_CLICKED)
    {
        // The function of any row counts, not just that of the current one.
        const bool ours = std::any_of(m_Rows.begin(), m_Rows.end(),
                                      [msg](const USwitchInicatorBtnInfo& row) { return row.funcId == msg->LParam; });
        if (ours)
            MoveToNextRow();
        return;
    }
    // Taken here without any action and not passed on to the base class.
    if (msg->Message == PUB_MULTI_BUTTON_STEPPED)
        return;
    // The low byte of WParam tells the kind of notice, and the message must be one a row
    // subscribed to. Anything else goes on to the base class.
    if ((msg->WParam & 0xFF) == kChangeNotice &&
        std::find(m_RowNotices.begin(), m_RowNotices.end(), msg->Message) != m_RowNotices.end())
    {
        for (USwitchInicatorBtnInfo& row : m_Rows)
        {
            // Several rows may share the message, so each one whose function sends it is asked
            // again.
            if (row.formatter != nullptr &&
                UFuncLibrary::GetInstance()->GetFuncItem(row.funcId).GetMsgOut() == msg->Message)
                RenewParamText(row);
        }
        Repaint();
        return;
    }
    UTouchPadBottomButton::HandleSyncMessage(msg);
}

void USwitchIndicatorTouchPadBottomButton::RefreshCurrentData()
{
    // Renews the texts only; which row is current and enabled stays as it is, and no repaint is
    // requested here.
    for (USwitchInicatorBtnInfo& row : m_Rows)
    {
        row.caption = row.richText.IsEmpty() ? FunctionName(row.funcId) : std::string(row.richText.CStr());
        RenewParamText(row);
    }
}

URect USwitchIndicatorTouchPadBottomButton::GetSubItemRect(int index) const
{
    // With rows of 60, a gap of 4 and no offset, index 1 runs from 64 to 64 + 60 - 3 = 121. The
    // index is not checked, as the result depends on the measures alone.
    const int top = index * (m_nGapHeight + m_nRowHeight) + m_nTopOffset;
    return URect(3, static_cast<short>(top), static_cast<short>(m_nWidth),
                 static_cast<short>(top + m_nRowHeight - 3));
}

UPoint USwitchIndicatorTouchPadBottomButton::GetCaptionTextPosi(int index) const
{
    if (!ValidIndex(index))
        return UPoint(0, 0);
    UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    // Centres the glyph height in the row: with rows of 60, a gap of 4 and glyphs of 20, index 1
    // gives 64 + 20 = 84. Without a font the height counts as 0 and the text starts at the row's
    // middle.
    const int y = (m_nRowHeight + m_nGapHeight) * index + m_nTopOffset + (m_nRowHeight - glyph) / 2;
    return UPoint(static_cast<short>(m_nCaptionMargin), static_cast<short>(y));
}

UPoint USwitchIndicatorTouchPadBottomButton::GetParamTextPosi(int index) const
{
    if (!ValidIndex(index))
        return UPoint(0, 0);
    UFontDescriptor* font = GetTextFont();
    const std::string& text = m_Rows[static_cast<size_t>(index)].paramText;
    const int textWidth = font != nullptr ? font->GetStringDim(text.c_str()).width : 0;
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    const int y = (m_nRowHeight + m_nGapHeight) * index + m_nTopOffset + (m_nRowHeight - glyph) / 2;
    // Aligned to the right by the measured width: 200 wide, margin 24 and a text of 50 give x =
    // 126. The text must therefore be renewed before its position is asked for.
    return UPoint(static_cast<short>(m_nWidth - m_nValueMargin - textWidth), static_cast<short>(y));
}

unsigned USwitchIndicatorTouchPadBottomButton::GetFontColor(int index) const
{
    // The current row stands out only while the encoder is working this button.
    if (ValidIndex(index) && m_Rows[static_cast<size_t>(index)].current && IsActivedByEncoder())
        return kActiveColour;
    return kNormalColour;
}

const char* USwitchIndicatorTouchPadBottomButton::GetSubItemPressImg(int index)
{
    if (GetWidgetState() != STATE_SINK || m_Rows.empty())
        return nullptr;
    UCursor* cursor = GetCursor();
    // The image follows the half under the cursor, not the current row. Without a cursor the lower
    // half counts as pressed.
    const bool upper = cursor != nullptr && IsTouchInUpperHalf(cursor->GetPosiX(), cursor->GetPosiY());
    if (!((index == 0 && upper) || (index == 1 && !upper)))
        return nullptr;
    // A row whose function is disabled shows no press.
    if (ValidIndex(index) && !FunctionDisabled(m_Rows[static_cast<size_t>(index)].funcId))
        return kRowPressImage;
    return nullptr;
}

void USwitchIndicatorTouchPadBottomButton::CreateEditDelButton()
{
    // Old edit buttons go first, so repeated calls do not pile them up.
    ReleaseEditDelButton();
    const int w = GetWidth();
    const int h = GetHeight();
    for (int i = 0; i < 2; ++i)
    {
        // Both places are always filled, at 0 and at half the height: 121 gives 0 and 60. A place
        // with a row gets a delete button, an empty one a holder.
        const short y = static_cast<short>(h / 2 * i);
        if (ValidIndex(i))
        {
            m_EditDelButtons.push_back(MakeRowDeleteButton(this, y));
            continue;
        }
        auto* holder = new UTouchPadEditNullSwitchButton(this, 0, 0, y, w, h / 2);
        holder->SetButtonId(GetButtonId());
        holder->EnterEditMode();
        // The holder lets the mouse through.
        holder->SetMouseTransparent(true);
        m_EditPlaceHolders.push_back(holder);
    }
    // Editing needs the button shown and enabled, whatever state its functions are in.
    SetEnable(true);
    SetVisible(true);
    Show();
}

void USwitchIndicatorTouchPadBottomButton::ReleaseEditDelButton()
{
    for (UWidget* button : m_EditDelButtons)
        delete button;
    // Emptied after the deletes, so a later call, such as the destructor's, does not delete the
    // same buttons again.
    m_EditDelButtons.clear();
    for (UTouchPadEditNullSwitchButton* holder : m_EditPlaceHolders)
        delete holder;
    m_EditPlaceHolders.clear();
}

void USwitchIndicatorTouchPadBottomButton::Clear()
{
    // m_nCurIndex stays and may now point past the end, which is why its users test ValidIndex
    // first. Init takes it as the start of its search.
    m_Rows.clear();
}
