/*
 * Builds the touch panel's measurement page from a package spec and turns its button presses into
 * state changes and messages. OpenMeasPages makes the title and the page control, then a tab, page
 * and tool strip per view type, and ends with the soft-key row. Presses arrive as child messages
 * and are sorted by child id to small handlers, which write to the parameter manager, message the
 * measurement layer or manager, or open the setup page. Edit mode travels the other way, as a
 * subscribed message that enables or disables the tools and tabs.
 */
#include "UMeasTouchWidget.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCmdBottomButton.h"
#include "UCmdTouchPadButton.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULabel.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamMng.h"
#include "UMeasToolBtnWidget.h"
#include "UMeasTouchPadPageTab.h"
#include "UMeasTouchRstWinCustomPage.h"
#include "UMessage.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UPopingListBottomButton.h"
#include "UTouchDelMeasResultsButton.h"
#include "UTouchMeasEditRulerOnOffButton.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchMeasLayout.h"
#include "UTouchMeasResultWindowOnOffButton.h"
#include "UTouchMeasRstWinCustomButton.h"
#include "UTouchMeasShadowSyncButton.h"
#include "UTouchPadLayout.h"
#include "UTouchPadMeasAppPage.h"
#include "UTouchPadMeasCaliperPage.h"

#include <vector>

namespace
{
constexpr int kStateBackground = 18;
constexpr int kViewTypeTissueDoppler = 6;
constexpr int kChildMailQueue = 32;

// The cast only fits the constant key to the char* parameter of NLSTranslate.
const char* Tr(const char* key) { return NLSTranslate(const_cast<char*>(key)); }

UMeasImgInterface* ImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }
UMeasIdConvertAccessor* IdConvert() { return UMeasIdConvertAccessorMng::Instance()->GetAccessor(); }

bool IsIndicatorKey(int32_t n_func)
{
    // ShowSoftKeys tests these ids before looking at the formatter, so they get an indicator
    // button even when no formatter exists.
    for (int32_t n : {1000152, 1001277, 1001433, 1001848, 1001849, 1001850})
        if (n == n_func)
            return true;
    return false;
}

UGraphObject* SecondScreenRoot()
{
    UAbstractScreen* p_screen = RudevUrudev::GetSecondScreen();
    if (p_screen == nullptr)
        return nullptr;
    // The application layer from GetLayer is preferred and GetAppLayer is the fallback; callers
    // must still expect null.
    UGraphObject* p_root = p_screen->GetLayer(Layer_App);
    return p_root != nullptr ? p_root : p_screen->GetAppLayer();
}
} // namespace

UMeasTouchWidget::UMeasTouchWidget(int id) : UAbstractPage(id), m_pFactory(RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog))
{
    CreateChildMailQueue(kChildMailQueue);
    SetTransparent(true);
    // Both subscriptions are undone in the destructor; a message added here needs its counterpart
    // there.
    SubscribeMessage(MSG_EDIT_MODE);
    SubscribeMessage(MSG_EXIT_SETUP);
}

UMeasTouchWidget::~UMeasTouchWidget()
{
    // Unsubscribing comes first, so that neither message is still subscribed while the members it
    // would touch are being deleted.
    UnSubscribeMessage(MSG_EDIT_MODE);
    UnSubscribeMessage(MSG_EXIT_SETUP);
    delete m_pToolStrip;
    m_pToolStrip = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pSoftKeyRow;
    m_pSoftKeyRow = nullptr;
    // The setup page is parented to the second screen's root and not to this widget, so it needs
    // its own delete here.
    delete m_pSetupPage;
    m_pSetupPage = nullptr;
    // The tool buttons are children of a tool strip and the page control is a child of this
    // widget, so these pointers are only cleared, not deleted.
    m_pSyncButton = nullptr;
    m_pSetupButton = nullptr;
    m_pResultWindowButton = nullptr;
    m_pDeleteButton = nullptr;
    m_pEditButton = nullptr;
    m_pExportButton = nullptr;
    m_pPageCtrl = nullptr;
}

