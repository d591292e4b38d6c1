/*
 * Provides one shared registry of exam SD type sources, created on first use.
 */
#include "UObExamSDTypeSource.h"

UObExamSDTypeSource::~UObExamSDTypeSource() = default;

UObExamSDTypeSourceMng* UObExamSDTypeSourceMng::Instance()
{
    static UObExamSDTypeSourceMng s_instance;
    return &s_instance;
}
