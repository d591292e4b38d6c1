#include "UStartWindow.h"

#include "UAnalyzeTabView.h"
#include "ULocalServer.h"
#include "UProcessManager.h"
#include "USysLog.h"
#include "UViewConfirmDlg.h"

#include <QCloseEvent>

UStartWindow::UStartWindow(QWidget* parent) : UMainFrame(parent)
{
    showNormal();
    m_pTabView = new UAnalyzeTabView(this);
    connect(this, SIGNAL(signalTitle()), m_pTabView, SLOT(slotVelmora()));
    connect(this, SIGNAL(signalSetting()), m_pTabView, SLOT(slotSetting()));
    connect(this, SIGNAL(signalHelp()), m_pTabView, SLOT(slotHelp()));
    m_pTabView->show();
    SetCentralWidget(m_pTabView);
    ULocalServer* server = ULocalServer::GetInstance();
    connect(server, SIGNAL(sigDestroyPage(QString)), m_pTabView, SLOT(slotDestroyPage(QString)));
    connect(server, SIGNAL(sigCancelDestroyPage()), m_pTabView, SLOT(slotCancelDestroyPage()));
}

UStartWindow::~UStartWindow() = default;

void UStartWindow::closeEvent(QCloseEvent* event)
{
    if (UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Information"), tr("Are you sure to exit ?"), tr("OK"),
                        tr("Cancel"), QString()) != 1 ||
        !m_pTabView->CloseAllPages())
    {
        event->ignore();
        return;
    }
    ULocalServer::ReleaseInstance();
    UProcessManager::ReleaseInstance();
    USysLog::Instance()->ShutDown();
    event->accept();
    UMainFrame::closeEvent(event);
}
