#pragma once

#include "AppInterestedImgChange.h"
#include "UChangeObserver.h"
#include "UGUID.h"

#include <map>

class UAppImgChangeHandler;
class UImgChangeTranslatorForApp;

// The changes of one delivery, per image GUID: change identifier -> value.
using UImgChangeTable = std::map<UGUID, std::map<int, long long>>;

// The chief controller's application observer: it turns the back end's
// changes of one command or parameter message into the application's
// image-change codes, per image, with the translator of the image's kind,
// and hands the result to every registered application handler.
class UChangeObserverForApp : public UChangeObserver {
public:
    // The changes are translated as TranslateChanges translates their table:
    // a change recorded twice for an image counts with its last value.
    // Nothing reaches the handlers when any image's changes hold 3952 or
    // 3955, or when nothing translates.
    void OnChange(const UChangeSet& changes) override;
};

// The process-wide handler set, ordered by address, not owned. A second
// registration of a handler changes nothing; a null one is reported and
// refused.
void RegisterAppImgChangeHandler(UAppImgChangeHandler* rst);
// Takes a handler out of the set before it goes; an unknown one is ignored.
void UnregisterAppImgChangeHandler(UAppImgChangeHandler* rst);

// The translator table by image kind. The table owns every translator it is
// handed: the first one of a kind stays for the program's life, a later one
// of the same kind is deleted at once. A null translator is reported.
void RegisterImgChangeTranslator(int kind, UImgChangeTranslatorForApp* p_img_change_translate);
// The 2-D translator for the back end's images (kind 1).
void RegisterDefaultImgChangeTranslators();
UImgChangeTranslatorForApp* FindImgChangeTranslator(int kind);
// Empties the translator table (deleting its translators), so that a test
// leaves the table as it found it.
void ClearImgChangeTranslatorsForTesting();

// The application codes of a delivery: the interested changes of every
// image, translated; the null GUID's set {178} whenever `changes` holds
// anything; each image's set reduced.
void TranslateChanges(const UImgChangeTable& changes, AppImgChangeBatch& output);
// The codes of one change of one image, added to `output`.
void TranslateChange(const UGUID& image, int changeId, long long value, AppImgChangeBatch& output);
// Per image: removal (20) stands alone, then creation (27) stands alone,
// and a change 19 drops the frame change (17).
void ReduceAppChanges(AppImgChangeBatch& output);
void AddAppChange(int code, const UGUID& image, AppImgChangeBatch& output);
