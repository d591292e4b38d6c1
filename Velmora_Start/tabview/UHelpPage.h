#pragma once

#include <QFrame>

// The content of the launcher's "Help" tab: the suite's version and, when
// the location "HelpHomePage" is configured, a link to the home page.
class UHelpPage : public QFrame
{
    Q_OBJECT
public:
    explicit UHelpPage(QWidget* parent);

    // The version text the build gives, e.g. "0.3-3780".
    static QString VersionText();
};