const char* UMeasTouchWidget::ViewTypeCaption(int32_t viewType)
{
    UMeasImgInterface* p_img = ImgInterface();
    switch (viewType)
    {
    // The image interface may be null; types 1 and 6 then fall back to "M" and "TDI".
    case 1:
        return p_img != nullptr && p_img->HasTEImg() ? "VTE" : "M";
    case 8:
        return "M";
    case 3:
        return "Zuvavir";
    case kViewTypeTissueDoppler:
        return p_img != nullptr && p_img->HasTCImg() ? "TTQA" : "TDI";
    case 0:
    case 2:
    case 4:
    case 5:
    case 7:
    case 9:
        return "2D";
    // An unknown type asserts but still returns a caption, so the tab constructor is given valid
    // text.
    default:
        ZUF_ASSERT_MSG(false, "false");
        return "2D";
    }
}

void UMeasTouchWidget::OpenMeasPages(UTouchMeasItemPackageSpec* spec)
{
    // Without a spec there is nothing to show: the widget stays as it was
    // rather than building a page around a missing package.
    if (spec == nullptr)
    {
        ZUF_ASSERT_MSG(false, "p_spec");
        return;
    }
    if (m_pFactory == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pFactory");
        return;
    }
    // This one flag picks both the title text and the page class, which keeps the two in step.
    const bool b_app = spec->IsApplicationPackage();
    m_pTitle = m_pFactory->CreateLabel(this, 0, kTitleX, kTitleY, kTitleW, kTitleH);
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetTextFont("TouchPadPageTab");
        m_pTitle->SetCaption(Tr(b_app ? "Measure" : "Caliper"));
        m_pTitle->Show();
    }
    m_pPageCtrl = m_pFactory->CreatePageCtrl(this, 0, 0, kPageCtrlY, UTouchMeasLayout::PAGE_WIDTH,
                                             UTouchMeasLayout::PAGE_HEIGHT);
    if (m_pPageCtrl == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pPageCtrl");
        return;
    }
    m_pPageCtrl->SetTabDistance(UTouchPadLayout::PAGE_CTRL_TAB_DISTANCE);
    m_pPageCtrl->SetVisible(true);
    m_pPageCtrl->Show();

    // A copy is taken so that a view can be appended without changing the spec's own list. With
    // views 0 and 1 and current type 6, the tabs become 0, 1 and 6, and the current view has a tab
    // to activate.
    std::vector<int32_t> vec_views(spec->GetViewTypes().begin(), spec->GetViewTypes().end());
    if (spec->GetCurrentViewType() == kViewTypeTissueDoppler)
        vec_views.push_back(kViewTypeTissueDoppler);
    if (vec_views.empty())
    {
        ZUF_ASSERT_MSG(false, "false");
        return;
    }
    UAbstractPage* p_active = nullptr;
    for (int32_t n_view : vec_views)
    {
        auto* p_tab = new UMeasTouchPadPageTab(ViewTypeCaption(n_view), UPageTab::kNoFuncId, n_view);
        p_tab->SetForcePaintBackGround(false);
        p_tab->Resize(100, 65);
        p_tab->SetTransparent(true);
        UTouchPadMeasPage* p_page = nullptr;
        if (b_app)
            p_page = new UTouchPadMeasAppPage();
        else
            p_page = new UTouchPadMeasCaliperPage();
        // The spec goes only to the page of the current view type, and that page is remembered for
        // activation. If no view matches, p_active stays null and the assertion below is reached.
        if (n_view == spec->GetCurrentViewType())
        {
            p_page->SetSpec(spec);
            p_active = p_page;
        }
        m_pPageCtrl->AddPage(p_page, p_tab, -1);
        CreateToolStrip(p_page, spec);
    }
    // Activation waits until the loop has added the pages, because the page control has to hold a
    // page before it can be made active.
    if (p_active != nullptr)
        m_pPageCtrl->SetActivePage(p_active);
    else
        ZUF_ASSERT_MSG(false, "false");

    // The conversion works on this local map in place. Without an accessor the keys are shown with
    // the ids the spec supplied.
    std::map<int32_t, int32_t> map_keys;
    spec->GetSoftKeyMap(map_keys);
    if (UMeasIdConvertAccessor* p_convert = IdConvert())
        p_convert->ConvertTouchPadSoftKey2External(map_keys);
    ShowSoftKeys(map_keys);
}

