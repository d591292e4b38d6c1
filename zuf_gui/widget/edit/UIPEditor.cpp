#include "UIPEditor.h"

#include "UEditTextField.h"
#include "UException.h"
#include "UIPEditTextField.h"
#include "UIntValidator.h"

#include <cstdlib>

const int32_t UIPEditor::mMinValue[3][4] = {{1, 0, 0, 1}, {128, 0, 0, 1}, {192, 0, 0, 1}};
const int32_t UIPEditor::mMaxValue[3][4] = {{126, 255, 255, 254}, {191, 255, 255, 254}, {222, 255, 255, 254}};

namespace
{
// The first octet's range while typing, by type.
constexpr int kTypingMin[3] = {1, 128, 192};
constexpr int kTypingMax[3] = {126, 191, 255};
} // namespace

UIPEditor::UIPEditor(UObject* parent, int id, short x, short y, short width, short height)
    : UFormatEditText(parent, id, x, y, width, height), mType(static_cast<UIPType>(3)), mOctets{}
{
    for (int i = 0; i < mKeyFieldCount; ++i)
    {
        if (i > 0)
        {
            auto* separator = new UEditTextField(1, ".", true);
            separator->SetSelectable(false);
            PushEditTextField(separator);
        }
        auto* octet = new UIPEditTextField;
        octet->SetValidator(i == 0 ? new UIntValidator(1, 255) : new UIntValidator(0, 255));
        octet->SetValidateOnInput(true);
        mOctets[i] = octet;
        PushEditTextField(octet);
    }
    SetType(IP_TYPE_C);
}

void UIPEditor::SetType(UIPType type)
{
    if (type == mType)
        return;
    mType = type;
    UEditTextField* field = mOctets[0];
    ZUF_ASSERT(field);
    if (field == nullptr)
        return;
    const bool known = type >= IP_TYPE_A && type <= IP_TYPE_C;
    if (!known)
        UException::Assert("false", "", __FILE__, __LINE__);
    field->SetValidator(known ? new UIntValidator(kTypingMin[type], kTypingMax[type]) : new UIntValidator(0, 0));
}

bool UIPEditor::IsValid() const
{
    for (const UIPEditTextField* octet : mOctets)
    {
        if (octet == nullptr || octet->Validate() != ValidState_Acceptable)
            return false;
    }
    if (mType < IP_TYPE_A || mType > IP_TYPE_C)
        return false;
    for (int i = mKeyFieldCount - 1; i >= 0; --i)
    {
        const std::string text = mOctets[i]->GetVisibleText();
        if (text.empty())
            return false;
        const int value = std::atoi(text.c_str());
        if (value < mMinValue[mType][i] || value > mMaxValue[mType][i])
            return false;
    }
    return true;
}

const char* UIPEditor::GetIp()
{
    mAddress.clear();
    std::string octet;
    for (int i = 0; i < GetFieldSize(); ++i)
    {
        const UEditTextField* field = GetField(static_cast<short>(i));
        ZUF_ASSERT(field);
        if (field == nullptr)
            continue;
        const std::string text = field->GetVisibleText();
        if (field->IsReadOnly())
        {
            mAddress += octet.empty() ? octet : std::to_string(std::atoi(octet.c_str()));
            mAddress += text;
            octet.clear();
            continue;
        }
        for (char c : text)
        {
            if (c != ' ')
                octet += c;
        }
    }
    mAddress += octet.empty() ? octet : std::to_string(std::atoi(octet.c_str()));
    return mAddress.c_str();
}

void UIPEditor::DoMoveLeft(bool extend)
{
    UFormatEditText::DoMoveLeft(extend);
}

void UIPEditor::DoMoveRight(bool extend)
{
    UFormatEditText::DoMoveRight(extend);
}
