/*
 * Makes the base translator neutral: TranslateInto leaves the batch untouched and Translate
 * answers 0.
 */
#include "UImgChangeTranslatorForApp.h"

UImgChangeTranslatorForApp::~UImgChangeTranslatorForApp() = default;

void UImgChangeTranslatorForApp::TranslateInto(const UGUID&, int, long long, AppImgChangeBatch&) {}

int UImgChangeTranslatorForApp::Translate(const UGUID&, int, long long)
{
    return 0;
}
