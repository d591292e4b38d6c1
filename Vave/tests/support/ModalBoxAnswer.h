#pragma once

// Answering the modal boxes a test opens, from the event loop.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Answers the next modal box from the event loop with the result, and
// keeps the texts of its labels (its title and message among them). The
// answer goes with the object: one whose box never came (a test that checks
// that none does) must not stay queued, or the next event loop of a later
// test would give it that test's box, which the later test's own answer
// then never sees.
class ModalBoxAnswer
{
public:
    explicit ModalBoxAnswer(int result)
    {
        m_Timer.setSingleShot(true);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, result] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr)
                return;
            ++m_nBoxes;
            for (const QLabel* label : box->findChildren<QLabel*>())
                m_Texts << label->text();
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(result);
        });
        m_Timer.start(0);
    }
    ModalBoxAnswer(const ModalBoxAnswer&) = delete;
    ModalBoxAnswer& operator=(const ModalBoxAnswer&) = delete;

    int Boxes() const { return m_nBoxes; }
    const QStringList& Texts() const { return m_Texts; }

private:
    int m_nBoxes = 0;
    QStringList m_Texts;
    QTimer m_Timer;
};
