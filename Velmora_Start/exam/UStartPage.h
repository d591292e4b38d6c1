#pragma once

#include "UOpenWidgetInfo.h"
#include "UProcessManager.h"

#include <QFrame>
#include <QString>

// The exam browser page, the first tab of the launcher. It relays the exam
// table's and the follow-up list's open, start and deletion requests to the
// tab view under the same names; the records behind the pointers belong to
// the sender and live during the direct call only, and the bool answers are
// read by the sender after the call.
class UStartPage : public QFrame
{
    Q_OBJECT
public:
    explicit UStartPage(QWidget* parent);
    ~UStartPage() override;

    // Puts the page into its first view: the exam table in its first mode.
    void InitViewMode();

    int ViewMode() const { return m_nViewMode; }

signals:
    void doubleClicked(int);
    void sigOpenFile(UOpenWidgetInfo);
    void sigCreateFlowUpProcess(UProcessManager::ProcessInfo*);
    void sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*);
    void sigIsExamCanDelete(bool&, int);
    void sigIsImageCanDelete(bool&, QString);

private:
    int m_nViewMode = 0;
};
