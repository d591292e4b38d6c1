#pragma once

#include "IResultChangeObserver.h"

#include <QDialog>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ULocalClient;
class UVaveAdvancedWidget;
class UVaveBasicWidget;
class UVaveCentreWidgetMng;
class UVaveMeasResultView;

// The main window of an analysis run of the contrast program (modes 0 and
// 1), embedded in a launcher tab by its native id: the "Basic" and
// "Advanced" panels stacked in the centre, the one measurement result view
// they borrow, the flag that reminds the user to save, the local messages
// with the launcher, and which side of the frame the contrast image lies
// on. Saving, the data export and screenshots are its slots too. GUI
// thread only.
//
// The command line it reads is the program's: program name, key, mode,
// exam id, then one exam item, or the joint result path and the DICOM
// files.
class UVaveWindow : public QDialog, public IResultChangeObserver
{
    Q_OBJECT

public:
    // How long the window waits for the launcher's "FinishOpenPage" before
    // it tells the user that the exam's frames will not be loaded.
    static constexpr int LauncherAnswerMs = 15000;

    // When the hidden "Advanced" panel is built. Nothing of it is on screen
    // before the user turns to it, and its build with its second style pass
    // takes longer than the rest of the window: by default it is built once
    // the window has painted its first picture (or at once when something
    // asks for it earlier). AtStart builds it first, before the basic panel.
    enum class AdvancedBuild
    {
        AfterFirstPaint,
        AtStart
    };

    UVaveWindow(const QStringList& arguments, QWidget* parent,
                AdvancedBuild advancedBuild = AdvancedBuild::AfterFirstPaint);
    ~UVaveWindow() override;

    void OnResultChanged() override;

    // Adopts the client, listens to it and sends ",<window id>,<key>,WID".
    // While the launcher has not opened the exam's page, it waits
    // LauncherAnswerMs for it, then calls NoticeSilentLauncher.
    void SetLocalClient(ULocalClient* client, qint64 windowId);
    // The launcher never opened the page: the exam is opened in this window
    // of its own all the same (its frames are read from the archive, its
    // curve calculated), and a box says why the launcher did not show it,
    // as far as the window knows it (the connection's error in the
    // system's words, or the launcher's silence); logged too. Nothing when
    // the page was opened, or the exam was opened without it already.
    void NoticeSilentLauncher();
    // The launcher said, as it started the program, why the window cannot
    // land in one of its tabs (ULocalMessage::NotHostedReason): the exam is
    // opened in this window of its own at once, and a box says why in the
    // launcher's words ("the disk of ... is full (...)"); logged too.
    void OpenWithoutTab(const QString& why);
    void SetCentreWidget(const std::string& name, bool b_NeedCalc);
    // Without a launcher: the image side, then the whole-loop curve.
    void StartStandalone();

    // The image side of the run, handed to the exam data manager; true once
    // it is settled. False while the loop's colour waits for frames still
    // to be converted: nothing is settled or written yet, and the window
    // looks again as the conversion goes on (then goes on with the opening
    // the launcher's "FinishOpenPage", or the start without it, asked for).
    bool ReadImagePosition();
    // Whether the image side waits for the loop's frames to be converted.
    bool IsWaitingForImageSide() const { return m_bWaitingForSide; }
    // The whole-loop curve of the loop as opened; its result alone leaves
    // nothing to save.
    void CalculateOpeningCurve();
    // True for left: "VAVE/VAVE_Position" of the file's BasicInfo.txt, else
    // the loop's colour told by its frames, else the user's choice (written
    // back). `waiting` is set, nothing written, while the loop's colour
    // waits for frames still to be converted.
    bool ReadPositionFromBasicInfo(const QString& dcmPath, bool& waiting);
    // Whether the run takes its loop for colour data: the side of its
    // contrast image chosen because its frames hold colour, or its
    // grey levels read back through the loop's colour map.
    bool IsTakenForColourData() const;
    // A loop taken for colour data whose whole-loop curve holds no signal is
    // most likely analysed on the wrong image or through the wrong colours:
    // a box (and the log) says so. Nothing otherwise. The opening curve's
    // result calls it once it is calculated.
    void TellOfColourLoopWithoutSignal();
    // The conversion holds the frames in memory, as the disk of the
    // temporary folder refused them (`why`, in the system's words), all of
    // them or those that fit: a box (and the log) says so, once the opening
    // curve is calculated.
    void TellOfFramesHeldInMemory(const QString& why, bool all);

    // The settings holder's values, forwarded to the panels.
    void SetTracking(int tracking);
    void SetRawCurveShow(bool show);
    void SetFitCurveShow(bool show);
    void SetDataTableShow(bool show);
    void SetLocalRoiType(int type);
    void SetGlobalRoiType(int type);
    void SetXScale(int scale);
    void SetScreenShotPath(const std::string& path);

    // The save proper, after the name dialog: the result files, then their
    // registration, copies and "SaveAs"; false when the result files could
    // not be written or the archive does not list the result (none open, or
    // it refused the record). The name typed stays the result's for the
    // next save, which asks for none, until the result is listed.
    bool SaveAndRegister(const QString& userName);
    // The registrations of a save that wrote its result files: true once the
    // archive lists the result (already, or now).
    bool RegisterSingleResult(const QString& resultName, const QString& userName);
    bool RegisterJointResult(const QString& userName);
    bool IsJointResultRegistered();

