#pragma once

#include "UChineseInput.h"

// The base of the shape-code inputs: the whole typed code is one unit,
// searched by the derived input's SearchVocablesByCode.
class ZUF_GUI_EXPORT UZiXingInput : public UChineseInput
{
public:
    UZiXingInput();
    ~UZiXingInput() override;

    // The code as the only unit (none for an empty code).
    void CutInputCode() override;
    // False for an empty code; otherwise SearchVocablesByCode and true.
    bool SearchVocables() override;
    void SearchRemainderVocables() override;
    virtual void SearchVocablesByCode(const char* sz_code) = 0;
};
