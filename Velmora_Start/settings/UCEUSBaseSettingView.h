#pragma once

#include "USettingPageBaseWidget.h"

class QCheckBox;
class QFrame;
class QLabel;
class UViewButton;
class UViewComboBox;

// The VAVE defaults page: region shapes, perfusion model, contrast agent,
// the four display switches, the X scale, the smoothing level and the
// screenshot folder of "VAVE_Setting.ini". Read once when the page is built,
// written whole by SaveSetting; a value the user did not touch is written
// back as it was read, also one outside the boxes' entries.
class UCEUSBaseSettingView : public USettingPageBaseWidget
{
    Q_OBJECT
public:
    explicit UCEUSBaseSettingView(QWidget* parent);
    ~UCEUSBaseSettingView() override;

    void ReadSetting();
    void SaveSetting() override;

    QString ScreenShotPath() const;

public slots:
    void OnPrimaryCurveCheckBoxClicked(int state);
    void OnMotionTrackingCheckBox(int state);
    void OnFitCurveCheckBox(int state);
    void OnDataTableCheckBox(int state);
    void OnModelComboboxCurrentIndexChanged(int index);
    void OnAgentComboboxCurrentIndexChanged(int index);
    void OnLocalROIComboboxCurrentIndexChanged(int index);
    void OnGlobalROIComboboxCurrentIndexChanged(int index);
    void OnSmoothComboboxCurrentIndexChanged(int index);
    void OnXscaleComboboxCurrentIndexChanged(int index);
    void onChooseScreenShotPath();

private:
    void InitUI();
    void InitData();
    UViewComboBox* AddBox(const QString& label, const QStringList& entries, int row, int column);
    QCheckBox* AddSwitch(const QString& label, int row, int column);

    bool m_bRawCurveShow = true;
    bool m_bTracking = true;
    bool m_bFitCurveShow = true;
    bool m_bDataTableShow = true;
    int m_nAgentType = 0;
    int m_nModelType = 0;
    int m_nLocalROIType = 1;
    int m_nGlobalROIType = 0;
    int m_nSmoothLevel = 0;
    int m_nXScale = 1;

    QFrame* m_pFrame = nullptr;
    QString m_strSwitchStyle;
    UViewComboBox* m_pGlobalROICombo = nullptr;
    UViewComboBox* m_pModelCombo = nullptr;
    UViewComboBox* m_pLocalROICombo = nullptr;
    UViewComboBox* m_pAgentCombo = nullptr;
    QCheckBox* m_pRawCurveCheck = nullptr;
    QCheckBox* m_pTrackingCheck = nullptr;
    QCheckBox* m_pFitCurveCheck = nullptr;
    QCheckBox* m_pDataTableCheck = nullptr;
    UViewComboBox* m_pXScaleCombo = nullptr;
    UViewComboBox* m_pSmoothCombo = nullptr;
    QLabel* m_pPathLabel = nullptr;
    UViewButton* m_pPathButton = nullptr;
};
