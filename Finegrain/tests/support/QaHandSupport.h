#pragma once

// The quality-analysis tools as a hand uses them: the synthetic exam packed
// as a scanner packs it (one ultrasound region over the whole B frame) and
// opened in the window the program builds with the factory layout file,
// over the definitions the build ships; every event goes through the window
// (HandMouse). What a hand does there and what it reads back: the panel's
// buttons pressed where they are drawn, the image's pixels, the finished
// ellipse rulers, the exported sheet.

#include "HandMouse.h"
#include "QaRulerSupport.h"
#include "UEllipseDrawer.h"
#include "UMeasView.h"
#include "URuler.h"
#include "URulerEllipse.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qa_ruler_test
{
struct HandQaExam : QaRulerExam {
    bool ShippedDefinitions() const override { return true; }
    std::string RegionOption() const override { return WholeFrameRegion(truth); }
    void AddSettings(std::ostream&& settings) override
    {
        settings << "LayoutInfo=" << VELMORA_LAYOUT_FILE << "\n";
        QaRulerExam::AddSettings(std::move(settings));
    }

    // Quality analysis entered, the window at `size`, the image view found
    // and a hand on the window's mouse.
    void OpenAt(QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(EnterQA());
        run->window->resize(size);
        Pump(300);
        image = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(image, nullptr);
        hand = std::make_unique<HandMouse>(run->window.get(), &Pump);
    }
    static void Pump(int ms) { PumpUntil([] { return false; }, ms); }

    // The size of a super-resolution pixel in micrometres, as the exam was
    // made.
    double PixelUm() const
    {
        const VMFixture vm = Memory();
        return double(vm.sampGap) / double(vm.zoomAfterDSC) * 1000.0;
    }

    // The hand moves to a widget of the window and clicks it.
    void ClickOn(QWidget* widget)
    {
        hand->MoveTo(widget->mapTo(run->window.get(), widget->rect().center()), 8);
        hand->Click();
    }
    // A button of the function panel pressed where it is drawn.
    QPushButton* Press(const QString& caption)
    {
        QPushButton* button = ButtonOf(qaPanel->GetFuncPanel(), caption);
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (button == nullptr)
            return nullptr;
        ClickOn(button);
        EXPECT_TRUE(PumpUntil([&] { return button->isChecked(); }, 2000)) << caption.toStdString();
        return button;
    }
    // The window point over a pixel of the super-resolution image.
    QPoint On(QPointF pixel) const { return hand->ImagePoint(image, pixel); }
    // The rulers go, by the panel's "Del.All".
    void DeleteAll()
    {
        ClickOn(ButtonOf(qaPanel->GetFuncPanel(), "Del.All"));
        ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 0; }, 3000)) << TableText(*table);
    }

    // The hand exports the measurement results into a folder of their own;
    // the sheet's text.
    std::string ExportedSheet()
    {
        const std::filesystem::path target = dir / ("export" + std::to_string(++exports));
        std::filesystem::create_directories(target);
        ExportResultsInto(target);
        src_launcher_test::ModalBoxAnswers answers({{1}, {1}});
        ClickOn(run->Button(3));
        EXPECT_TRUE(PumpUntil([&] { return answers.Answered() == 2; }, 5000));
        EXPECT_TRUE(answers.Texts().contains("Export completed.")) << answers.Texts().join("|").toStdString();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
            if (entry.path().filename().string().rfind("SR_VAVE_QA_", 0) == 0)
                return ReadWholeFile(entry.path().string());
        return std::string();
    }

    // The ellipses of the package's finished ellipse rulers, in the order
    // the rulers were made, each with the second ellipse its ruler drew
    // (the inner one of a fixed ratio, the shell of a shell ratio; empty
    // when it drew none).
    static std::vector<std::pair<UEllipse, UEllipse>> FinishedEllipses()
    {
        std::vector<std::pair<UEllipse, UEllipse>> found;
        for (URuler* ruler : UMeasView::GetRulerList()) {
            auto* ellipse = dynamic_cast<URulerEllipse*>(ruler);
            auto* drawer = ellipse != nullptr ? dynamic_cast<UEllipseDrawerBase*>(ellipse->GetOutliner(0)) : nullptr;
            std::pair<UEllipse, UEllipse> shapes;
            if (drawer == nullptr || !ellipse->IsFinished() || !drawer->GetEllipse(shapes.first))
                continue;
            if (ellipse->GetShellDrawer() != nullptr)
                ellipse->GetShellDrawer()->GetEllipse(shapes.second);
            found.push_back(shapes);
        }
        return found;
    }
    // The four axis ends of an ellipse, as the package hands a region on.
    static std::vector<UPoint> AxisEnds(const UEllipse& e)
    {
        return {e.GetA().GetStart(), e.GetA().GetEnd(), e.GetB().GetStart(), e.GetB().GetEnd()};
    }

    UImageViewWithZufScreen* image = nullptr;
    std::unique_ptr<HandMouse> hand;
    int exports = 0;
};
} // namespace qa_ruler_test
