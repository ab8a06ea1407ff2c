#include "captions/ArabicTextBox.h"
#include "display/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

// A caption of three lines at the narrow box width, as typed on a wide panel.
const QString caption = QString::fromUtf8("كان يا ما كان في قديم الزمان رجل يرسم القصص المصورة كل يوم");

// The baseline: the platform engine shaping the same text as one unbroken line.
void BM_ShapeOneLine(benchmark::State& state)
{
    const QFont font = ink::TextLayout::systemFont(ink::ArabicTextBox::fontSize);
    for (auto _ : state) {
        ink::TextLayout layout(caption, font, ink::TextDirection::RightToLeft);
        benchmark::DoNotOptimize(layout.lines().data());
    }
}
BENCHMARK(BM_ShapeOneLine);

// What each keystroke in a caption costs: the whole box laid out again from nothing.
void BM_CaptionRelayout(benchmark::State& state)
{
    ink::ArabicTextBox box(QStringLiteral(" "), 200);
    for (auto _ : state) {
        box.setText(caption);
        benchmark::DoNotOptimize(box.children().data());
    }
}
BENCHMARK(BM_CaptionRelayout);

} // namespace
