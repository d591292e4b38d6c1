/*
 * Turns the state of an exam's opening and of its studies' calculations into a translated sentence
 * for the user, or into an empty string when there is nothing to tell. Refusal decides whether an
 * action may go on and RefuseIfNotReady puts its answer on screen, while OpeningFailure and
 * CalculationFailure only word a failure that has already happened. The checks run from the exam
 * as a whole down to single studies, so the text names the most basic obstacle first.
 */
#include "UVaveAnalysisReadiness.h"

#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "UViewConfirmDlg.h"

#include <QObject>

namespace
{
const char* const kLogger = "vave.window";

// The study whose calculation the machine kept from reading its frames
// last, past `after`; null without one.
const UVaveStudy* NewestReadFailure(const UVaveExamDataMng* exam, uint64_t after)
{
    const UVaveStudy* newest = nullptr;
    // Both comparisons are strict, so a study numbered 0 is passed over even when `after` is 0.
    // With `after` 3 and numbers 2, 5 and 4, the study numbered 5 is returned.
    auto consider = [&](const UVaveStudy* study) {
        if (study == nullptr)
            return;
        const uint64_t number = study->GetReadFailureNumber();
        if (number > after && (newest == nullptr || number > newest->GetReadFailureNumber()))
            newest = study;
    };
    consider(exam->FindWholeTicStudy());
    consider(exam->GetGlobalStudy());
    for (size_t i = 0; i < exam->GetLocalStudyCount(); ++i)
        consider(exam->GetLocalStudyAt(i));
    return newest;
}
} // namespace

QString UVaveAnalysisReadiness::Refusal(UVaveExamDataMng* exam, Action action)
{
    const QString what = action == Action::Calculate ? QObject::tr("calculate")
                         : action == Action::Save    ? QObject::tr("save the analysis")
                                                     : QObject::tr("export its data");
    // A null exam gives an empty failure, which leads to the first, shorter message below and
    // keeps the later lines from using the pointer.
    const QString failure = exam != nullptr ? QString::fromStdString(exam->GetOpeningFailure()) : QString();
    if (exam == nullptr || exam->GetFrameCount() <= 0)
        return failure.isEmpty()
                   ? QObject::tr("The exam's frames are not loaded, so Velmora can't %1.").arg(what)
                   : QObject::tr("The exam's frames are not loaded (%1), so Velmora can't %2. Open the exam again.")
                         .arg(failure, what);
    // Reached with some frames loaded, so a failure here means an incomplete loop. Both texts go
    // into one arg call, which keeps a percent sign in the failure from being taken for a marker.
    if (!failure.isEmpty())
        return QObject::tr("Not every frame of the exam could be loaded (%1), so Velmora can't %2. Close the exam "
                           "and open it again.")
            .arg(failure, what);
    // A missing study is no refusal by itself: Export still passes, while Calculate and Save end
    // at one of the last two messages.
    const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
    // The loop's own curve is calculated as the exam opens, never again.
    if (whole != nullptr && !whole->IsCalculated() && !whole->GetReadFailure().empty())
        return QObject::tr("The whole-loop curve could not read every frame of the exam (%1), so Velmora can't %2. "
                           "Close the exam and open it again.")
            .arg(QString::fromStdString(whole->GetReadFailure()), what);
    // A result of a calculation that could not read its frames would hold
    // what was never measured; Calculate tries the reads again.
    if (action != Action::Calculate)
        if (const UVaveStudy* failed = NewestReadFailure(exam, 0))
            return QObject::tr("The last calculation could not read every frame of the exam (%1), so Velmora can't "
                               "%2. Press Calculate to try again.")
                .arg(QString::fromStdString(failed->GetReadFailure()), what);
    // Export needs no calculated whole-loop curve; the failures checked above are all that can
    // stop it.
    if (action == Action::Export)
        return QString();
    if (whole != nullptr && whole->IsCalculated())
        return QString();
    // The action is refused from here on in either case; the page's state only picks the
    // explanation.
    if (!exam->IsPageOpened())
        return QObject::tr("The launcher has not opened the exam's page yet, so its frames are not loaded and "
                           "Velmora can't %1.")
            .arg(what);
    return QObject::tr("The whole-loop curve is not calculated yet, so Velmora can't %1.").arg(what);
}

bool UVaveAnalysisReadiness::RefuseIfNotReady(QWidget* parent, UVaveExamDataMng* exam, Action action)
{
    // Asked once, so the log and the box carry the same text.
    const QString refusal = Refusal(exam, action);
    if (refusal.isEmpty())
        return false;
    // The text is passed as an argument and not as the format, because a failure may itself
    // contain percent signs.
    USysLog::Instance()->Warn(kLogger, UStrLogItem("Refused: %s", refusal.toUtf8().constData()));
    UViewConfirmBox(parent, UVIEW_DLG_WARNING, QObject::tr("Warning"), refusal, QObject::tr("OK"), QString(),
                    QString());
    return true;
}

QString UVaveAnalysisReadiness::OpeningFailure(const UVaveExamDataMng* exam)
{
    const QString failure = exam != nullptr ? QString::fromStdString(exam->GetOpeningFailure()) : QString();
    // This return also covers a null exam, so the pointer can be used below.
    if (failure.isEmpty())
        return QString();
    if (exam->GetFrameCount() <= 0)
        return QObject::tr("Velmora can't open this exam now: %1. Open the exam again.").arg(failure);
    return QObject::tr("Velmora can't show or analyse every frame of this exam now: %1. Close the exam and open it "
                       "again.")
        .arg(failure);
}

// The caller passes the last number it has reported as `after`. With `after` 4 and a newest
// failure 6, `number` becomes 6, and a next call with 6 returns empty until a later failure comes.
// Since `after` is a copy, both arguments may be the same variable.
QString UVaveAnalysisReadiness::CalculationFailure(const UVaveExamDataMng* exam, uint64_t after, uint64_t& number)
{
    const UVaveStudy* failed = exam != nullptr ? NewestReadFailure(exam, after) : nullptr;
    if (failed == nullptr)
        return QString();
    number = failed->GetReadFailureNumber();
    // The whole-loop curve is calculated as the exam opens, not by Calculate.
    if (failed == exam->FindWholeTicStudy())
        return QObject::tr("Velmora can't read every frame of this exam now (%1), so its whole-loop curve is not "
                           "calculated. Close the exam and open it again.")
            .arg(QString::fromStdString(failed->GetReadFailure()));
    return QObject::tr("Velmora can't read every frame of this exam now (%1), so the calculation ended without a "
                       "result. Press Calculate to try again.")
        .arg(QString::fromStdString(failed->GetReadFailure()));
}
