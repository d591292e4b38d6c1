#include "USelectControlWidget.h"

#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UID.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "USingleSelectButtonUIDel.h"
#include "UZufGuiConfigManager.h"

#include <string>

namespace
{
int LayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}

} // namespace

void USelectControlWidget::SetShapeColours(UButtonWithPtn* segment)
{
    segment->SetPtnColor(STATE_MAX, 0xFFAAAAAA);
    segment->SetPtnColor(STATE_FLOAT, 0xFFDEDEDE);
    segment->SetPtnColor(STATE_SINK, 0xFFDEDEDE);
    segment->SetPtnColor(STATE_ACTIVE, 0xFF00FFFF);
    segment->SetPtnColor(STATE_DISABLE, 0xFF2C2C2C);
}

const char* USelectControlWidget::ShapeName(size_t k, size_t n)
{
    if (k == 0)
        return "Left";
    return k + 1 == n ? "Right" : "Mid";
}

bool USelectControlWidget::EnoughVisible(size_t n)
{
    if (n > 1)
        return true;
    UException::Assert("visble_button_num > 1", "", __FILE__, __LINE__);
    return false;
}

USelectControlWidget::USelectControlWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      mButtonWidth(LayoutKey("SelectControlWidget_Width")),
      mButtonHeight(LayoutKey("SelectControlWidget_Height")),
      mGap(LayoutKey("SelectControlWidget_Margin")),
      mFixedItemSize(false),
      mCurSel(-1),
      mHeightLightState(false)
{
    CreateChildMailQueue(8);
    SetTransparentToParent(true);
}

USelectControlWidget::~USelectControlWidget() = default;

UButtonWithPtn* USelectControlWidget::GetButton(int index) const
{
    return index >= 0 && index < GetButtonNumber() ? mButtonList[static_cast<size_t>(index)] : nullptr;
}

bool USelectControlWidget::CheckIndex(int index) const
{
    if (index >= 0 && index < GetButtonNumber())
        return true;
    UException::Assert("index < (int)mButtonList.size()", "", __FILE__, __LINE__);
    return false;
}

void USelectControlWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != MAIL_SEGMENT_CLICKED)
    {
        UWidget::HandleChildMessage(mail);
        return;
    }
    for (int i = 0; i < GetButtonNumber(); ++i)
    {
        if (mButtonList[static_cast<size_t>(i)]->GetId() == mail->ChildId)
        {
            SetSelectButton(i);
            MailToParent(MAIL_SEGMENT_CLICKED, i);
            return;
        }
    }
}

void USelectControlWidget::SetEnable(bool enable)
{
    UWidget::SetEnable(enable);
}

void USelectControlWidget::SetTextFont(const char* group_name)
{
    for (UButtonWithPtn* segment : mButtonList)
        segment->SetTextFont(group_name);
}

UButtonWithPtn* USelectControlWidget::NewSegment(int id, short x, short y, short width, short height)
{
    return new UButtonWithPtn(this, id, x, y, width, height);
}

void USelectControlWidget::PrepareSegment(UButtonWithPtn* segment)
{
    segment->SetButtonHeightLightState(mHeightLightState);
}

void USelectControlWidget::SetButtonNumber(int count, const UStringArray& captions)
{
    // Shapes and positions need two segments; a smaller row is refused
    // before anything is deleted.
    if (!(count > 1))
    {
        UException::Assert("count > 1", "", __FILE__, __LINE__);
        return;
    }
    for (UButtonWithPtn* segment : mButtonList)
        delete segment;
    mButtonList.clear();
    mVisibleList.clear();
    mDataList.clear();
    if (!mFixedItemSize)
    {
        mButtonHeight = GetHeight();
        mButtonWidth = (GetWidth() - (count - 1) * mGap) / count;
    }
    UID* ids = UID::GetInstance();
    for (int i = 0; i < count; ++i)
    {
        const int id = ids->GetNewLocalID();
        UButtonWithPtn* segment = NewSegment(id, static_cast<short>(i * (mButtonWidth + mGap)), 0,
                                             static_cast<short>(mButtonWidth), static_cast<short>(mButtonHeight));
        ids->RegisterID(id, segment);
        const char* caption = captions[i];
        segment->SetCaption(caption != nullptr ? caption : "");
        segment->SetUserDefUIDelegate(new USingleSelectButtonUIDel);
        mButtonList.push_back(segment);
        mVisibleList.push_back(true);
        PrepareSegment(segment);
    }
    RelayoutRow();
}