void UMeasTouchWidget::CreateToolStrip(UWidget* page, UTouchMeasItemPackageSpec* spec)
{
    m_pToolStrip = new UMeasToolBtnWidget(page, 0, kStripX, kStripY, kStripW, kStripH);
    m_pToolStrip->SetPasteImgName("Touchpanel_Toolsbox_Background", static_cast<UWidgetState>(kStateBackground));
    constexpr int n_h = kStripH;
    // Nine slots with gaps of 4 share the strip: (1445 - 24) / 9 gives 157, so slots start 161
    // apart. Slot 8 starts at 1288 and ends at 1445, exactly the strip's width.
    constexpr int n_w = (kStripW - 24) / 9;
    auto slot_x = [](int k) { return k * (n_w + 4); };

    m_pSyncButton = new UTouchMeasShadowSyncButton(m_pToolStrip, ID_SYNC, slot_x(4), 0, n_w, n_h);
    m_pSyncButton->SetCaption(Tr("Sync(Meas)"));
    // The button is made in either case and only its visibility depends on the spec, so the
    // pointer is set even for packages without strain.
    m_pSyncButton->SetVisible(spec->m_bStrain);

    m_pResultWindowButton = new UTouchMeasResultWindowOnOffButton(m_pToolStrip, ID_RESULT_WINDOW, slot_x(3), 0, n_w, n_h);
    m_pResultWindowButton->SetCaption(Tr("Hide"));
    m_pResultWindowButton->SetVisible(true);

    // The layer is asked as the strip is made; its answer is read again
    // whenever the edit button paints.
    SendSyncMessage(ID_MEAS_LAYER, MSG_GET_RULER_EDIT, 0, 0);
    m_pEditButton = new UTouchMeasEditRulerOnOffButton(m_pToolStrip, ID_EDIT, slot_x(2), 0, n_w, n_h);
    m_pEditButton->SetCaption(Tr("Edit"));
    m_pEditButton->SetVisible(true);

    m_pDeleteButton = new UTouchDelMeasResultsButton(m_pToolStrip, ID_DELETE, slot_x(6), 0, n_w, n_h);
    m_pDeleteButton->SetCaption(Tr("Del Meas"));

    // Reset first, so that a package without export leaves null here, which EnableTools skips.
    m_pExportButton = nullptr;
    if (spec->m_bCPPExport)
    {
        // This button is made from a function id instead of a child id, and its size is set
        // afterwards because the constructor takes only a position.
        m_pExportButton = new UCmdTouchPadButton(FUNC_EXPORT, m_pToolStrip, slot_x(8), 0);
        m_pExportButton->SetForcePaintBackGround(false);
        m_pExportButton->SetWidth(static_cast<short>(n_w));
        m_pExportButton->SetHeight(static_cast<short>(n_h));
        m_pExportButton->SetCaption(Tr("Export"));
        m_pExportButton->SetVisible(true);
    }

    m_pSetupButton = new UTouchMeasRstWinCustomButton(m_pToolStrip, ID_SETUP, slot_x(7), 0, n_w, n_h);
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString("Touchpanel_Icon_Setup"), true);
    // Centres the icon horizontally: an icon 57 wide in a button 157 wide starts at 50. A missing
    // icon counts as width 0, which avoids reading through null.
    const UPoint at(static_cast<int16_t>((n_w - (p_icon != nullptr ? p_icon->Width() : 0)) / 2), 0);
    // Four states share one picture; the disabled state gets its own below.
    for (int n_state : {0, 3, 2, 7})
        m_pSetupButton->AddTpBtnIcon("Touchpanel_Icon_Setup", at, 0, static_cast<UWidgetState>(n_state));
    m_pSetupButton->AddTpBtnIcon("Touchpanel_Icon_Setup_Invalid", at, 0, STATE_DISABLE);
}

