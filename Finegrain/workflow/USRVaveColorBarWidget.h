#pragma once

#include <QWidget>

#include <string>
#include <vector>

struct UFinegrainMapBarParam;

// The colour scale of an image: one vertical gradient column per colour map
// bar, side by side in a 24-pixel strip centred in the widget, with the
// value range of the first bar that has one written above and below it.
// The map bars belong to the parameter pack and outlive the widget.
class USRVaveColorBarWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 200;
    static constexpr int kStripWidth = 24;

    USRVaveColorBarWidget(QWidget* parent, std::vector<const UFinegrainMapBarParam*> mapBars);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A map bar's "no value".
    static bool IsUnset(float value);

    float m_fMaxValue = -9999.0f;
    float m_fMinValue = -9999.0f;
    std::string m_strUnit;
    std::vector<const UFinegrainMapBarParam*> m_vecMapBars;
};
