#pragma once

#include "USettingPageBaseWidget.h"

#include <QString>

class QFrame;
class UViewComboBox;

// The super-resolution VAVE page: the region shape of each of the five
// vessel-density measurements, kept as ruler type codes in group "RulerType"
// of "SRCEUS_Setting.ini". A code the page does not know is written back as
// read until the user picks a shape.
class USRVaveSettingView : public USettingPageBaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMeasurements = 5;
    static constexpr int kDefaultRulerType = 5;

    explicit USRVaveSettingView(QWidget* parent);
    ~USRVaveSettingView() override;

    void SaveSetting() override;

    // The settings keys, in the page's order.
    static const char* Key(int measurement);
    int Code(int measurement) const { return m_nCodes[measurement]; }
    UViewComboBox* Box(int measurement) const { return m_pBoxes[measurement]; }

public slots:
    void OnVDComboboxCurrentIndexChanged(const QString& text);
    void OnVDRatioFixComboboxCurrentIndexChanged(const QString& text);
    void OnVDRatioShellComboboxCurrentIndexChanged(const QString& text);
    void OnVDRatioFreeRoi1ComboboxCurrentIndexChanged(const QString& text);
    void OnVDRatioFreeRoi2ComboboxCurrentIndexChanged(const QString& text);

private:
    void InitUI();
    void LoadSetting();
    // The user's file; empty (logged) without the configured folders.
    static QString SettingFile();

    QFrame* m_pFrame = nullptr;
    UViewComboBox* m_pBoxes[kMeasurements] = {};
    int m_nCodes[kMeasurements] = {kDefaultRulerType, kDefaultRulerType, kDefaultRulerType, kDefaultRulerType,
                                   kDefaultRulerType};
};