void UMeasTouchWidget::ShowSoftKeys(const std::map<int32_t, int32_t>& keys)
{
    // The keys are children of the row, so a rebuild replaces the row as a whole. Deleting null on
    // the first call does nothing.
    delete m_pSoftKeyRow;
    m_pSoftKeyRow = new UWidget(this, 0, 0, static_cast<short>(GetHeight() - kSoftKeyRowH), GetWidth(),
                                static_cast<short>(kSoftKeyRowH));
    m_pSoftKeyRow->Show();
    // Six keys share the width. For a width of 1520 each is 250 wide and they start 254 apart,
    // from x = 20.
    m_nSoftKeyWidth = (GetWidth() - 20) / 6;
    const int n_w = m_nSoftKeyWidth;
    // Five lines fill the gaps between six keys. With keys 250 wide, key 0 covers 20 to 270, the
    // first line covers 270 to 274 and key 1 starts at 274. Changing the 4, 16 or 20 here means
    // changing the key position below as well.
    for (int i = 1; i <= 5; ++i)
    {
        auto* p_gap = new UWidget(m_pSoftKeyRow, 0, static_cast<short>(i * (n_w + 4) + 16), 0, 4,
                                  static_cast<short>(kSoftKeyRowH));
        p_gap->SetPasteImgName("TouchPanel_GapLine_Vertical", static_cast<UWidgetState>(kStateBackground));
        p_gap->SetForcePaintBackGround(true);
        p_gap->SetTransparent(true);
        p_gap->Show();
    }
    // The row and its lines stay visible without keys. Returning here also protects rbegin, which
    // must not be dereferenced on an empty map.
    if (keys.empty())
        return;
    UMeasIdConvertAccessor* p_convert = IdConvert();
    UMeasImgInterface* p_img = ImgInterface();
    // The map is sorted by position, so its last entry holds the highest one.
    const int32_t n_last = keys.rbegin()->first;
    for (int32_t n_pos = 0; n_pos <= n_last; ++n_pos)
    {
        // Positions may have holes. With keys at 0 and 2, position 1 is skipped and the second key
        // keeps its place at slot 2 instead of moving up.
        const auto it = keys.find(n_pos);
        if (it == keys.end() || it->second == FUNC_NO_SOFT_KEY)
            continue;
        const int32_t n_func = it->second;
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(n_func);
        // The buttons take a non-const formatter, hence the cast. Null is possible, and the last
        // branch tests for it.
        auto* p_formatter = const_cast<UParamToStr*>(UMeasMenuSpecFactory::GetParamToStr(n_func));
        const short n_x = static_cast<short>((n_w + 4) * n_pos + 20);
        if (IsIndicatorKey(n_func))
        {
            auto* p_key = new UGeneralImgIndicatorTouchPadBottomButton(m_pSoftKeyRow, 0, n_x, 0, n_w, kSoftKeyRowH);
            p_key->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
            p_key->SetParamToStr(p_formatter);
            p_key->SetFuncId(n_func);
            p_key->InitParam();
            if (n_func == 1001850)
                p_key->SetCanBeEncoder(false);
            p_key->SetCaption(item.GetName());
            p_key->SetVisible(true);
            p_key->SetForcePaintBackGround(false);
            p_key->Show();
        }
        else if (n_func == 1001862 || n_func == 1001863)
        {
            auto* p_key = new UCmdBottomButton(m_pSoftKeyRow, 0, n_x, 0, n_w, kSoftKeyRowH);
            p_key->SetForcePaintBackGround(false);
            p_key->Init(n_func);
            p_key->SetCaption(item.GetName());
            p_key->SetVisible(true);
            p_key->Show();
        }
        else if (p_formatter != nullptr)
        {
            // Functions outside the two id lists need a formatter for their list; without one no
            // button is made and the slot stays empty.
            auto* p_key = new UPopingListBottomButton(m_pSoftKeyRow, 0, n_x, 0, n_w, kSoftKeyRowH);
            p_key->Init(n_func, p_formatter);
            p_key->SetVisible(true);
            p_key->Show();
            // For these functions the list starts on the entry named by the image interface. This
            // has to follow Init, which gives the button its function and formatter.
            if (p_convert != nullptr && p_convert->IsSTEFuncId(n_func) && p_img != nullptr)
                if (const char* sz_name = p_img->GetSWElasTypeName())
                    p_key->UpdateCurIndexByItem(sz_name);
        }
    }
}

