#pragma once

#include <QLabel>
#include <QString>

// A line of the exam browser above the exam list that tells the user of a
// state of the launcher's (receiving, the archive's disk): plain text, since
// it names folders and programs as the system gives them, wrapped to the
// width it is given, a warning's colour while the state wants the user's
// eye and the launcher's own text colour otherwise, hidden while it has
// nothing to say.
class UExamBrowserLine : public QLabel
{
    Q_OBJECT
protected:
    UExamBrowserLine(QWidget* parent, const char* objectName);

    // Shows `text` (hidden when empty), as a warning or not.
    void Say(const QString& text, bool warning);
};