void USelectControlWidget::SetButtonNumber(int count, const UStringArray& captions,
                                           const std::vector<long long>& data)
{
    SetButtonNumber(count, captions);
    if (!(count > 1))
        return;
    for (int i = 0; i < count && i < static_cast<int>(data.size()); ++i)
        mDataList.push_back(data[static_cast<size_t>(i)]);
}

void USelectControlWidget::SetButtonNumber(int count, const UStringArray& captions,
                                           const UStringArray& iconBaseNames)
{
    SetButtonNumber(count, captions);
    if (!(count > 1))
        return;
    AddIconsByState(count, iconBaseNames,
                    {{"_Normal", STATE_MAX},
                     {"_Float", STATE_FLOAT},
                     {"_Normal_Press", STATE_SINK},
                     {"_Activated", STATE_ACTIVE},
                     {"_Invalid", STATE_DISABLE}});
}

void USelectControlWidget::AddIconsByState(int count, const UStringArray& iconBaseNames,
                                           const std::vector<StateWord>& table)
{
    for (int i = 0; i < count && i < iconBaseNames.size(); ++i)
    {
        for (const StateWord& icon : table)
            AddIconImp((std::string(iconBaseNames[i]) + icon.word).c_str(), icon.state, i);
    }
}

void USelectControlWidget::AddIconImp(const char* name, UWidgetState state, int index)
{
    UButtonWithPtn* segment = GetButton(index);
    if (segment == nullptr)
        return;
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(name), true);
    if (icon == nullptr)
        return;
    const short left = static_cast<short>((segment->GetWidth() - icon->Width()) / 2);
    const short top = static_cast<short>((segment->GetHeight() - icon->Height()) / 2);
    segment->AddIconByPos(icon, left, top, 0, state);
}

std::vector<UButtonWithPtn*> USelectControlWidget::VisibleButtons() const
{
    std::vector<UButtonWithPtn*> out;
    for (size_t i = 0; i < mButtonList.size(); ++i)
    {
        if (mVisibleList[i])
            out.push_back(mButtonList[i]);
    }
    return out;
}

void USelectControlWidget::SetButtonPtn()
{
    const std::vector<UButtonWithPtn*> visible = VisibleButtons();
    if (!EnoughVisible(visible.size()))
        return;
    static const StateWord kStates[] = {{"Normal", STATE_MAX},
                                        {"Float", STATE_FLOAT},
                                        {"Sink", STATE_SINK},
                                        {"Activated", STATE_ACTIVE},
                                        {"Invalid", STATE_DISABLE}};
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    for (size_t k = 0; k < visible.size(); ++k)
    {
        UButtonWithPtn* segment = visible[k];
        SetShapeColours(segment);
        for (const auto& s : kStates)
        {
            const std::string key =
                std::string("Dialog_RepelButton_") + ShapeName(k, visible.size()) + "_" + s.word + "_Key";
            const UString name = images != nullptr ? images->GetImageName(key.c_str()) : UString();
            segment->SetPtnName(s.state, name.CStr());
        }
    }
}

void USelectControlWidget::SetButtonPosi()
{
    const std::vector<UButtonWithPtn*> visible = VisibleButtons();
    const int n = static_cast<int>(visible.size());
    // One segment left can still be placed.
    EnoughVisible(visible.size());
    for (int k = 0; k < n; ++k)
        visible[static_cast<size_t>(k)]->SetPosi(static_cast<short>((mGap + mButtonWidth) * k), 0);
    SetWidth(static_cast<short>(n > 0 ? mGap * (n - 1) + n * mButtonWidth : 0));
    SetHeight(static_cast<short>(mButtonHeight));
}

