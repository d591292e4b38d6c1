#pragma once

#include "VelmoraPlatformExport.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;

// The base of every styled dialog: fixed size, frameless, a nine-slice
// background image, a bold title at the top left, rounded corners and
// dragging by the mouse anywhere its children leave free.
class VELMORA_PLATFORM_EXPORT DialogFrame : public QDialog
{
    Q_OBJECT

public:
    static const int INFORMATION_LABEL_X;
    static const int INFORMATION_LABEL_Y;
    static const int INFORMATION_LABEL_WIDTH;
    static const int INFORMATION_LABEL_HEIGHT;
    static const int INFORMATION_BOTTOM_BOX_X;
    static const int INFORMATION_BOTTOM_BOX_Y;
    static const int INFORMATION_BOTTOM_BOX_WIDTH;
    static const int INFORMATION_BOTTOM_BOX_HEIGHT;

    // tallBottomBorder: 80 pixels of bottom border for a row of buttons
    // instead of 20.
    DialogFrame(QWidget* parent, const QString& title, bool tallBottomBorder, int width, int height);
    ~DialogFrame() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    // Derived dialogs of other programs call this from their own handler.
    void resizeEvent(QResizeEvent* event) override;

private:
    void resetVisibleRegion();

    int m_nWidth;
    int m_nHeight;
    QLabel* m_pInformationLabel = nullptr;
    bool m_bTallBottomBorder;
    QString m_strTitle;
    QPoint m_WindowPos;
    QPoint m_MousePos;
    QPoint m_DragOffset;
};
