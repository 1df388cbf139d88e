// What a news page costs the window: the page rebuilt as our own document (NewsDocument), given to
// the news page's viewer (platform::HtmlView, shown at the size the Start tab gives it), laid out to
// its end and its visible part painted. One row for each hostile page the rebuild was made for, and
// one for a page at every bound of the rebuilt document together. Runs headless (offscreen shows
// windows too).

#include "help/core/news_document.h"
#include "platform/html_view.h"

#include "bench_widget_main.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace kestrolane;

namespace {

const QUrl kAddress(QStringLiteral("http://news.example/directlinks/KLNews/index.html"));

QString repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

const QString kStart = QStringLiteral("<html><body><h1>Hostile news</h1>");

// The pages of the rows, by name.
QString hostilePage(const std::string& name) {
    if (name == "unended_quote") return kStart + "<b a='x'y'\">" + repeated("<div>x", 16000);
    if (name == "quotes") return kStart + repeated("<'s'>'", 200000);
    if (name == "nested_tables_24") return kStart + repeated("<table><tr><td>x</td><td>", 24) + "deep";
    if (name == "style_and_spans") {
        QString page = QStringLiteral("<html><head><style>");
        for (int i = 0; i < 150000; ++i)
            page += QStringLiteral(".c%1 { color: red }\n").arg(i);
        page += QStringLiteral("</style></head><body>");
        for (int i = 0; i < 9000; ++i)
            page += QStringLiteral("<span class=\"c%1\">x</span>").arg(i * 16);
        return page;
    }
    if (name == "wide_cells")
        return kStart + "<table>" + repeated("<tr><td colspan=\"1000000\">x</td></tr>", 300);
    if (name == "long_word") return kStart + "<p>" + repeated("w", 400 * 1024);
    if (name == "long_words")
        return kStart + repeated("<p>wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww</p>", 2000);
    if (name == "deep_inline") return kStart + repeated("<b><i><u><em><span>", 2000) + "deep";
    if (name == "entities")
        return kStart + repeated("<p>&amp;&#233;&nbsp;&lt; &amp;&#233;&nbsp;&lt;</p>", 20000);
    if (name == "many_attributes") {
        QString page = kStart;
        for (int t = 0; t < 300; ++t) {
            page += QStringLiteral("<span");
            for (int i = 0; i < 150; ++i)
                page += QStringLiteral(" a%1").arg(i);
            page += QStringLiteral(">x</span>");
        }
        return page;
    }
    if (name == "at_every_bound") {
        // A table of the most places, the most pictures, lists at their depth, then paragraphs of
        // emphasis, links and long words up to the bounds on elements and text.
        QString page = kStart + "<table border=\"1\">";
        for (int r = 0; r < NewsDocument::kMaxCells / NewsDocument::kMaxColumns; ++r)
            page += "<tr>" + repeated("<td>cell text</td>", NewsDocument::kMaxColumns) + "</tr>";
        page += QStringLiteral("</table>");
        for (int i = 0; i < NewsDocument::kMaxPictures; ++i)
            page += QStringLiteral("<img src=\"p%1.png\" width=\"40\" height=\"30\">").arg(i);
        page += repeated("<ul><li>one<ul><li>two<ol><li>three<li>four</ol></ul></ul>", 60);
        page += repeated("<p><b>News</b> of <i>the</i> month</p><p><a href=\"2024/item.html\">News</a> "
                         "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww</p>",
                         1000);
        return page;
    }
    return {};
}

const char* const kPages[] = {"unended_quote", "quotes",          "nested_tables_24", "style_and_spans",
                              "wide_cells",    "long_word",       "long_words",       "deep_inline",
                              "entities",      "many_attributes", "at_every_bound"};

void report(benchmark::State& state, const NewsDocument& page) {
    const NewsDocument::Counts& written = page.Written();
    state.counters["elements"] = written.elements;
    state.counters["characters"] = written.characters;
    state.counters["pictures"] = written.pictures;
    state.counters["cells"] = written.cells;
    state.counters["blocks"] = written.blocks;
    state.counters["cut"] = int(page.CutShort());
}

// The server's page read and written again: the part before Qt sees anything.
void BM_Rebuild(benchmark::State& state, const std::string& name) {
    const QString page = hostilePage(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsDocument::Rebuild(page, kAddress, kAddress).Html().size());
    report(state, NewsDocument::Rebuild(page, kAddress, kAddress));
}

// The page rebuilt, set in the shown viewer, laid out to its end and painted where it is seen.
void BM_ShownViewer(benchmark::State& state, const std::string& name) {
    const QString page = hostilePage(name);
    platform::HtmlView view;
    view.resize(350, 595); // HTMLViewer1 on the Start tab
    view.show();
    QCoreApplication::processEvents();
    if (!view.isVisible()) {
        state.SkipWithError("the viewer is not shown");
        return;
    }
    for (auto _ : state) {
        const NewsDocument rebuilt = NewsDocument::Rebuild(page, kAddress, kAddress);
        view.clear();
        view.setHtml(rebuilt.Html());
        QTextDocument& document = *view.document();
        benchmark::DoNotOptimize(document.documentLayout()->blockBoundingRect(document.lastBlock()));
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
    report(state, NewsDocument::Rebuild(page, kAddress, kAddress));
    state.counters["height"] = view.document()->size().height();
}

const bool registered = [] {
    for (const char* name : kPages) {
        benchmark::RegisterBenchmark((std::string("BM_Rebuild/") + name).c_str(), BM_Rebuild,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ShownViewer/") + name).c_str(), BM_ShownViewer,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

// More benchmarks of the news page go here, before main.

int main(int argc, char** argv) {
    return bench::RunWidgetBenchmarks(argc, argv);
}
