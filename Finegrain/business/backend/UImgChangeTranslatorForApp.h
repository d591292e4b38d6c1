#pragma once

#include "AppInterestedImgChange.h"
#include "UGUID.h"

// Turns one back-end change of an image into the application's image-change
// codes. Which of the two operations the application observer calls depends
// on the image's kind: kinds whose changes map one to one ask Translate for
// a single code, the others hand the whole output to TranslateInto. The base
// translates nothing.
class UImgChangeTranslatorForApp {
public:
    UImgChangeTranslatorForApp() = default;
    virtual ~UImgChangeTranslatorForApp();
    UImgChangeTranslatorForApp(const UImgChangeTranslatorForApp&) = delete;
    UImgChangeTranslatorForApp& operator=(const UImgChangeTranslatorForApp&) = delete;

    // Adds what the change means to `output`; the base adds nothing.
    virtual void TranslateInto(const UGUID& image, int changeId, long long value, AppImgChangeBatch& output);
    // The application code of the change, 0 for none; the base answers 0.
    virtual int Translate(const UGUID& image, int changeId, long long value);
};
