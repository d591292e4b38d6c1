#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>
#include <QString>

class QLabel;

// The current value of a parameter button with a separator line image under
// it.
class VELMORA_PLATFORM_EXPORT UPushButtonUnitWidget : public QFrame
{
    Q_OBJECT
public:
    static const QString GapLine_Icon;

    explicit UPushButtonUnitWidget(QString text = "", QWidget* parent = nullptr);

    void setText(QString text);
    QString text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QLabel* m_pValueLabel = nullptr;
};
