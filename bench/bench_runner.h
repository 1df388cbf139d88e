#pragma once
// Starts this program again N times with the offscreen platform in a fresh home folder and
// prints the wall-clock time of each run, the median and the minimum, in milliseconds. Given a
// reference program as well, the two take turns, run for run, so that both see the same machine
// (a busy moment slows both alike), and the ratio of the medians is printed too.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench_runner {

// One run of the program in the given home folder: its wall-clock time in milliseconds, or a
// negative number when it failed.
inline double TimeOneRun(const QString& program, const QString& home) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace bench_runner

inline int RunAndReport(const char* program, int runs, const char* reference = nullptr) {
    using namespace bench_runner;
    if (runs < 1) return 1;
    QTemporaryDir home, referenceHome;
    std::vector<double> times, referenceTimes;
    for (int i = 0; i < runs; ++i) {
        const double time = TimeOneRun(QString::fromLocal8Bit(program), home.path());
        if (time < 0) {
            std::fprintf(stderr, "run %d failed\n", i);
            return 1;
        }
        times.push_back(time);
        if (!reference) continue;
        const double referenceTime = TimeOneRun(QString::fromLocal8Bit(reference), referenceHome.path());
        if (referenceTime < 0) {
            std::fprintf(stderr, "run %d of %s failed\n", i, reference);
            return 1;
        }
        referenceTimes.push_back(referenceTime);
    }
    std::printf("%s: runs %d, median %.1f ms, min %.1f ms\n", program, runs, Median(times),
                *std::min_element(times.begin(), times.end()));
    if (reference) {
        std::printf("%s: runs %d, median %.1f ms, min %.1f ms\n", reference, runs, Median(referenceTimes),
                    *std::min_element(referenceTimes.begin(), referenceTimes.end()));
        std::printf("ratio of the medians, taken in turns: %.2f\n", Median(times) / Median(referenceTimes));
    }
    return 0;
}
