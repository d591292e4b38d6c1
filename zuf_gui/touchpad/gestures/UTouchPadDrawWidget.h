#pragma once

#include "UPoint.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UImage;
class UZavazevLineWidget;
struct UGestureInfo;

// A finger-painting surface: each move of a touch drag adds a straight
// segment from the previous to the current point in the brush colour.
// Segments can be undone in steps, the canvas cleared, tested for emptiness
// and captured. The segments live in a transparent child layer made at the
// first segment.
class ZUF_GUI_EXPORT UTouchPadDrawWidget : public UWidget
{
public:
    UTouchPadDrawWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadDrawWidget() override;

    UTouchPadDrawWidget(const UTouchPadDrawWidget&) = delete;
    UTouchPadDrawWidget& operator=(const UTouchPadDrawWidget&) = delete;

    const char* GetClassName() const override { return "UTouchPadDrawWidget"; }

    void SetBrushColor(unsigned colour) { m_nBrushColor = colour; }
    unsigned GetBrushColor() const { return m_nBrushColor; }
    // How many segments one undo removes; below 0 an undo removes none.
    void SetEveryTimeBackSteps(int steps) { m_nBackSteps = steps; }
    int GetEveryTimeBackSteps() const { return m_nBackSteps; }

    // Removes the last segments, as many as the undo step count.
    void ExecutePullback();
    // Removes every segment with the line layer.
    void ClearCanvas();
    bool IsBlank() const;
    // A new image of the pad as shown (the caller deletes it); null when it
    // cannot be captured.
    UImage* SaveCanvas();
    // The number of segments drawn and not undone.
    int GetSegmentCount() const;

    // A drag move (neither the first nor the last event, not cancelled)
    // adds a segment from the record's previous to its current point.
    virtual void OnTPGesture(UGestureInfo* info);
    void TPGesture(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

protected:
    void DrawLine(UPoint& from, UPoint& to);

private:
    void CreatZavazevLineWidget();

    unsigned m_nBrushColor = 0xFF000000u;
    UZavazevLineWidget* m_pLineWidget = nullptr; // owned (a child)
    int32_t m_nBackSteps = 1;
};
