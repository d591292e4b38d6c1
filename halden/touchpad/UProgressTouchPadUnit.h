#pragma once

#include "HaldenExport.h"
#include "UTouchPadProgressBar.h"
#include "UWidget.h"

#include <string>

class UCurProgressParam;

// A touch-panel progress unit: an optional bar, a caption and the progress
// record of the bound parameter, which it turns into caption texts. The
// record belongs to the parameter; the bar is the unit's child. The skin's
// delegate for the type code draws it.
class HALDEN_EXPORT UProgressTouchPadUnit : public UWidget
{
public:
    static constexpr int TYPE_CODE = 208;

    UProgressTouchPadUnit(UObject* parent, short x, short y, short width, short height);
    ~UProgressTouchPadUnit() override;

    int GetType() const override { return TYPE_CODE; }

    // --- operations the kinds override ---------------------------------------------------
    // A null record is reported (and stored). With a bar and a record at a
    // value of 0 or more the bar takes the record's total and value.
    virtual void SetCurrentProgress(UCurProgressParam* p_cur_progress);
    virtual UCurProgressParam* GetCurrentProgress() { return m_pCurrentProgress; }
    // The record's parameter text, else "current / total".
    const char* GetCaption() override;
    // The parameter text, else the 1-based current value.
    virtual const char* GetFirstCaption();
    // The record's unit beside a parameter text, else " / total".
    virtual const char* GetSecondCaption();
    virtual bool IsHaveCaption();
    virtual void SetProgressBarUiStyle(ProgressUiStyle style);
    virtual std::string GetSubCaption() { return m_strSubCaption; }
    virtual std::string GetSubParam() { return m_strSubParam; }
    virtual void ShowSubLabel() {}

    ProgressTouchPadWidgetState GetState() const;
    void SetState(ProgressTouchPadWidgetState state);
    void SetNeedPaintCaption(bool need) { m_bNeedPaintCaption = need; }
    bool IsNeedPaintCaption() const { return m_bNeedPaintCaption; }
    // A null text is ignored; a text that is not empty shows the sub label.
    void SetSubParam(const char* text);
    // The units keep no sub caption of their own.
    void SetSubCaption(const char*) {}
    UTouchPadProgressBar* GetProgressBar() const { return mProgressBar; }

protected:
    static constexpr int kCaptionSize = 128;

    // Frees the bar there was; the new one is a child of this unit.
    void ReplaceProgressBar(UTouchPadProgressBar* bar);
    // Top-aligned and centred across with the vertical margin when there
    // is a bar; centred both ways otherwise.
    void AlignText(short barMargin);

private:
    UTouchPadProgressBar* mProgressBar = nullptr;
    ProgressTouchPadWidgetState mCurrState = Min_State;
    UCurProgressParam* m_pCurrentProgress = nullptr;
    bool m_bNeedPaintCaption = true;
    std::string m_strSubCaption;
    std::string m_strSubParam;
    char m_szCaption[kCaptionSize] = {};
    char m_szFirstCaption[kCaptionSize] = {};
    char m_szSecondCaption[kCaptionSize] = {};
};
