#pragma once

#include "VelmoraPlatformExport.h"

#include <QDialog>
#include <QString>

class QLabel;

// A small please-wait window without buttons: its owner shows it, does the
// work, closes and deletes it.
class VELMORA_PLATFORM_EXPORT UWaitingDialog : public QDialog
{
    Q_OBJECT
public:
    static const int INFORMATION_LABEL_X;
    static const int INFORMATION_LABEL_Y;
    static const int INFORMATION_LABEL_HEIGHT;
    static const int INFO_LABEL_HEIGHT;

    UWaitingDialog(QWidget* parent, QString title, QString message, int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_title;
    QString m_message;
    int m_width;
    int m_height;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pMessageLabel = nullptr;
};
