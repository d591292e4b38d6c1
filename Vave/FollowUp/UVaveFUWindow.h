#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QFrame;
class QPushButton;
class ULocalClient;
class UVaveFUChartProperty;
class UVaveFUChartsView;
class UVaveFUFilesListView;
class UVaveFUParamListView;

// The contrast program's window in follow-up mode, embedded in a launcher
// tab: the charts on the left; the exam list, the parameter list, the chart
// property panel, the two curve switches and Save on the right. It tells the
// launcher its window id, answers its close request and reports a follow-up
// file saved and registered in the patient archive for the first time.
class UVaveFUWindow : public QDialog
{
    Q_OBJECT
public:
    // `arguments`: the program's arguments after its path (key, mode,
    // patient index, count, then index and path pairs).
    UVaveFUWindow(const QStringList& arguments, QWidget* parent);
    ~UVaveFUWindow() override;

    // Keeps the client (as a child), listens to it and announces the
    // window's id.
    void SetLocalClient(ULocalClient* client, qint64 windowId);

    UVaveFUChartsView* GetChartsView() const { return m_pChartsView; }
    UVaveFUFilesListView* GetFilesListView() const { return m_pFilesListView; }
    UVaveFUParamListView* GetParamListView() const { return m_pParamListView; }
    UVaveFUChartProperty* GetChartProperty() const { return m_pChartProperty; }
    QCheckBox* GetTicCheckBox() const { return m_pTicCheckBox; }
    QCheckBox* GetFitCheckBox() const { return m_pFitCheckBox; }
    QPushButton* GetSaveButton() const { return m_pSaveButton; }
    QFrame* GetRightPanel() const { return m_pRightPanel; }

public slots:
    void slotOnSignalsClicked();
    void slotOnSaveBtnClicked();
    void SlotParseServerData(QString message);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUI();
    void InitSignalsFrame();
    bool IsFollowUpFileRegistered() const;
    // Registers the follow-up file for the patient; false (logged) when
    // the archive refused it.
    bool RegisterFollowUpFile();
    void Send(const QString& text);

    ULocalClient* m_pLocalClient = nullptr;
    UVaveFUChartsView* m_pChartsView = nullptr;
    UVaveFUFilesListView* m_pFilesListView = nullptr;
    UVaveFUParamListView* m_pParamListView = nullptr;
    UVaveFUChartProperty* m_pChartProperty = nullptr;
    QFrame* m_pSignalsFrame = nullptr;
    QCheckBox* m_pTicCheckBox = nullptr;
    QCheckBox* m_pFitCheckBox = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QFrame* m_pRightPanel = nullptr;
    QString m_strKey;
    int m_nPatientIndex = 0;
    // The label given at the first save (the window is the program's only
    // one, so it lives as long as the process).
    QString m_strLabel;
};
