#include "UInputDlg.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UMessageBoxLayout.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr short kStartWidth = 300;
constexpr short kStartHeight = 150;
constexpr int kMailTextChanged = 0x1002012;
constexpr char kPasswordFill = '*';

int MaxGlyphHeight(UFontDescriptor* font)
{
    return font != nullptr ? font->MaxGlyphHeight() : 0;
}
} // namespace

UInputDlg::UInputDlg(UObject* parent, int id, short x, short y, bool password, UEditCtrlVerifier* verifier)
    : UBaseDialog(parent, id, x, y, kStartWidth, kStartHeight, nullptr, true)
{
    SetTitle(UMessageBoxLayout::Text("Input"));
    const UMessageBoxLayout l = UMessageBoxLayout::Read();
    const int f = MaxGlyphHeight(GetTextFont());
    const int width = 5 * l.xMargin + 2 * l.buttonWidth;
    const int height = 4 * l.yMargin + l.editHeight + l.buttonHeight + l.titleHeight + f;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(height));
    const auto innerWidth = static_cast<short>(width - 2 * l.xMargin);
    m_pLabel = new ULabel(this, -2, static_cast<short>(l.xMargin), static_cast<short>(l.yMargin + l.titleHeight),
                          innerWidth, static_cast<short>(f));
    m_pLabel->SetCaption(UMessageBoxLayout::Text("Input"));
    const int editY = l.yMargin + l.titleHeight + f + l.yMargin;
    m_pEdit = new UEditText(this, -2, static_cast<short>(l.xMargin), static_cast<short>(editY), innerWidth,
                            static_cast<short>(l.editHeight));
    m_pEdit->SetVerifier(verifier);
    m_pEdit->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    if (password)
    {
        m_pEdit->SetFillChar(kPasswordFill);
    }
    const auto buttonY = static_cast<short>(editY + l.editHeight + l.yMargin);
    m_pOk = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_OK), static_cast<short>(2 * l.xMargin),
                                            buttonY, static_cast<short>(l.buttonWidth),
                                            static_cast<short>(l.buttonHeight), "OK");
    m_pCancel = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_CANCEL),
                                                static_cast<short>(3 * l.xMargin + l.buttonWidth), buttonY,
                                                static_cast<short>(l.buttonWidth),
                                                static_cast<short>(l.buttonHeight), "Cancel");
    if (m_pOk != nullptr)
    {
        MoveCursorToItemCenter(m_pOk);
    }
    CheckValid();
    AutoReposi(2, true);
}

UInputDlg::~UInputDlg() = default;

void UInputDlg::CheckValid()
{
    if (m_pOk != nullptr)
    {
        m_pOk->SetEnable(m_pEdit->IsDataValid());
    }
}

void UInputDlg::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == kMailTextChanged)
    {
        CheckValid();
        return;
    }
    UBaseDialog::HandleChildMessage(mail);
}

void UInputDlg::SetLabel(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    m_pLabel->SetCaption(UMessageBoxLayout::Text(text));
    const int captionWidth = m_pLabel->CaptionWidth();
    const int inset = m_pLabel->GetPosi()->GetX() - GetPosi()->GetX();
    const int needed = captionWidth + 2 * inset;
    const int screenWidth = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
    if (needed > screenWidth || GetWidth() >= needed)
    {
        return;
    }
    SetWidth(static_cast<short>(needed));
    if (captionWidth >= m_pLabel->GetWidth())
    {
        m_pLabel->SetWidth(static_cast<short>(captionWidth + inset));
    }
    m_pEdit->SetWidth(static_cast<short>(needed - 80));
    // Both buttons keep their distance; OK goes where the pair is centred.
    if (m_pOk != nullptr && m_pCancel != nullptr)
    {
        const int okX = GetPosi()->GetX() + (needed - 2 * m_pOk->GetWidth() - 40) / 2;
        const auto shift = static_cast<short>(okX - m_pOk->GetPosi()->GetX());
        m_pOk->MoveX(shift);
        m_pCancel->MoveX(shift);
    }
}

void UInputDlg::SetTextWidth(int characters)
{
    UFontDescriptor* font = RudevUrudev::GetSystemFont();
    const int w = (font != nullptr ? font->MaxGlyphWidth() : 0) * (characters + 1);
    if (w < GetWidth())
    {
        m_pEdit->SetWidth(static_cast<short>(w));
    }
    else if (w + m_pEdit->GetPosi()->GetX() - GetPosi()->GetX() < 630)
    {
        URect bounds = GetBoundRect();
        bounds.SetRect(bounds.Left(), bounds.Top(), 640, bounds.Bottom());
        SetBoundRect(bounds);
    }
}

void UInputDlg::SetString(const char* text)
{
    m_pEdit->SetCaption(text != nullptr ? text : "");
    CheckValid();
}

void UInputDlg::SetValue(int value)
{
    SetString(std::to_string(value).c_str());
}

void UInputDlg::SetValue(float value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, static_cast<double>(value));
    SetString(text);
}

const char* UInputDlg::GetString()
{
    return m_pEdit->GetCaption();
}

bool UInputDlg::GetValue(int* value)
{
    const char* text = m_pEdit->GetCaption();
    if (value == nullptr || text == nullptr || *text == '\0')
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
    {
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

bool UInputDlg::GetValue(float* value)
{
    const char* text = m_pEdit->GetCaption();
    if (value == nullptr || text == nullptr || *text == '\0')
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
    {
        return false;
    }
    *value = parsed;
    return true;
}

void UInputDlg::SetTextLimit(short bytes)
{
    m_pEdit->LimitBytes(bytes);
}
