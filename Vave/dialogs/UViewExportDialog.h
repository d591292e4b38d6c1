#pragma once

#include "DialogFrame.h"

#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class UViewButton;

// Which results of the open exam are exported, and where: eight switches and
// a folder, remembered in the Export section of the VAVE settings file. The
// folder is typed or chosen; the first time it is the user's documents
// folder, later the one used last. OK takes a folder that exists (another
// is refused with a word, and the dialog stays), stores the choices (those
// of enabled switches only) and emits them; the dialog writes no export
// file itself.
class UViewExportDialog : public DialogFrame
{
    Q_OBJECT

public:
    // The switches in the order of signalOKButton.
    enum Choice
    {
        TicData,
        SheetData,
        ParamImageData,
        ScreenShot,
        UltrasoundImage,
        ParamImage,
        TicPlot,
        GlobalRoiIntensity,
        ChoiceCount
    };

    explicit UViewExportDialog(QWidget* parent);
    ~UViewExportDialog() override;

    // "Basic" unchecks and disables every switch but the screenshot and the
    // ultrasound image.
    void SetAnalysisMode(const QString& mode);

    QCheckBox* GetSwitch(Choice choice) const { return m_Switches[choice]; }
    QLineEdit* GetFolderEdit() const { return m_pFolderEdit; }
    UViewButton* GetChooseButton() const { return m_pChooseButton; }
    UViewButton* GetOkButton() const { return m_pOkButton; }
    UViewButton* GetCancelButton() const { return m_pCancelButton; }
    QWidget* GetContent() const { return m_pContent; }

signals:
    void signalOKButton(bool ticData, bool sheetData, bool paramImageData, bool screenShot, bool ultrasoundImage,
                        bool paramImage, bool ticPlot, bool globalRoiIntensity, QString folder);

public slots:
    void OnOKButtonClicked();

private slots:
    void onChoosePath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadExportSettings();
    void SaveExportSettings();
    void PlaceButtons();

    std::array<QCheckBox*, ChoiceCount> m_Switches{};
    QLineEdit* m_pFolderEdit = nullptr;
    UViewButton* m_pChooseButton = nullptr;
    QString m_strOkText;
    QString m_strCancelText;
    QWidget* m_pContent = nullptr;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
};
