// One keystroke in the lateral-length field of the real main window (offscreen) to results and
// badges shown: the key filter, the value handler with its store, the check and calculation, the
// result display and the badge updates. Painting is not included (no event loop runs between
// the keys). Each iteration types one digit and takes it back with Backspace, so every key
// changes the value; the figure is per iteration of two keys.

#include "app/app.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include "bench_window_main.h"

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

void Key(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// The Parameters page of the open window, with 56 ft typed into the lateral length and the
// cursor after it: a design with a warning, so that badges are placed on every check.
wMain& LateralLengthOf56() {
    wMain& w = wMain::Instance();
    w.Timer1->stop();
    w.tabMain->setCurrentIndex(1);
    w.efLateralLength->setText(QStringLiteral("56"));
    w.efLateralLength->setFocus();
    w.efLateralLength->end(false);
    return w;
}

void BM_KeystrokeToResultsAndBadges(benchmark::State& state) {
    wMain& w = LateralLengthOf56();
    for (auto _ : state) {
        Key(w.efLateralLength, Qt::Key_0, QStringLiteral("0")); // 560: lateral too long, a badge
        Key(w.efLateralLength, Qt::Key_Backspace, QString());   // 56 again
    }
    if (w.efLateralLength->text() != QLatin1String("56") || Globals::SysVal->LateralLength != 56.0f)
        state.SkipWithError("the keys did not reach the field");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeystrokeToResultsAndBadges)->Unit(benchmark::kMicrosecond);

// Keys that keep the design calculating with the same messages, as most keys of a typed number
// do: the last digit selected and replaced, 56 ft to 57 ft and back, so the results change but
// their colours and the message box do not. The figure is per iteration of two such keys (the
// selection keys change nothing).
void BM_KeystrokeSameState(benchmark::State& state) {
    wMain& w = LateralLengthOf56();
    const QString messages = w.efMsgBox->toPlainText();
    for (auto _ : state) {
        w.efLateralLength->cursorBackward(true);                // the 6 selected
        Key(w.efLateralLength, Qt::Key_7, QStringLiteral("7")); // 57
        w.efLateralLength->cursorBackward(true);
        Key(w.efLateralLength, Qt::Key_6, QStringLiteral("6")); // 56 again
    }
    if (w.efLateralLength->text() != QLatin1String("56") || Globals::SysVal->LateralLength != 56.0f)
        state.SkipWithError("the keys did not reach the field");
    if (w.efMsgBox->toPlainText() != messages) state.SkipWithError("the messages changed");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeystrokeSameState)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Messages are answered at once; an error report still ends the run.
    return bench::RunWindowBenchmarks(argc, argv, {}, [] {
        Globals::SetMessageDialogHook([](const Globals::MessageRequest&) -> qint64 { return 1; });
    });
}
