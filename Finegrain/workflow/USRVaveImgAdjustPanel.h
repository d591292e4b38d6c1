#pragma once

#include <QFrame>

class QAbstractButton;
class QButtonGroup;

// The image layout panel: five exclusive buttons choosing how the tissue
// and contrast images are arranged in the centre area (ids 1 to 5 as the
// image view's layouts).
class USRVaveImgAdjustPanel : public QFrame
{
    Q_OBJECT
public:
    explicit USRVaveImgAdjustPanel(QWidget* parent = nullptr);

signals:
    void sigChangeImageLayout(int nLayout);

public slots:
    // Every click tells its layout, the checked button's again included.
    void slotBtnGroup1Clicked(QAbstractButton* button);

protected:
    QButtonGroup* m_pButtonGroup = nullptr;
};
