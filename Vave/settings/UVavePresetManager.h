#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class UVaveWindow;

// The program's defaults from "VAVE_Setting.ini" under the user data folder
// (made from the factory copy when missing), read once at start-up and
// handed to the exam data manager and the main window. Values out of range
// are brought into range: a smoothing level into 0 to 5, a time zoom into 1
// to 5, an unknown shape code to its key's default (each logged once). GUI
// thread, start-up only.
class UVavePresetManager
{
public:
    static constexpr int kMaxSmoothLevel = 5;
    static constexpr int kMaxXScale = 5;

    // Made and loaded on the first call.
    static UVavePresetManager* GetInstance();
    // For tests: the next GetInstance makes and loads a new holder.
    static void ResetForTesting();

    virtual ~UVavePresetManager();

    void LoadSettings();
    // The smoothing level for new global region studies.
    void ApplySmoothLevel();
    // The display values for the main window, through its setters.
    void ApplyToWindow(UVaveWindow* window);

    // The settings file, its folder and the default screenshot folder of
    // the configured user data folder; the factory copy.
    static QString SettingsFolder();
    static QString SettingsFile();
    static QString FactoryFile();
    static QString DefaultScreenShotFolder();
    // A group's parameter names: each name is followed by a tab.
    static QStringList GroupParameters(const QString& value);

    bool m_bTracking = true;
    bool m_bRawCurveShow = true;
    bool m_bFitCurveShow = true;
    bool m_bDataTableShow = true;
    int32_t m_nAgentType = 0;
    int32_t m_nModelType = 0;
    int32_t m_nLocalROIType = 1;
    int32_t m_nGlobalROIType = 0;
    int32_t m_nSmoothLevel = 0;
    int32_t m_nXScale = 1;
    std::string m_strScreenShotPath;

private:
    UVavePresetManager() = default;

    static UVavePresetManager* s_pInstance;
};
