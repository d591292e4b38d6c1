#pragma once

#include <QRectF>
#include <QWidget>

// The drop-down arrow of the region-shape button: "Activated" while the
// button is the active tool, "Normal" otherwise.
class UMenuWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit UMenuWidget2(QWidget* parent);

    void SetActivatedLook(bool activated) { m_bActivated = activated; }
    bool IsActivatedLook() const { return m_bActivated; }
    const QString& GetImagePath() const { return m_strImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_rectImage;
    bool m_bActivated = false;
    QString m_strImage;
};
