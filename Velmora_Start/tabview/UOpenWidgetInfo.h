#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// One open request of the exam browser and one entry of the tab view's
// open-file list, copied by value. The sender leaves the key empty; the tab
// view gives each new open its key.
struct UOpenWidgetInfo
{
    enum OpenType
    {
        OPEN_TYPE_VIEWER = 0,
        OPEN_TYPE_VAVE = 1,
        OPEN_TYPE_QUIVER = 2,
        OPEN_TYPE_ELASTO = 3,
        OPEN_TYPE_VAVE_RESULT = 4,
        OPEN_TYPE_SRCEUS = 5,
        OPEN_TYPE_PAU = 6
    };

    QString strPath;
    QString strKey;
    int nType = OPEN_TYPE_VIEWER;
    QString strName;
    // The archive index of the exam; kNoExam for entries that stand for no
    // single exam (joint and follow-up probes, the Setting and Help pages).
    int nExamId = kNoExam;
    // What the open reads besides strPath and nExamId, so that none of it
    // is deleted under its program and a repeated request finds it: the
    // path it was opened with once a save moved strPath to the saved file,
    // and the source files and exams of a joint analysis or a follow-up.
    QString strOpenedPath;
    QStringList listSourcePaths;
    QVector<int> vecSourceExams;

    // Archive indexes start at 1.
    static constexpr int kNoExam = -1;
};

Q_DECLARE_METATYPE(UOpenWidgetInfo)
