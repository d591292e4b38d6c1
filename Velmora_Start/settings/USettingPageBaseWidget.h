#pragma once

#include <QScrollArea>

class QFrame;

// The base of every launcher settings page: a scroll area over the page's
// content frame, which keeps the page's size less a 10-pixel margin. The
// settings page calls SaveSetting on every page it built when its tab closes.
class USettingPageBaseWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit USettingPageBaseWidget(QWidget* parent);
    ~USettingPageBaseWidget() override;

    virtual void SaveSetting() = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The frame resizeEvent keeps at the page's size less 10 pixels.
    void SetContentFrame(QFrame* frame) { m_pContentFrame = frame; }

private:
    QFrame* m_pContentFrame = nullptr;
};
