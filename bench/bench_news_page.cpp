// What a hostile news page costs the window: the check of a 4 MB page before it is laid out, and
// the layout of pages at the check's bounds (nesting, elements) in the news page's viewer
// (platform::HtmlView at the viewer's size). Runs headless.

#include "help/core/news_content.h"
#include "platform/html_view.h"

#include "bench_widget_main.h"
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace kestrolane;

namespace {

QString repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

// The check of a page of the byte budget's size: one nested 200,000 deep, one flat.
void BM_CheckDeepPage(benchmark::State& state) {
    const QString page = repeated("<div>", 200000) + repeated("</div>", 200000);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsContent::NestingDepth(page));
}
BENCHMARK(BM_CheckDeepPage)->Unit(benchmark::kMicrosecond);

void BM_CheckFlatPage(benchmark::State& state) {
    const QString page = repeated("<p><b>news</b> text <a href=\"x.html\">link</a></p>\n", 80000);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsContent::NestingDepth(page));
}
BENCHMARK(BM_CheckFlatPage)->Unit(benchmark::kMillisecond);

// A page nested as deep as the check lets through, laid out in the viewer.
void BM_LayoutAtTheBound(benchmark::State& state, const char* open, const char* close) {
    const int depth = NewsContent::kMaxNesting;
    const QString page = repeated(open, depth) + QStringLiteral("news") + repeated(close, depth);
    platform::HtmlView view;
    view.resize(350, 595);
    for (auto _ : state) {
        view.setHtml(page);
        benchmark::DoNotOptimize(view.document()->size());
    }
}
BENCHMARK_CAPTURE(BM_LayoutAtTheBound, divs, "<div>", "</div>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutAtTheBound, tables, "<table><tr><td>", "</td></tr></table>")
    ->Unit(benchmark::kMillisecond);

// Pages the check lets through at its other bounds, laid out in the viewer: as many elements as it
// takes (flat, and in cells of one table), and elements Qt nests without their end tags (items
// holding paragraphs) as deep as it takes.
void BM_LayoutOfAcceptedPage(benchmark::State& state, const char* head, const char* piece, int times) {
    const QString page = QString::fromLatin1(head) + repeated(piece, times);
    if (!NewsContent::WithinBounds(NewsContent::PageShape(page))) {
        state.SkipWithError("the page is not accepted");
        return;
    }
    platform::HtmlView view;
    view.resize(350, 595);
    for (auto _ : state) {
        view.setHtml(page);
        benchmark::DoNotOptimize(view.document()->size());
    }
}
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, spans, "", "<span>x</span>", NewsContent::kMaxElements)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, cells, "<table><tr>", "<td>x</td>", NewsContent::kMaxElements - 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, items, "", "<li><p>x", NewsContent::kMaxNesting / 2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWidgetBenchmarks(argc, argv);
}
