/*
 * Builds a paged grid of buttons for addable widgets and reports the user's choice by mail. The
 * description list, the assistant and the logical parent are set first; OpenPanel then makes the
 * toolbar if there is none, replaces the container and fills it through the assistant. Clicks
 * return to HandleChildMessage, which compares the child id with the cancel button and then the
 * listed widgets. The chosen description is stored before the mail goes out, so the receiver can
 * fetch it at once.
 */
#include "UCommonAddPanel.h"

#include "HaldenLayoutKey.h"
#include "NLSTranslate.h"
#include "UAbstractAddPanelGeneralWidgetAssistant.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UID.h"
#include "UTouchPadButton.h"
#include "UTouchPadPagesPanel.h"

#include <string>
#include <vector>

namespace
{
std::string AddPanelText(const char* text)
{
    // The translation table is searched with a writable copy.
    std::vector<char> copy(text, text + std::char_traits<char>::length(text) + 1);
    const char* translated = NLSTranslate(copy.data());
    // The string is built before the local buffer is destroyed, so it stays valid even if the
    // translation points into that buffer. A null translation falls back to the original text.
    return translated != nullptr ? translated : text;
}
} // namespace

UCommonAddPanel::UCommonAddPanel(UObject* parent, int id, int x, int y, int width, int height)
    : UPanelCtrl(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                 static_cast<short>(height))
{
    SetTransparentToParent(false);
    CreateChildMailQueue(32);
    // The grid is read from the layout keys only here; SetLayoutInfo can replace it, which takes
    // effect at the next layout.
    m_Layout.rows = haldenlayout::KeyValue("UCommonAddPanel_Row_Num");
    m_Layout.columns = haldenlayout::KeyValue("UCommonAddPanel_Col_Num");
    m_Layout.buttonWidth = haldenlayout::KeyValue("UCommonAddPanel_Button_Width");
    m_Layout.buttonHeight = haldenlayout::KeyValue("UCommonAddPanel_Button_Height");
    m_Layout.hInterval = haldenlayout::KeyValue("UCommonAddPanel_H_Interval");
    m_Layout.vInterval = haldenlayout::KeyValue("UCommonAddPanel_V_Interval");
}

UCommonAddPanel::~UCommonAddPanel()
{
    // The list holds plain pointers to buttons on the container's pages and deletes none of them,
    // so it is emptied before the container goes.
    m_vPanelWidgets.clear();
    delete m_pContainer;
    m_pContainer = nullptr;
    delete m_pToolBar;
    m_pToolBar = nullptr;
    m_pCancelButton = nullptr;
}

void UCommonAddPanel::CreateToolBar()
{
    delete m_pToolBar;
    m_pCancelButton = nullptr;
    m_pToolBar = new UWidget(this, 0, 0, 0, GetWidth(), kToolBarHeight);
    const int id = UID::GetInstance()->GetNewLocalID();
    // The button keeps a 50 pixel gap on the right: in a 1280 wide strip it runs from 1030 to
    // 1230.
    m_pCancelButton = new UTouchPadButton(m_pToolBar, id, m_pToolBar->GetWidth() - 250, 20, 200, 60);
    UID::GetInstance()->RegisterID(id, m_pCancelButton);
    m_pCancelButton->SetPasteImgName("TouchPanel_Button2_Normal", STATE_MAX);
    m_pCancelButton->SetCaption(AddPanelText("Cancel").c_str());
    m_pCancelButton->Show();
    m_pToolBar->Show();
}

UTouchPadPagesPanel* UCommonAddPanel::CreateContainer(UGraphObject* parent)
{
    // With a strip 100 high in a panel 800 high, the pages start at 200 and are 590 high, ending
    // 10 above the bottom edge.
    const int bar = m_pToolBar != nullptr ? m_pToolBar->GetHeight() : 0;
    return new UTouchPadPagesPanel(parent, 0, 10, static_cast<short>(bar + 100), static_cast<short>(GetWidth() - 20),
                                   static_cast<short>(GetHeight() - bar - 110));
}

UGraphObject* UCommonAddPanel::CreatePanelWidget(UGraphObject* parent, UNewWidgetInfo& description)
{
    if (m_pAddPanelGeneralWidgetAssistant == nullptr)
    {
        UException::Assert("m_pAddPanelGeneralWidgetAssistant != NULL", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_pAddPanelGeneralWidgetAssistant->CreateAssistantWidget(parent, description, this);
}

void UCommonAddPanel::LayoutPanelWidgets(UTouchPadPagesPanel* container)
{
    m_vPanelWidgets.clear();
    if (container == nullptr)
        return;
    const int perPage = m_Layout.rows * m_Layout.columns;
    // This keeps the divisions below from dividing by zero. The columns are tested separately
    // because two negative keys would give a positive product.
    if (perPage <= 0 || m_Layout.columns <= 0)
        return;
    UWidget* page = nullptr;
    int pageIndex = -1;
    for (size_t i = 0; i < m_vWidgetInfoList.size(); ++i)
    {
        const int n = static_cast<int>(i);
        if (n / perPage != pageIndex)
        {
            // pageIndex starts at -1, so entry 0 opens the first page, and an empty list creates
            // none.
            pageIndex = n / perPage;
            page = new UWidget(nullptr, 0, 0, 0, container->GetWidth(), static_cast<short>(container->GetHeight() - 20));
            container->AddPage(page);
        }
        // With 2 rows and 4 columns, entry 13 falls on page 1 with j = 5, which is column 1 of row
        // 1, both counted from zero.
        const int j = n % perPage;
        // Only the copy is repositioned, so the stored list keeps its own positions for the next
        // opening.
        UNewWidgetInfo copy = m_vWidgetInfoList[i];
        copy.ReSetPosition((j % m_Layout.columns) * (m_Layout.buttonWidth + m_Layout.hInterval),
                           (j / m_Layout.columns) * (m_Layout.buttonHeight + m_Layout.vInterval), m_Layout.buttonWidth,
                           m_Layout.buttonHeight);
        // An entry without a button leaves its cell empty, because positions follow the index and
        // not the number of buttons made.
        if (UGraphObject* button = CreatePanelWidget(page, copy))
            m_vPanelWidgets.push_back(button);
    }
}

void UCommonAddPanel::OpenPanel()
{
    // The toolbar has to exist before the container, since CreateContainer reads its height to
    // place the pages.
    if (m_pToolBar == nullptr)
        CreateToolBar();
    delete m_pContainer;
    m_vPanelWidgets.clear();
    m_pContainer = CreateContainer(this);
    LayoutPanelWidgets(m_pContainer);
    if (m_pContainer != nullptr)
        m_pContainer->Show();
    Show();
}

void UCommonAddPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_BUTTON_CLICKED)
    {
        UPanelCtrl::HandleChildMessage(mail);
        return;
    }
    if (m_pCancelButton != nullptr && mail->ChildId == m_pCancelButton->GetId())
    {
        MailToLogicalPrent(MAIL_CANCEL, 0);
        return;
    }
    // A click from a child that is not listed here ends without any mail and is not passed to the
    // base class.
    for (UGraphObject* item : m_vPanelWidgets)
    {
        auto* widget = dynamic_cast<UWidget*>(item);
        if (widget == nullptr || widget->GetId() != mail->ChildId)
            continue;
        m_CurrentWidgetInfo.Init();
        widget->GenerateWidgetInfo(m_CurrentWidgetInfo);
        MailToLogicalPrent(MAIL_ITEM_CHOSEN, 0);
        return;
    }
}
