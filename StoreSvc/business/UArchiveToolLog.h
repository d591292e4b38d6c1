#pragma once

// Every line the archive tool writes to the system log, with the logger it
// goes to. The texts and loggers live together in the source file so that
// they are read, and changed, in one place.
class UArchiveToolLog
{
public:
    // Lines of filing one file (the temporary copy is named).
    static void FailToLoad(const char* temp_path);
    static void CannotReadExamInformation(const char* temp_path);
    static void FailToSavePatientInfo();
    static void SaveImgFailed(const char* temp_path);

    // Lines of storing the image (the per-image folder is named).
    static void FailToCreateFolder(const char* image_folder);
    static void FailToSaveThumbnail(const char* image_folder);
    static void FailToSaveRegionPara(const char* image_folder);
    static void FailToSaveBasicInfo(const char* image_folder);
    static void FailToCopyDcm();
    static void SaveExamFileFailed();

#ifdef VELMORA_LAUNCHER_BUILD
    // The launcher's own lines: deleting images, and its copy of a file to
    // be filed (the outcome).
    static void FailToDeleteExamFiles();
    static void CopyOneFileWin(bool copied);
#endif
};
