#pragma once

#include "UMainFrame.h"

class UAnalyzeTabView;

// The launcher's one top-level window: the tab view below the title bar,
// the title bar's Setting and Help requests and the programs' answers to
// "Destroy" routed to it, and the exit: a confirmation, every page closed
// (a program may refuse), then the local server, the program starter and
// the log released.
class UStartWindow : public UMainFrame
{
    Q_OBJECT
public:
    explicit UStartWindow(QWidget* parent);
    ~UStartWindow() override;

    UAnalyzeTabView* TabView() const { return m_pTabView; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UAnalyzeTabView* m_pTabView;
};
