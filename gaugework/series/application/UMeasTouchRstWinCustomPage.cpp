#include "UMeasTouchRstWinCustomPage.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UColorPaletteWidget.h"
#include "UDialogFirstLevelTitle.h"
#include "ULayoutInfoFile.h"
#include "UMeasCustomPageSavePresetTimer.h"
#include "UMeasPresetInfoAccessor.h"
#include "USelectControlWidget.h"
#include "UStringArray.h"
#include "UTouchCustomExitButton.h"
#include "UUIFontGroup.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgPaletteChosen = 0x10020C1;
constexpr int kChildMailQueue = 8;

const char* Tr(const char* sz_key)
{
    const char* sz_text = NLSTranslate(const_cast<char*>(sz_key));
    return sz_text != nullptr ? sz_text : "";
}

struct ConfigKeys
{
    const char* szText;
    const char* aszKey[4];
    int32_t aDefault[4];
};

constexpr ConfigKeys kConfigs[UMeasTouchRstWinCustomPage::s_nConfigNum] = {
    {"Extra_Small",
     {"ASC_EXTRASMALL_FONTSIZE", "EXT_EXTRASMALL_FONTSIZE", "ASC_EXTRASMALL_MARKSIZE", "ASC_EXTRASMALL_ROWHEIGHT"},
     {14, 12, 13, 24}},
    {"Small", {"ASC_SMALL_FONTSIZE", "EXT_SMALL_FONTSIZE", "ASC_SMALL_MARKSIZE", "ASC_SMALL_ROWHEIGHT"}, {16, 14, 14, 24}},
    {"Normal",
     {"ASC_NORMAL_FONTSIZE", "EXT_NORMAL_FONTSIZE", "ASC_NORMAL_MARKSIZE", "ASC_NORMAL_ROWHEIGHT"},
     {18, 16, 15, 24}},
    {"Large", {"ASC_LARGE_FONTSIZE", "EXT_LARGE_FONTSIZE", "ASC_LARGE_MARKSIZE", "ASC_LARGE_ROWHEIGHT"}, {20, 18, 16, 35}},
    {"Extra_Large",
     {"ASC_EXTRASLARGE_FONTSIZE", "EXT_EXTRASLARGE_FONTSIZE", "ASC_EXTRASLARGE_MARKSIZE", "ASC_EXTRASLARGE_ROWHEIGHT"},
     {22, 20, 17, 40}},
};

UMeasPresetInfoAccessor* Accessor() { return UMeasPresetInfoAccessorMng::Instance()->GetAccessor(); }
} // namespace

const uint32_t UMeasTouchRstWinCustomPage::s_aPaletteColor[5] = {0x00FFFF, 0xFEFFFF, 0x0000FF, 0xFF0000, 0xE00088};

UMeasTouchRstWinCustomPage::UMeasTouchRstWinCustomPage(UObject* p_parent) : UWidget(p_parent, 0, 0, 0, 1600, 1080)
{
    CreateChildMailQueue(kChildMailQueue);
    CreateControls();
    m_pSaveTimer = new UMeasCustomPageSavePresetTimer(this);
    Show();
}

UMeasTouchRstWinCustomPage::~UMeasTouchRstWinCustomPage()
{
    ApplyPendingChanges();
    if (m_pSaveTimer != nullptr)
        m_pSaveTimer->Unregister();
    SetProxy(false);
    SendSyncMessage(s_nResultViewId, s_nMsgPresetReread, static_cast<short>(m_bFontSizeChosen ? 1 : 0), 0);
    delete m_pSaveTimer;
    m_pSaveTimer = nullptr;
    delete m_pExitButton;
    m_pExitButton = nullptr;
    m_mapFontSize.clear();
}

void UMeasTouchRstWinCustomPage::SetProxy(bool b_page)
{
    if (UMeasPresetInfoAccessor* p_host = Accessor())
        p_host->SetSavePresetInfoProxy(b_page ? static_cast<UMeasPresetInfoProxy*>(this) : nullptr);
}

