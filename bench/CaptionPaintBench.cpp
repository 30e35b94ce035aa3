// One paint of a 1920-pixel gradient caption with 64 colour bands, as the
// form turns inactive: the composing off screen and the one copy to the
// window's frame. Reported as the median over repetitions, since other work
// on the machine skews means.

#include "caption/zarnCap.h"

#include <benchmark/benchmark.h>

namespace {

// A sizeable frame is 4 pixels on each side.
constexpr int WindowWidth = 1928;
constexpr int CaptionWidth = 1920;

void BM_PaintCaption(benchmark::State& state) {
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeable);
    form.SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    form.SetBounds(0, 0, WindowWidth, 400);
    form.SetCaption("Zeror Uvidozuvuz - Getting Started");
    auto* caption = new TZarnCaption(&form); // owned by the form
    caption->SetApplicationName("Ostrel");
    caption->SetNumColors(64);
    const TCaptionLayout layout =
        CaptionLayoutFor(form.BorderStyle(), form.BorderIcons(), false, WindowWidth);
    if (layout.CaptionRect.width() != CaptionWidth) {
        state.SkipWithError("the caption is not 1920 pixels wide");
        return;
    }
    for (auto _ : state)
        SendMessage(form.Handle(), WM_NCACTIVATE, 0, 0);
}

} // namespace

BENCHMARK(BM_PaintCaption)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true);
