#pragma once
// For the harnesses that lay out pages or decode pictures with Qt's GUI classes: a GUI
// application on the offscreen platform, made before the shared start.

#include "fuzz_support.h"

#include <QGuiApplication>

namespace kestrolane::fuzz {

// Called from LLVMFuzzerInitialize in place of Start().
inline void StartGui(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    Start(argc, argv);
}

} // namespace kestrolane::fuzz
