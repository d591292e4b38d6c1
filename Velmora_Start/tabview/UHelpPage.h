#pragma once

#include <QFrame>

// The content of the launcher's "Help" tab: the suite's version and, when
// the location "HelpHomePage" is configured, a link to the home page (the
// build makes one from the suite's documents). A click opens it with the
// desktop's opener; a page or opener that is missing is said in a box.
class UHelpPage : public QFrame
{
    Q_OBJECT
public:
    explicit UHelpPage(QWidget* parent);

    // The version text the build gives, e.g. "0.3-3780".
    static QString VersionText();

    // Opens the address (a web address, or a file, which must exist) with
    // "xdg-open" found on the PATH, without waiting for it. False, with a
    // box over `parent` that says why and where the page is, when the file
    // is missing or the opener cannot be started.
    static bool OpenHomePage(QWidget* parent, const QString& address);
};
