#pragma once

// What the import worker reports about the one file it is filing: the
// percentage reached within the file, then the outcome with the archive
// indexes of the filed file. The worker owns the notify of its file and
// deletes it after OnFinished.
class UProgressNotity {
public:
    virtual ~UProgressNotity();

    // 0 to 100 within the file.
    virtual void OnProgress(int percent) = 0;
    virtual void OnFinished(int exam_file_index, int patient_index, int study_index, int series_index,
                            bool failed) = 0;
};