void UMeasTouchWidget::EnableTools(bool enable)
{
    // Null entries are expected: the export button is optional, and the message can arrive before
    // OpenMeasPages has run.
    for (UWidget* p_button : std::initializer_list<UWidget*>{m_pSyncButton, m_pResultWindowButton, m_pDeleteButton,
                                                             m_pEditButton, m_pSetupButton, m_pExportButton})
        if (p_button != nullptr)
            p_button->SetEnable(enable);
    if (m_pPageCtrl == nullptr)
        return;
    for (UPageAndTab* p_pair : *m_pPageCtrl->GetPageAndTabList())
        if (UPageTab* p_tab = p_pair != nullptr ? p_pair->GetTab() : nullptr)
            p_tab->SetEnable(enable);
}

void UMeasTouchWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_EDIT_MODE)
    {
        // A non-zero LParam enables the tools and zero disables them. The message ends here and is
        // not passed to the base class.
        EnableTools(msg->LParam != 0);
        return;
    }
    if (msg->Message == MSG_EXIT_SETUP)
    {
        // The page is only hidden; it stays allocated until the next setup press or the destructor
        // deletes it.
        if (m_pSetupPage != nullptr)
            m_pSetupPage->Hide();
        return;
    }
    UAbstractPage::HandleSyncMessage(msg);
}

void UMeasTouchWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_IGNORED)
        return;
    if (mail->Message == MAIL_BUTTON_CLICKED)
    {
        switch (mail->ChildId)
        {
        case ID_SYNC:
            OnSyncPressed();
            return;
        case ID_RESULT_WINDOW:
            OnResultWindowPressed();
            return;
        case ID_EDIT:
            OnEditPressed();
            return;
        case ID_SETUP:
            OnSetupPressed();
            return;
        // This press is swallowed on purpose of the case itself, while ids without a case, such as
        // ID_DELETE, go on to the base class.
        case ID_IGNORED_PRESS:
            return;
        default:
            break;
        }
    }
    UWidget::HandleChildMessage(mail);
}

void UMeasTouchWidget::HandleChildRequest(UChildMessage* request)
{
    // These two requests stop here, so the base class does not see them.
    if (request->Message == REQ_TAB_PRESSED || request->Message == REQ_IGNORED)
        return;
    UWidget::HandleChildRequest(request);
}

void UMeasTouchWidget::OnSyncPressed()
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // The new value comes from the strain state alone and is then written to both states. If
    // strain was on and ruler off, both end up off, so one press brings them together.
    const bool b_on = !p_params->GetStrainShadowState();
    p_params->SetStrainShadowState(b_on);
    SendSyncMessage(ID_MEAS_MANAGER, MSG_STRAIN_SHADOW, static_cast<short>(b_on ? 1 : 0), 0);
    p_params->SetRulerShadowState(b_on);
    SendSyncMessage(ID_MEAS_MANAGER, MSG_RULER_SHADOW, static_cast<short>(b_on ? 1 : 0), 0);
}

void UMeasTouchWidget::OnResultWindowPressed()
{
    // The parameter manager tells the measurement manager (5361, lParam the
    // new state) itself when the state changes; telling it here as well
    // would announce every toggle twice.
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    p_params->SetResultWinState(!p_params->GetResultWinState());
}

void UMeasTouchWidget::OnEditPressed()
{
    // The layer holds the edit state and is asked at each press, so no copy here can go stale. An
    // answer of 0 sends 1, and any other answer sends 0.
    const long long n_state = SendSyncMessage(ID_MEAS_LAYER, MSG_GET_RULER_EDIT, 0, 0);
    SendSyncMessage(ID_MEAS_LAYER, MSG_SET_RULER_EDIT, static_cast<short>(n_state == 0 ? 1 : 0), 0);
}

void UMeasTouchWidget::OnSetupPressed()
{
    // The previous page goes before the root is looked up, so a missing second screen leaves a
    // null pointer and no old page.
    delete m_pSetupPage;
    m_pSetupPage = nullptr;
    UGraphObject* p_root = SecondScreenRoot();
    if (p_root == nullptr)
    {
        ZUF_ASSERT_MSG(false, "s_pSecondScreen");
        return;
    }
    m_pSetupPage = new UMeasTouchRstWinCustomPage(p_root);
    m_pSetupPage->SubscribeMessage(MSG_SETUP_EDIT);
    m_pSetupPage->Show();
}
