#pragma once

#include <QMetaType>
#include <QString>

// One file entry of the exam browser: an image of the chosen exam (or a
// patient-level follow-up file), passed between the exam table, the image
// list and its tiles.
struct UExamTableItemFileInfo
{
    // The exam's index for an exam file, the patient's for a patient-level file.
    int nExamId = -1;
    // Position of the file in its owner's list, from 0: the image list's key.
    int nFileIndex = -1;
    QString strThumbnail;
    QString strPath;
    bool bChecked = false;
    // A multi-frame loop or a joint file.
    bool bClip = false;
    QString strLabel;
    // 1 for a patient-level follow-up file, 0 for an exam file.
    int nFileLevel = 0;
    // 1 a contrast cine, 6 a photoacoustic file, 0 anything else.
    int nOpenType = 0;
    // True in function mode 0: the tile offers its quick-tool menu.
    bool bViewOnly = false;
};

Q_DECLARE_METATYPE(UExamTableItemFileInfo)
