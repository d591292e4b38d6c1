#pragma once

#include "USlidingBlockOwner.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class USlidingBlockWidget;
class UVaveParamImgItem;
class UViewButton;

// Sets the colour scale of one parametric image: "Auto" colours it over
// the range the analysis computes, otherwise the "Min" and "Max" editors
// give the range. Every change is applied at once (the global region's
// study renders the image anew and keeps the range) and the tile is redrawn;
// "Exit" only closes.
class UVaveParamScale : public QDialog, public USlidingBlockOwner
{
    Q_OBJECT

public:
    // bAuto, autoMin, autoMax, min, max: the parameter's stored flag, its
    // computed range and the range in effect.
    UVaveParamScale(bool bAuto, double autoMin, double autoMax, double min, double max, UVaveParamImgItem* item,
                    QWidget* parent);
    ~UVaveParamScale() override;

    USlidingBlockWidget* GetMinEditor() const override { return m_pMinEditor; }
    USlidingBlockWidget* GetMaxEditor() const override { return m_pMaxEditor; }
    bool IsAutoMode() const override;

    double m_dAutoMin = 0;
    double m_dAutoMax = 0;
    UVaveParamImgItem* m_pItem; // not owned
    UViewButton* m_pOkButton = nullptr;
    QCheckBox* m_pAutoCheckBox = nullptr;
    USlidingBlockWidget* m_pMinEditor = nullptr;
    USlidingBlockWidget* m_pMaxEditor = nullptr;
    QString m_strOkText;
    double m_dLastMin = 0;
    double m_dLastMax = 0;

public slots:
    void OnOkButtonClicked();
    void OnMinMaxChanged();
    void OnCheckBoxAutoStateChanged(int state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceOkButton();
    void ApplyScale(bool bAuto);
    void EnableEditors(bool enabled, const char* progressColour);

    QLabel* m_pAutoLabel = nullptr;
};
