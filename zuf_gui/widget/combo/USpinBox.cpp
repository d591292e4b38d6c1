/*
 * Turns an edit field into a number field with two step buttons. Pressing a button only starts the
 * repeat timer, whose responses step through OnPressing; the click on release stops the timer and
 * makes a step of its own. Each step goes through ModifyCurValue, which reads the text, adds the
 * step, lets SetValue apply the bounds and mails the parent. The number is not kept in a field
 * here but is read from the widget each time.
 */
#include "USpinBox.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UPressingAlarmee.h"
#include "UZufGuiConfigManager.h"

#include <cmath>
#include <string>

namespace
{
constexpr int kSpinMailQueue = 4;
constexpr unsigned kRepeatMicroseconds = 500000;
constexpr short kButtonWidth = 38;

int SpinLayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}

// The image of an image-information key; empty when the key names none.
UString SpinImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

USpinBox::USpinBox(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory)
    : UEditText(parent, id, x, y, width, height), mFactory(factory), mUpButton(nullptr), mDownButton(nullptr),
      mMinValue(0.0f), mMaxValue(100.0f), mCanBeCirculate(false), mRadixPointNumber(0), mStep(1.0f),
      mUpPressing(false), mDownPressing(false), mRepeating(false), mAlarmee(nullptr)
{
    ZUF_ASSERT(factory);
    SetTextHMargin(static_cast<short>(SpinLayoutKey("EditorTextHmargin")), -1);
    CreateChildMailQueue(kSpinMailQueue);
    // Each button is half the height less 2: at height 40 both are 18 high, the upper from 2 to 20
    // and the lower from 20 to 38.
    const auto g = static_cast<short>(height / 2 - 2);
    // The buttons are 38 wide, so 2 columns stay free at the right edge.
    const auto bx = static_cast<short>(width - 40);
    mUpButton = CreateStepButton(ID_UP_BUTTON, bx, 2, kButtonWidth, g, "Previous");
    mDownButton = CreateStepButton(ID_DOWN_BUTTON, bx, static_cast<short>(height / 2), kButtonWidth, g, "Next");
    mAlarmee = new UPressingAlarmee(this);
}

USpinBox::~USpinBox()
{
    // The timer holds a pointer to this box, so it must not outlive it.
    delete mAlarmee;
    mAlarmee = nullptr;
}

UButton* USpinBox::CreateStepButton(int id, short x, short y, short width, short height, const char* direction)
{
    // Without a factory there are no buttons and the box is a plain edit field; other methods
    // therefore check the button pointers.
    if (mFactory == nullptr)
        return nullptr;
    UClickNodeT* button = mFactory->CreateClickNodeT(this, id, x, y, width, height);
    if (button == nullptr)
        return nullptr;
    struct StateKey
    {
        const char* key;
        UWidgetState state;
    };
    static const StateKey kPaste[] = {
        {"Dialog_Button_Normal_Key", STATE_MAX},       {"Dialog_Button_Normal_Press_Key", STATE_SINK},
        {"Dialog_Button_Float_Key", STATE_FLOAT},      {"Dialog_Button_Active_Key", STATE_ACTIVE},
        {"Dialog_Button_Invalid_Key", STATE_DISABLE},
    };
    for (const StateKey& k : kPaste)
    {
        const UString name = SpinImageName(k.key);
        // A key without an image is passed on as null, not as an empty name.
        button->SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), k.state);
    }
    const std::string prefix = std::string("Dialog_Icon_") + direction;
    // Centres the icon: 20 wide on a button of 38 it starts at 9. A missing layout key counts as
    // width 0 and puts the icon's left edge in the middle.
    const auto left = static_cast<short>((width - SpinLayoutKey((prefix + "_Width").c_str())) / 2);
    const auto top = static_cast<short>((height - SpinLayoutKey((prefix + "_Height").c_str())) / 2);
    static const StateKey kIcons[] = {
        {"_Normal_Key", STATE_NORMAL},
        {"_Normal_Press_Key", STATE_SINK},
        {"_Invalid_Key", STATE_DISABLE},
        {"_Float_Key", STATE_FLOAT},
    };
    for (const StateKey& k : kIcons)
    {
        const UString name = SpinImageName((prefix + k.key).c_str());
        button->AddIconByPos(name.CStr(), left, top, 0, k.state);
    }
    button->SetBorderStyle(static_cast<UBorderStyle>(0), 1);
    return button;
}

