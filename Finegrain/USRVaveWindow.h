#pragma once

#include <QFrame>
#include <QStringList>
#include <QVector>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class UGeneralCommandPanel;
class ULocalClient;
class USRVaveCenterWidget;
class USRVaveImgParamWidget;
class USRVaveMeasResultSaveTool;
class USRVaveMultiFuncWidget;

// The program's only top-level window, shown inside a launcher tab: the
// image-parameter column, the centre area, the multi-function column and
// the command buttons ("Image",
// "QA", "ScreenShot", "Export", "Save"). It announces its window id to the
// launcher, answers its close request and reports a newly saved result.
class USRVaveWindow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kQAProcessorId = 2496;
    static constexpr int kMsgQASubFunc = 26135;
    static constexpr short kSubFuncExport = 12;

    // The start-up argument list: key, mode, exam record number, file path.
    explicit USRVaveWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~USRVaveWindow() override;

    // Adopts the client and sends ",<window id>,<key>,WID".
    void SetLocalClient(ULocalClient* client, qint64 windowId);
    // Says in a box over the window (and the log) why it does not show
    // what the launcher asked for, in the words it was given: the launcher
    // cannot show it in one of its tabs (`notHosted`, what the launcher
    // said as it started the program), or the exam could not be opened for
    // what the machine refused (`notOpened`, a full disk say). Nothing for
    // empty words.
    void TellWhatWasRefused(const QString& notHosted, const QString& notOpened);

    // The captions' font size, where they fit.
    static constexpr int kCommandFontPixels = 14;
    // The style sheet of a command button of height `height` whose images
    // are named by `iconName`, its caption `fontPixels` high.
    static QString CommandButtonStyle(const QString& iconName, int height, int fontPixels = kCommandFontPixels);
    // Whether a results sheet of the export in the folder holds at least
    // one measured value (a sheet of results without values holds none).
    static bool SheetHoldsValues(const QString& folder);

    const QVector<QWidget*>& GetCommandButtons() const { return m_vecCommandButtons; }
    UGeneralCommandPanel* GetCommandPanel() const { return m_pCommandPanel; }

    // The save of "Save" after its dialog: the manager saves the result,
    // which is then registered, given its files and announced the first
    // time. False when the manager saved nothing; what went wrong after it
    // saved is added to `failed`.
    bool SaveAnalysis(const QString& typedName, QStringList& failed);
    USRVaveCenterWidget* GetCenterWidget() const { return m_pCenterWidget; }
    USRVaveMultiFuncWidget* GetMultiFuncWidget() const { return m_pMultiFuncWidget; }

public slots:
    void slotBtnClicked(QAbstractButton* button);
    void SlotParseServerData(QString text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateCommandButtons();
    void StyleCommandButton(QPushButton* button);
    void EnterQualityAnalysis();
    void SaveScreenShot();
    void ExportData(bool withScreenShot, bool withMeasData, QString folder);
    void OnSave();
    void SaveResult(const QString& resultName, const QString& typedName, QStringList& failed);
    void Send(const QString& text);
    int Key() const;
    void Warn(const QString& text);
    void Inform(const QString& text);

    USRVaveImgParamWidget* m_pImgParamWidget = nullptr;
    USRVaveCenterWidget* m_pCenterWidget = nullptr;
    USRVaveMultiFuncWidget* m_pMultiFuncWidget = nullptr;
    UGeneralCommandPanel* m_pCommandPanel = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    QButtonGroup* m_pActionGroup = nullptr;
    QVector<QWidget*> m_vecCommandButtons;
    QPushButton* m_pImageButton = nullptr;
    QPushButton* m_pQAButton = nullptr;
    QPushButton* m_pScreenShotButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    // Never set: the program keeps nothing unsaved that "Destroy" would lose.
    bool m_bNeedSave = false;
    ULocalClient* m_pLocalClient = nullptr;
    QStringList m_listArguments;
    std::unique_ptr<USRVaveMeasResultSaveTool> m_pSaveTool;
};
