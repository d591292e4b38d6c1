#pragma once

#include <QRectF>
#include <QWidget>

// The drop-down arrow of the smoothing button: "Activated" while the button
// is enabled, "Invalid" otherwise.
class UMenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UMenuWidget(QWidget* parent);

    void SetEnabledLook(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabledLook() const { return m_bEnabled; }
    // The image drawn at the last paint.
    const QString& GetImagePath() const { return m_strImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_rectImage;
    bool m_bEnabled = false;
    QString m_strImage;
};