void USpinBox::SetEnable(bool enable)
{
    UEditText::SetEnable(enable);
    if (mUpButton != nullptr)
        mUpButton->SetEnable(enable);
    if (mDownButton != nullptr)
        mDownButton->SetEnable(enable);
}

void USpinBox::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr || request->Message != REQ_LB_DOWN)
    {
        UEditText::HandleChildRequest(request);
        return;
    }
    if (request->ChildId == ID_UP_BUTTON)
    {
        // One flag is set and the other cleared, so OnPressing finds a single direction.
        mUpPressing = true;
        mDownPressing = false;
    }
    else if (request->ChildId == ID_DOWN_BUTTON)
    {
        mDownPressing = true;
        mUpPressing = false;
    }
    else
    {
        return;
    }
    ZUF_ASSERT(mAlarmee);
    if (mAlarmee == nullptr)
        return;
    mRepeating = false;
    // The value is not changed here. A press released before the half second is over is stepped by
    // its click alone.
    mAlarmee->Register(kRepeatMicroseconds, false);
}

void USpinBox::StopRepeating()
{
    if (mAlarmee != nullptr)
        mAlarmee->Unregister();
    mRepeating = false;
}

void USpinBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && (mail->Message == MAIL_BUTTON_CLICKED || mail->Message == MAIL_MOUSE_LEFT))
    {
        const bool up = mail->ChildId == ID_UP_BUTTON;
        if (!up && mail->ChildId != ID_DOWN_BUTTON)
            return;
        // Stopped for a click as well as for a mouse that leaves the button, so no repeat goes on
        // after either. Only the click steps.
        StopRepeating();
        if (mail->Message == MAIL_BUTTON_CLICKED)
            ModifyCurValue(up ? 1 : -1);
        return;
    }
    UEditText::HandleChildMessage(mail);
}

void USpinBox::OnPressing()
{
    mRepeating = true;
    if (mDownPressing)
        ModifyCurValue(-1);
    else if (mUpPressing)
        ModifyCurValue(1);
}

void USpinBox::ModifyCurValue(int direction)
{
    float value = 0.0f;
    GetValue(&value);
    // A result past the bounds is left to SetValue: with bounds 0 to 100, 100 plus 1 stays at 100,
    // or becomes 0 when the box circulates.
    SetValue(static_cast<float>(direction) * mStep + value);
    DoMoveEnd();
    // Mailed last, so that the new value is already set when the parent is told.
    MailToParent(MAIL_VALUE_CHANGED, 0, 0);
}

// Circulating jumps to the opposite bound and does not carry the excess over: with bounds 0 to
// 100, 103 becomes 0, not 2 or 3.
void USpinBox::SetValue(float value)
{
    // Not a number (a text "nan" reads as one) lies within no bounds: it
    // would be shown as it is.
    if (std::isnan(value))
        value = mMinValue;
    else if (value > mMaxValue)
        value = mCanBeCirculate ? mMinValue : mMaxValue;
    else if (value < mMinValue)
        value = mCanBeCirculate ? mMaxValue : mMinValue;
    UWidget::SetValue(value, static_cast<unsigned>(mRadixPointNumber));
}

void USpinBox::SetValueBound(float min_value, float max_value)
{
    // The report names the bounds as callers' logs have always shown them.
    ZUF_ASSERT(min_value<=max_value);
    // The value shown is not touched; the new bounds apply from the next SetValue on.
    mMinValue = min_value;
    mMaxValue = max_value;
}

bool USpinBox::GetValue(int* value)
{
    return UWidget::GetValue(value);
}

// Digits beyond the shown decimals are cut, not rounded: with one decimal 2.57 becomes 25.7, then
// 25, then 2.5, and -2.57 becomes -2.5.
bool USpinBox::GetValue(float* value)
{
    // Stays 0 if the base class stores nothing, and the method still returns true.
    float read = 0.0f;
    UWidget::GetValue(&read);
    // Cut toward zero in floating point: a typed value beyond the integer
    // range keeps its size instead of overflowing a conversion.
    for (int i = 0; i < mRadixPointNumber; ++i)
        read *= 10.0f;
    read = std::trunc(read);
    for (int i = 0; i < mRadixPointNumber; ++i)
        read /= 10.0f;
    if (value != nullptr)
        *value = read;
    return true;
}
