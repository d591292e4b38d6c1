#pragma once

#include <QFrame>
#include <QString>

class QPushButton;

// The launcher's own 40-pixel title bar: the product title, the "Setting"
// and "Help" buttons on the left and the minimise, maximise and close
// buttons at the right end. Each button's click is one of its signals.
class UMainFrameTitleBar : public QFrame
{
    Q_OBJECT
public:
    explicit UMainFrameTitleBar(QWidget* parent);
    ~UMainFrameTitleBar() override;

    // A round image button, child of `parent`, coloured by its state.
    static QPushButton* CreateImageButton(QWidget* parent, float radius, const QString& image, const QString& normal,
                                          const QString& hover, const QString& pressed, const QString& disabled);

    QPushButton* TitleButton() const { return m_pTitleBtn; }
    QPushButton* SettingButton() const { return m_pSettingBtn; }
    QPushButton* HelpButton() const { return m_pHelpBtn; }
    QPushButton* MinimizeButton() const { return m_pMinBtn; }
    QPushButton* MaximizeButton() const { return m_pMaxBtn; }
    QPushButton* CloseButton() const { return m_pCloseBtn; }

signals:
    void signalMaximize();
    void signalMinimize();
    void signalClose();
    void signalPatient();
    void signalTitle();
    void signalSetting();
    void signalHelp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUI();
    QPushButton* CreateTextButton(const QString& text);

    QPushButton* m_pTitleBtn = nullptr;
    QPushButton* m_pSettingBtn = nullptr;
    QPushButton* m_pHelpBtn = nullptr;
    QPushButton* m_pMinBtn = nullptr;
    QPushButton* m_pMaxBtn = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
};