void USelectControlWidget::DeleteSeparators()
{
    for (UWidget* line : mSeparators)
        delete line;
    mSeparators.clear();
}

void USelectControlWidget::SetSeparatedLinePosi()
{
    DeleteSeparators();
    if (mGap == 0)
        return;
    const int n = static_cast<int>(VisibleButtons().size());
    UID* ids = UID::GetInstance();
    const UString image = GetSeparatedLineImageName();
    for (int k = 1; k < n; ++k)
    {
        const int id = ids->GetNewLocalID();
        auto* line = new UWidget(this, id, static_cast<short>(mGap * (k - 1) + k * mButtonWidth), 0,
                                 static_cast<short>(mGap), static_cast<short>(mButtonHeight));
        ids->RegisterID(id, line);
        line->SetPasteImgName(image.CStr(), STATE_MAX);
        line->SetTransparentToParent(true);
        line->SetForcePaintBackGround(true);
        mSeparators.push_back(line);
    }
}

UString USelectControlWidget::GetSeparatedLineImageName()
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName("Dialog_RepelButton_LineBreak_Key") : UString();
}

void USelectControlWidget::RelayoutRow()
{
    SetButtonPtn();
    SetButtonPosi();
    SetSeparatedLinePosi();
    Repaint();
}

void USelectControlWidget::SetSelectButton(int index)
{
    if (!CheckIndex(index))
        return;
    for (UButtonWithPtn* segment : mButtonList)
        segment->SetHeightLight(false);
    mButtonList[static_cast<size_t>(index)]->SetHeightLight(true);
    Repaint();
    if (mCurSel != index)
    {
        mCurSel = index;
        RequestToParent(REQ_SELECTION_CHANGED, index);
    }
    UWidget* buddy = GetBuddyWidget();
    if (buddy == nullptr)
        return;
    // The buddy follows only when it is a select control itself; the mark
    // keeps two buddies of each other from following without end.
    auto* follower = dynamic_cast<USelectControlWidget*>(buddy);
    if (follower == nullptr)
    {
        UException::Assert("buddy is a select control", "", __FILE__, __LINE__);
        return;
    }
    SetNotified(true);
    if (!follower->IsNotified())
        follower->SetSelectButton(index);
    SetNotified(false);
}

long long USelectControlWidget::GetData(int index) const
{
    if (index >= 0 && index < static_cast<int>(mDataList.size()))
        return mDataList[static_cast<size_t>(index)];
    UException::Assert("0<=index && size>index", "", __FILE__, __LINE__);
    return 0;
}

bool USelectControlWidget::GetIsVisible(int index) const
{
    return CheckIndex(index) && mVisibleList[static_cast<size_t>(index)];
}

void USelectControlWidget::HideItem(int index)
{
    if (!CheckIndex(index))
        return;
    UButtonWithPtn* segment = mButtonList[static_cast<size_t>(index)];
    segment->Hide();
    segment->SetCanBeVisible(false);
    if (mVisibleList[static_cast<size_t>(index)])
    {
        mVisibleList[static_cast<size_t>(index)] = false;
        RelayoutRow();
    }
}

void USelectControlWidget::ShowItem(int index)
{
    if (!CheckIndex(index))
        return;
    UButtonWithPtn* segment = mButtonList[static_cast<size_t>(index)];
    segment->SetCanBeVisible(true);
    segment->Show();
    if (!mVisibleList[static_cast<size_t>(index)])
    {
        mVisibleList[static_cast<size_t>(index)] = true;
        RelayoutRow();
    }
}

void USelectControlWidget::SetEnable(bool enable, int index)
{
    if (!CheckIndex(index))
        return;
    mButtonList[static_cast<size_t>(index)]->SetEnable(enable);
    Repaint();
}

void USelectControlWidget::SetButtonItemSize(int width, int height)
{
    mFixedItemSize = true;
    mButtonWidth = width;
    mButtonHeight = height;
}

void USelectControlWidget::ClearAllItem()
{
    for (UButtonWithPtn* segment : mButtonList)
        delete segment;
    mButtonList.clear();
    DeleteSeparators();
    mVisibleList.clear();
    mDataList.clear();
}
