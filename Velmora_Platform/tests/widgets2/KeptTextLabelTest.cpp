// A label that keeps what it painted per text, beside the same label painted
// as a plain QLabel: through texts that come again and every change that may
// alter the painting, both windows hold the same pixels after every paint.

#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"
#include "UKeptTextLabel.h"

#include <QApplication>
#include <QBackingStore>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A window filled with a colour of its own choosing (a change the label is
// not told of), with a kept label over it.
class LabelWindow : public QWidget
{
public:
    explicit LabelWindow(bool keep) : m_pLabel(new UKeptTextLabel("Time(s):0.00/3.96", this))
    {
        m_pLabel->SetKeeping(keep);
        m_pLabel->setStyleSheet("font-size: 18px; color: white;");
        m_pLabel->setGeometry(10, 5, 175, 35);
        resize(200, 50);
    }
    UKeptTextLabel* Label() const { return m_pLabel; }
    void SetFill(const QColor& fill)
    {
        m_Fill = fill;
        update();
    }
    // What the window's image holds.
    QImage Shown() const
    {
        const auto* device = dynamic_cast<const QImage*>(backingStore()->paintDevice());
        return device != nullptr ? device->copy(rect()) : QImage();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_Fill);
        // Something under the label that is not one colour.
        painter.fillRect(QRect(0, 0, width() / 3, height()), m_Fill.darker());
    }

private:
    UKeptTextLabel* m_pLabel;
    QColor m_Fill = QColor(40, 40, 40);
};

class KeptTextLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (bool keep : {true, false})
        {
            auto window = std::make_unique<LabelWindow>(keep);
            window->show();
            m_Windows.push_back(std::move(window));
        }
        QApplication::processEvents();
    }

    // Applies `change` to both labels' windows, paints the labels and
    // compares what the windows hold.
    void Step(const std::string& name, const std::function<void(LabelWindow&)>& change,
              const std::function<void(UKeptTextLabel&)>& paint)
    {
        for (const auto& window : m_Windows)
        {
            change(*window);
            QApplication::processEvents();
            paint(*window->Label());
        }
        const QImage kept = m_Windows[0]->Shown();
        ASSERT_FALSE(kept.isNull()) << name;
        EXPECT_TRUE(kept == m_Windows[1]->Shown()) << name;
    }

    std::vector<std::unique_ptr<LabelWindow>> m_Windows;
};
} // namespace

TEST_F(KeptTextLabelTest, PaintsWhatThePlainLabelPaints)
{
    const auto text = [](const QString& value) {
        return [value](LabelWindow& window) { window.Label()->setText(value); };
    };
    const auto whole = [](UKeptTextLabel& label) { label.repaint(); };
    const auto nothing = [](LabelWindow&) {};
    const char* const texts[] = {"Time(s):0.04/3.96", "Time(s):0.08/3.96", "Frame:3/100", "Time(s):0.04/3.96"};
    // Twice through: the second time every text is kept.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* value : texts)
            Step(value, text(value), whole);
    const int keptBefore = m_Windows[0]->Label()->KeptPaints();
    EXPECT_GE(keptBefore, 4);
    EXPECT_EQ(m_Windows[1]->Label()->KeptPaints(), 0);

    const struct
    {
        const char* name;
        std::function<void(LabelWindow&)> change;
        std::function<void(UKeptTextLabel&)> paint;
    } changes[] = {
        {"a kept text again", text("Time(s):0.08/3.96"), whole},
        {"another picture under it", [](LabelWindow& w) { w.SetFill(QColor(0, 60, 90)); }, whole},
        {"the kept text over it", text("Time(s):0.04/3.96"), whole},
        {"half of it painted", nothing, [](UKeptTextLabel& l) { l.repaint(QRect(0, 0, 80, 35)); }},
        {"centred", [](LabelWindow& w) { w.Label()->setAlignment(Qt::AlignCenter); }, whole},
        {"another font", [](LabelWindow& w) { w.Label()->setFont(QFont(QtWidgetTestApp::kStandardFont, 9)); },
         whole},
        {"another colour",
         [](LabelWindow& w) {
             QPalette palette = w.Label()->palette();
             palette.setColor(QPalette::WindowText, Qt::yellow);
             w.Label()->setPalette(palette);
         },
         whole},
        {"another style sheet", [](LabelWindow& w) { w.Label()->setStyleSheet("font-size: 12px; color: red;"); },
         whole},
        {"disabled", [](LabelWindow& w) { w.Label()->setEnabled(false); }, whole},
        {"enabled", [](LabelWindow& w) { w.Label()->setEnabled(true); }, whole},
        {"narrower, the text cut", [](LabelWindow& w) { w.Label()->resize(60, 35); }, whole},
        {"moved", [](LabelWindow& w) { w.Label()->move(30, 10); }, whole},
        {"an indent", [](LabelWindow& w) { w.Label()->setIndent(7); }, whole},
        {"a frame", [](LabelWindow& w) { w.Label()->setFrameShape(QFrame::Box); }, whole},
        {"rich text", text("<b>Frame</b>:1/2"), whole},
        {"plain again", text("Frame:1/2"), whole},
        {"empty", text(""), whole},
    };
    for (const auto& c : changes)
    {
        // Each change painted, then its text painted again from what was
        // kept (or painted afresh where nothing may be used again).
        Step(c.name, c.change, c.paint);
        Step(std::string(c.name) + ", again", nothing, c.paint);
    }
    EXPECT_GT(m_Windows[0]->Label()->KeptPaints(), keptBefore);
}

// A label keeps a bounded number of texts; later ones are painted as usual.
TEST_F(KeptTextLabelTest, KeepsAtMostItsLimitOfTexts)
{
    UKeptTextLabel* label = m_Windows[0]->Label();
    for (int i = 0; i < UKeptTextLabel::kMaxTexts + 20; ++i)
    {
        label->setText(QString("Frame:%1/999").arg(i));
        label->repaint();
    }
    EXPECT_EQ(label->KeptTexts(), UKeptTextLabel::kMaxTexts);
    const int kept = label->KeptPaints();
    label->setText("Frame:3/999");
    label->repaint();
    EXPECT_EQ(label->KeptPaints(), kept + 1);
    label->setText(QString("Frame:%1/999").arg(UKeptTextLabel::kMaxTexts + 5));
    label->repaint();
    EXPECT_EQ(label->KeptPaints(), kept + 1);
}

// Painted into a picture of its own (grabbed), the label gives what the
// plain one gives.
TEST_F(KeptTextLabelTest, AGrabGivesThePlainPicture)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& window : m_Windows)
        {
            window->Label()->setText("Frame:7/100");
            window->Label()->repaint();
        }
        EXPECT_EQ(m_Windows[0]->Label()->grab().toImage(), m_Windows[1]->Label()->grab().toImage()) << pass;
    }
}