    // The export folder inside the chosen one; the screenshot folder.
    QString MakeExportFolderName(const QString& chosen, const QDateTime& now) const;
    QString ScreenShotFolder() const;

    UVaveCentreWidgetMng* GetCentreWidgetMng() const { return m_pCentreWidgetMng; }
    UVaveBasicWidget* GetBasicWidget() const { return m_pBasicWidget; }
    // Builds the advanced panel first if it is not yet there.
    UVaveAdvancedWidget* GetAdvancedWidget();
    bool IsAdvancedBuilt() const { return m_pAdvancedWidget != nullptr; }
    UVaveMeasResultView* GetMeasResultView() const { return m_pMeasResultView; }
    const std::string& GetCentreName() const { return m_strCentreName; }
    bool IsRemindSave() const { return m_bRemindSave; }
    bool IsJoint() const { return m_bJoint; }
    const QString& GetDcmPath() const { return m_strDcmPath; }
    const std::string& GetScreenShotPath() const { return m_strScreenShotPath; }

public slots:
    void slotUpdateCentreWidget(bool b_NeedCalc, bool b_NeedDel);
    void SlotParseServerData(QString message);
    void slotOnExportData(bool ticData, bool sheetData, bool paramImageData, bool screenShot, bool ultrasoundImage,
                          bool paramImage, bool ticPlot, bool globalRoiIntensity, QString folder);
    void slotResetRemindSave();
    void slotRemindUpdateUI();
    void slotOnScreenShotBtnClicked();
    void slotGetMeasResultView(UVaveMeasResultView*& view);
    void slotOnSave();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildPanels(AdvancedBuild advancedBuild);
    void BuildAdvancedPanel();
    void ConnectPanel(QWidget* panel);
    void ConnectAdvancedPanel();
    // Runs `apply` on the advanced panel now, or when it is built.
    void ForAdvanced(std::function<void(UVaveAdvancedWidget&)> apply);
    void Send(const QString& text);
    void AnswerDestroy();
    void CopyCompanionFiles(const QString& companion, const QString& resultFolder);
    // False when a file could not be written.
    bool ExportGlobalRoiIntensity(const QString& exportFolder);
    bool ExportCurrentImage(const QString& exportFolder);
    // The whole screen that shows the window, saved as JPEG.
    bool SaveScreenGrab(const QString& path);

    UVaveCentreWidgetMng* m_pCentreWidgetMng = nullptr;
    UVaveBasicWidget* m_pBasicWidget = nullptr;
    UVaveAdvancedWidget* m_pAdvancedWidget = nullptr;
    // What was asked of the advanced panel before it was built, in order.
    std::vector<std::function<void(UVaveAdvancedWidget&)>> m_vecAdvancedPending;
    bool m_bAdvancedBuildQueued = false;
    UVaveMeasResultView* m_pMeasResultView = nullptr;
    std::string m_strCentreName;
    ULocalClient* m_pLocalClient = nullptr;
    int m_nMode = 0;
    QString m_strKey;
    QString m_strDcmPath;
    QString m_strItemPath;
    std::vector<QString> m_vecDcmPaths;
    int m_nExamId = 0;
    bool m_bJoint = false;
    bool m_bRemindSave = false;
    // The loop's own curve, calculated because its page opened, has not
    // been followed by anything else yet: its results are the loop as it
    // was opened, nothing to save.
    bool m_bOpeningCurvePending = false;
    // The opening curve's signal is still to be looked at once calculated.
    bool m_bOpeningSignalUnchecked = false;
    // The side that counted came from the loop's colour.
    bool m_bSideFromColour = false;
    // Frames the machine kept from being loaded were said in a box.
    bool m_bToldOfOpeningFailure = false;
    // The last calculation the machine kept from reading frames that the
    // window told of (UVaveStudy::GetReadFailureNumber).
    uint64_t m_nToldReadFailure = 0;
    std::string m_strScreenShotPath;
    // What the page's opening does once the image side is settled.
    enum class Opening
    {
        kNothing,
        kCalculate,
        kRestore,
    };
    void ContinueOpening();
    // What the launcher's "FinishOpenPage" starts: the side, then the
    // whole-loop curve or the results restored; once only, whatever asks
    // for it (the page, or the exam opened in a window of its own).
    void OpenFrames();
    // The exam opened without the launcher's page, said in a box.
    void OpenAlone(const QString& why);
    bool m_bFramesOpened = false;
    bool m_bToldOfHeldFrames = false;
    // The image side waits for frames: the exam's conversion tells the
    // window (through its queue) as it goes on; StopWaitingForSide ends it.
    void WaitForSide();
    void StopWaitingForSide();
    void LookAtConvertedFrames();
    Opening m_eOpening = Opening::kNothing;
    bool m_bWaitingForSide = false;
    // A look at the converted frames is queued (set on the conversion's
    // threads).
    std::atomic<bool> m_bLookQueued{false};
    // The last save got past the name dialog but wrote no results, or the
    // archive does not list them.
    bool m_bLastSaveFailed = false;
    // Why the export's frames could not be read (the engine's words), for
    // its closing box; empty when they could.
    QString m_strExportReadFailure;
    // The name typed for the run's result while the archive does not list it.
    QString m_strUnlistedUserName;
};
