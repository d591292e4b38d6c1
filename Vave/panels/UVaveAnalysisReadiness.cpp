#include "UVaveAnalysisReadiness.h"

#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveExamDataMng.h"
#include "UVaveWholeTICStudy.h"
#include "UViewConfirmDlg.h"

#include <QObject>

namespace
{
const char* const kLogger = "vave.window";
} // namespace

QString UVaveAnalysisReadiness::Refusal(UVaveExamDataMng* exam, Action action)
{
    const QString what = action == Action::Calculate ? QObject::tr("calculate")
                         : action == Action::Save    ? QObject::tr("save the analysis")
                                                     : QObject::tr("export its data");
    const QString failure = exam != nullptr ? QString::fromStdString(exam->GetOpeningFailure()) : QString();
    if (exam == nullptr || exam->GetFrameCount() <= 0)
        return failure.isEmpty()
                   ? QObject::tr("The exam's frames are not loaded, so Velmora can't %1.").arg(what)
                   : QObject::tr("The exam's frames are not loaded (%1), so Velmora can't %2. Open the exam again.")
                         .arg(failure, what);
    if (!failure.isEmpty())
        return QObject::tr("Not every frame of the exam could be loaded (%1), so Velmora can't %2. Close the exam "
                           "and open it again.")
            .arg(failure, what);
    if (action == Action::Export)
        return QString();
    const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
    if (whole != nullptr && whole->IsCalculated())
        return QString();
    if (!exam->IsPageOpened())
        return QObject::tr("The launcher has not opened the exam's page yet, so its frames are not loaded and "
                           "Velmora can't %1.")
            .arg(what);
    return QObject::tr("The whole-loop curve is not calculated yet, so Velmora can't %1.").arg(what);
}

bool UVaveAnalysisReadiness::RefuseIfNotReady(QWidget* parent, UVaveExamDataMng* exam, Action action)
{
    const QString refusal = Refusal(exam, action);
    if (refusal.isEmpty())
        return false;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("Refused: %s", refusal.toUtf8().constData()));
    UViewConfirmBox(parent, UVIEW_DLG_WARNING, QObject::tr("Warning"), refusal, QObject::tr("OK"), QString(),
                    QString());
    return true;
}

QString UVaveAnalysisReadiness::OpeningFailure(const UVaveExamDataMng* exam)
{
    const QString failure = exam != nullptr ? QString::fromStdString(exam->GetOpeningFailure()) : QString();
    if (failure.isEmpty())
        return QString();
    if (exam->GetFrameCount() <= 0)
        return QObject::tr("Velmora can't open this exam now: %1. Open the exam again.").arg(failure);
    return QObject::tr("Velmora can't show or analyse every frame of this exam now: %1. Close the exam and open it "
                       "again.")
        .arg(failure);
}