void UMeasTouchRstWinCustomPage::CreateControls()
{
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    for (int32_t n_config = 0; n_config < s_nConfigNum; ++n_config)
    {
        std::vector<int32_t> vec_sizes;
        for (int i = 0; i < 4; ++i)
        {
            // A missing key (or no layout file at all) gives the built-in
            // size, never 0: a row of height 0 would hide the results.
            int n_value = kConfigs[n_config].aDefault[i];
            if (p_layout == nullptr || !p_layout->InquiryKeyValueIsExist(kConfigs[n_config].aszKey[i], n_value))
                n_value = kConfigs[n_config].aDefault[i];
            vec_sizes.push_back(n_value);
        }
        m_mapFontSize[n_config] = vec_sizes;
    }
    m_pExitButton = new UTouchCustomExitButton(this, s_nExitButtonId, 1400, 10, 130, 80);
    m_pExitButton->SetCaption(Tr("Return"));
    CreateActiveColorControls();
    CreateInactiveColorControls();
    CreateFontSizeControls();
    SetProxy(true);
}

UDialogFirstLevelTitle* UMeasTouchRstWinCustomPage::CreateTitle(const char* sz_text, short n_x, short n_y,
                                                                short n_width, short n_height)
{
    auto* p_title = new UDialogFirstLevelTitle(this, 0, n_x, n_y, n_width, n_height);
    UUIFontGroup* p_fonts = UUIFontGroup::Instance();
    p_title->SetTextFont(p_fonts->GetGroupAscFont("TouchPadPageLable"), p_fonts->GetGroupExtFont("TouchPadPageLable"));
    p_title->SetCaption(Tr(sz_text));
    p_title->SetTransparent(true);
    return p_title;
}

UColorPaletteWidget* UMeasTouchRstWinCustomPage::CreatePalette(int n_id, short n_x, short n_y, uint32_t n_color)
{
    auto* p_palette = new UColorPaletteWidget(this, n_id, n_x, n_y, 1200, 100);
    std::vector<unsigned> vec_colors(std::begin(s_aPaletteColor), std::end(s_aPaletteColor));
    p_palette->Init(vec_colors);
    for (int i = 0; i < static_cast<int>(vec_colors.size()); ++i)
        if (vec_colors[i] == n_color)
        {
            p_palette->SetCurrentColorBlock(i);
            break;
        }
    p_palette->Show();
    return p_palette;
}

void UMeasTouchRstWinCustomPage::CreateActiveColorControls()
{
    m_pActiveTitle = CreateTitle("Active Color:", 180, 120, 260, 50);
    UMeasPresetInfoAccessor* p_host = Accessor();
    m_nActiveColor = p_host != nullptr ? p_host->GetRstWinActiveColor() : s_aPaletteColor[0];
    m_pActivePalette = CreatePalette(s_nActivePaletteId, 230, 170, m_nActiveColor);
}

void UMeasTouchRstWinCustomPage::CreateInactiveColorControls()
{
    m_pInactiveTitle = CreateTitle("Inactive Color:", 180, 450, 260, 50);
    UMeasPresetInfoAccessor* p_host = Accessor();
    m_nInactiveColor = p_host != nullptr ? p_host->GetRstWinInactiveColor() : s_aPaletteColor[0];
    m_pInactivePalette = CreatePalette(s_nInactivePaletteId, 230, 520, m_nInactiveColor);
}

