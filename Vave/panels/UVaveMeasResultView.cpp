#include "UVaveMeasResultView.h"

UVaveMeasResultView::UVaveMeasResultView(QWidget* parent) : QFrame(parent)
{
    setStyleSheet("UVaveMeasResultView{background:transparent;border:1px solid #414141}");
    setFixedWidth(kWidth);
}

UVaveMeasResultView::~UVaveMeasResultView() = default;

void UVaveMeasResultView::StartDefaultMeas() {}
