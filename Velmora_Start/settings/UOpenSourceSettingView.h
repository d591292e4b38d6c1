#pragma once

#include "USettingPageBaseWidget.h"

class QFrame;
class QLabel;

// An about page: the UTF-8 text of a file named by a location, word-wrapped
// in a scrolling label. Saves nothing.
class UOpenSourceSettingView : public USettingPageBaseWidget
{
    Q_OBJECT
public:
    explicit UOpenSourceSettingView(QWidget* parent);
    ~UOpenSourceSettingView() override;

    void SaveSetting() override;
    QString Text() const;

protected:
    virtual void InitUI();
    // Shows the file's text (up to a first zero byte); a missing or
    // unreadable file leaves the label empty.
    virtual void LoadText(const char* path);
    // Builds the page and loads the file the location names.
    void Build(const char* locationKey);

private:
    QFrame* m_pFrame = nullptr;
    QLabel* m_pLabel = nullptr;
};