void UMeasTouchRstWinCustomPage::CreateFontSizeControls()
{
    m_pFontSizeTitle = CreateTitle("Font Size:", 180, 830, 201, 51);
    m_pFontSizeSelector = new USelectControlWidget(this, s_nFontSizeSelectorId, 230, 890, 1200, 100);
    m_pFontSizeSelector->ClearAllItem();
    UStringArray texts;
    for (const ConfigKeys& config : kConfigs)
        texts.insert(UString(Tr(config.szText)));
    m_pFontSizeSelector->SetButtonNumber(s_nConfigNum, texts);
    UMeasPresetInfoAccessor* p_host = Accessor();
    m_nFontSizeConfig = p_host != nullptr ? p_host->GetRstWinFontSizeConfig() : 0;
    m_pFontSizeSelector->SetCurSel(m_nFontSizeConfig);
    m_pFontSizeSelector->Show();
}

void UMeasTouchRstWinCustomPage::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr)
        return;
    if (p_mail->Message == kMsgButtonPressed)
    {
        if (p_mail->ChildId == s_nFontSizeSelectorId && m_pFontSizeSelector != nullptr)
        {
            m_nFontSizeConfig = m_pFontSizeSelector->GetCurSel();
            m_bFontSizeChosen = true;
            Changed(s_nFontSizeChanged);
        }
        return;
    }
    if (p_mail->Message == kMsgPaletteChosen)
    {
        const auto n_color = static_cast<uint32_t>(p_mail->LParam);
        if (p_mail->ChildId == s_nInactivePaletteId)
        {
            m_nInactiveColor = n_color;
            Changed(s_nInactiveColorChanged);
        }
        else if (p_mail->ChildId == s_nActivePaletteId)
        {
            m_nActiveColor = n_color;
            Changed(s_nActiveColorChanged);
        }
        return;
    }
    UWidget::HandleChildMessage(p_mail);
}

void UMeasTouchRstWinCustomPage::Changed(uint32_t n_bit)
{
    // The result windows take the new look at once; the preset later.
    PublishMessage(s_nMsgResultWindowUpdate, 1, 1);
    m_nPendingChanges |= n_bit;
    if (m_pSaveTimer != nullptr)
        m_pSaveTimer->Register(s_nSaveDelayUs, true);
}

void UMeasTouchRstWinCustomPage::ApplyPendingChanges()
{
    UMeasPresetInfoAccessor* p_host = Accessor();
    if (p_host != nullptr)
    {
        if ((m_nPendingChanges & s_nActiveColorChanged) != 0)
            p_host->SetRstWinActiveColor(m_nActiveColor);
        if ((m_nPendingChanges & s_nInactiveColorChanged) != 0)
            p_host->SetRstWinInactiveColor(m_nInactiveColor);
        if ((m_nPendingChanges & s_nFontSizeChanged) != 0)
        {
            p_host->SetRstWinFontSizeConfig(m_nFontSizeConfig);
            auto it = m_mapFontSize.find(m_nFontSizeConfig);
            if (it != m_mapFontSize.end() && it->second.size() == 4)
            {
                p_host->SetRstWinAscFontSize(it->second[0]);
                p_host->SetRstWinExtFontSize(it->second[1]);
                p_host->SetRstWinRulerMarkerSize(it->second[2]);
                p_host->SetRstWinRowHeight(it->second[3]);
            }
        }
    }
    m_nPendingChanges = 0;
}

void UMeasTouchRstWinCustomPage::Show()
{
    UGraphObject::Show();
    SetProxy(true);
}

void UMeasTouchRstWinCustomPage::Hide()
{
    UWidget::Hide();
    ApplyPendingChanges();
    if (m_pSaveTimer != nullptr)
        m_pSaveTimer->Unregister();
    SetProxy(false);
    SendSyncMessage(s_nResultViewId, s_nMsgPresetReread, static_cast<short>(m_bFontSizeChosen ? 1 : 0), 0);
}

bool UMeasTouchRstWinCustomPage::SizeOf(int n_index, int32_t& n_out) const
{
    auto it = m_mapFontSize.find(m_nFontSizeConfig);
    if (it == m_mapFontSize.end() || n_index >= static_cast<int>(it->second.size()))
        return false;
    n_out = it->second[n_index];
    return true;
}
