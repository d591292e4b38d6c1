#pragma once

#include "USettingPageBaseWidget.h"

#include <QString>

class QFrame;
class QLabel;
class UViewButton;
class UViewComboBox;

// The "Basic" settings page: the patient database folder, the temporary
// folder and the interface language, kept in "Basic_Setting.ini" under the
// user data folder. The environment configuration reads that file only when a
// program starts, so a saved change closes every analysis program and ends
// the launcher with the restart code 10. A language change is saved once the
// user confirms it; the folders when the settings tab closes.
class UBasicBaseSettingView : public USettingPageBaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRestartExitCode = 10;

    explicit UBasicBaseSettingView(QWidget* parent);
    ~UBasicBaseSettingView() override;

    void SaveSetting() override;
    // Shows the folder the patient archive lies in (the configured
    // PatientDBPath is that folder and the archive's own name, as the
    // settings template builds it from the value this page writes) and the
    // configured TempFilePath.
    void UpdatePathLabels();

    // The user's file and its factory copy; empty when the folders they
    // lie in are not configured.
    static QString SettingFile();
    static QString FactoryFile();

    // Writes the chosen language; false (logged) when the file could not be
    // seeded, loaded or saved.
    bool WriteLanguage();
    // Writes the chosen folders after the user agreed to the restart. False
    // when nothing was changed, the user declined, or the file could not be
    // seeded, loaded or saved (logged): the page then keeps the choice.
    bool SavePaths();

    QString PatientDbPath() const { return m_strPatientDBPath; }
    // The archive folder's own name ("PATIENTDATA"); empty before the labels
    // were updated.
    QString ArchiveName() const { return m_strArchiveName; }

    // Whether the process can write into the folder: its mode bits let it
    // (as root, which writes anyway, at least one write bit), and a file
    // can really be made there (a read-only mount, a full disc). False with
    // `why` set otherwise.
    static bool IsWritableFolder(const QString& folder, QString& why);
    QString TempFilePath() const { return m_strTempFilePath; }
    bool IsChanged() const { return m_bChanged; }

public slots:
    void onChoosePatientDBPath();
    void onChooseTempFilePath();
    void SlotLangluageComboxChange(int index);

private:
    void InitUI();
    // Runs the folder dialog from `label`'s text; true with `folder` set
    // when exactly one folder was chosen.
    bool ChooseFolder(const QString& title, QLabel* label, QString& folder);
    // The user file, seeded from the factory copy when missing, loaded and
    // handed to `change` (false when it refused a value), then saved. False, with a log line, at the first
    // step that fails.
    template <typename Change>
    bool RewriteFile(Change change);

    QString m_strPatientDBPath;
    QString m_strArchiveName;
    QString m_strTempFilePath;
    bool m_bChanged = false;
    int m_nLanguageIndex = 2;
    QFrame* m_pFrame = nullptr;
    QLabel* m_pPatientDBLabel = nullptr;
    QLabel* m_pTempFileLabel = nullptr;
    UViewButton* m_pPatientDBButton = nullptr;
    UViewButton* m_pTempFileButton = nullptr;
    UViewComboBox* m_pLanguageCombo = nullptr;
};
