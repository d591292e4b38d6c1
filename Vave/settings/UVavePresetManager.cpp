/*
 * Loads the program's settings from an INI file into the public fields of one shared object and
 * hands them on. GetInstance makes the object and runs LoadSettings, which first provides the file
 * and folders, then reads each key with a default and brings range-checked values into range.
 * ApplyToWindow and ApplySmoothLevel afterwards pass the fields to their receivers; they read
 * nothing from the file themselves. The path helpers are static and ask the environment
 * configuration at each call, so that must be set up before the first GetInstance.
 */
#include "UVavePresetManager.h"

#include "UVaveWindow.h"

#include "UEnvironmentConfig.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveExamDataMng.h"

#include <QSettings>

#include <algorithm>

UVavePresetManager* UVavePresetManager::s_pInstance = nullptr;

namespace
{
constexpr const char* kLogger = "velmora.vave.settings";

QString Location(const char* key)
{
    // A null from the configuration becomes an empty string, to which the callers can append.
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

// The value as read when it lies in [low, high]; otherwise `fallback`, with
// one log line naming the key.
int32_t Checked(const char* key, int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    // Both bounds are allowed values.
    if (value >= low && value <= high)
        return value;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("VAVE_Setting.ini: %s=%d is outside %d to %d, %d is used", key,
                                                   value, low, high, fallback));
    return fallback;
}
} // namespace

UVavePresetManager* UVavePresetManager::GetInstance()
{
    // No lock guards this check, so the first call must not be made from two threads at once.
    if (s_pInstance == nullptr)
    {
        s_pInstance = new UVavePresetManager;
        s_pInstance->LoadSettings();
    }
    return s_pInstance;
}

void UVavePresetManager::ResetForTesting()
{
    // Pointers obtained earlier from GetInstance dangle after this; deleting null when nothing was
    // loaded does no harm.
    delete s_pInstance;
    s_pInstance = nullptr;
}

UVavePresetManager::~UVavePresetManager() = default;

QString UVavePresetManager::SettingsFolder()
{
    return Location("UserDataPath") + "/Setting";
}

QString UVavePresetManager::SettingsFile()
{
    return SettingsFolder() + "/VAVE/VAVE_Setting.ini";
}

QString UVavePresetManager::FactoryFile()
{
    return Location("PRESET_FACTORY_BASE_PATH") + "/VAVE/VAVE_Setting.ini";
}

QString UVavePresetManager::DefaultScreenShotFolder()
{
    return Location("UserDataPath") + "/ScreenShot/VAVE";
}

QStringList UVavePresetManager::GroupParameters(const QString& value)
{
    // "A\tB\t" splits into "A", "B" and an empty piece, which is dropped. An empty value splits
    // into one empty piece, so removeLast has something to remove and the list comes back empty.
    QStringList names = value.split('\t', Qt::KeepEmptyParts);
    // The piece after the last tab is no parameter.
    names.removeLast();
    return names;
}

void UVavePresetManager::LoadSettings()
{
    const QString folder = SettingsFolder();
    const QString file = SettingsFile();
    const QString screenShots = DefaultScreenShotFolder();
    UFsObj fs;
    // An existing file is left alone, so the user's values are not overwritten by the factory's.
    if (!fs.IsFileExist(file.toUtf8().constData()))
    {
        if (!fs.IsDirExist(folder.toUtf8().constData()))
            fs.MakerDir(folder.toUtf8().constData());
        // The path up to its last slash, the folder "VAVE" inside the settings folder, which is
        // why that one is made first.
        const QString vaveFolder = file.left(file.lastIndexOf('/'));
        if (!fs.IsDirExist(vaveFolder.toUtf8().constData()))
            fs.MakerDir(vaveFolder.toUtf8().constData());
        // The target is the first argument, the source the second. If no file results, the
        // defaults given to value() below apply.
        UFileUtil().CopyOneFile(file.toUtf8().constData(), FactoryFile().toUtf8().constData(), nullptr, nullptr);
    }
    // Opened after the copy, so that the first start already reads the factory values.
    QSettings settings(file, QSettings::IniFormat);
    if (!fs.IsFileExist(screenShots.toUtf8().constData()))
    {
        // Its parent first: a fresh user folder has neither.
        const QString parent = screenShots.left(screenShots.lastIndexOf('/'));
        if (!fs.IsDirExist(parent.toUtf8().constData()))
            fs.MakerDir(parent.toUtf8().constData());
        fs.MakerDir(screenShots.toUtf8().constData());
    }

    m_bTracking = settings.value("Tracking", true).toBool();
    m_bRawCurveShow = settings.value("RawCurveShow", true).toBool();
    m_bFitCurveShow = settings.value("FitCurveShow", true).toBool();
    // The key must match the file letter for letter; a mismatch silently gives true.
    m_bDataTableShow = settings.value("DataTabelShow", true).toBool();
    m_nAgentType = settings.value("AgentType", 0).toInt();
    m_nModelType = settings.value("ModelType", 0).toInt();
    // A shape code has no nearest neighbour, so 7 becomes the default 1 rather than the upper
    // bound 2.
    m_nLocalROIType = Checked("LocalROIType", settings.value("LocalROIType", 1).toInt(), 0, 2, 1);
    m_nGlobalROIType = Checked("GlobalROIType", settings.value("GlobalROIType", 0).toInt(), 0, 2, 0);
    const int smooth = settings.value("SmoothLevel", 0).toInt();
    // A level does have a nearest value: 9 becomes 5 and -2 becomes 0. The clamped value is used
    // just when the check fails.
    m_nSmoothLevel = Checked("SmoothLevel", smooth, 0, kMaxSmoothLevel, std::clamp(smooth, 0, kMaxSmoothLevel));
    const int zoom = settings.value("XScale", 1).toInt();
    // Text that is no number reads as 0 and so becomes 1.
    m_nXScale = Checked("XScale", zoom, 1, kMaxXScale, std::clamp(zoom, 1, kMaxXScale));

    QString shots = settings.value("ScreenShotPath", screenShots).toString();
    // The default of value() covers a missing key, not one present with nothing after it. That one
    // is also written back, so the file then names the folder in use.
    if (shots.isEmpty())
    {
        shots = screenShots;
        settings.setValue("ScreenShotPath", shots);
    }
    m_strScreenShotPath = shots.toStdString();
}

void UVavePresetManager::ApplyToWindow(UVaveWindow* window)
{
    if (window == nullptr)
        return;
    // The tracking setter is given 1 or 0, unlike the display switches below.
    window->SetTracking(m_bTracking ? 1 : 0);
    window->SetRawCurveShow(m_bRawCurveShow);
    window->SetFitCurveShow(m_bFitCurveShow);
    window->SetDataTableShow(m_bDataTableShow);
    window->SetGlobalRoiType(m_nGlobalROIType);
    window->SetLocalRoiType(m_nLocalROIType);
    window->SetXScale(m_nXScale);
    window->SetScreenShotPath(m_strScreenShotPath);
}

void UVavePresetManager::ApplySmoothLevel()
{
    // Apart from ApplyToWindow, since the exam data manager needs no window.
    UVaveExamDataMng::GetInstance()->SetSmoothLevel(m_nSmoothLevel);
}
