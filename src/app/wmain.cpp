#include "app/wmain.h"

#include "model/globals.h"
#include "model/pipe_class_type.h"

namespace kestrolane {

wMain& wMain::Instance() {
    static wMain* instance = nullptr;
    if (!instance) instance = new wMain();
    return *instance;
}

wMain::wMain() : QMainWindow(nullptr) {
    Globals::PrefValues[0] = std::make_shared<PrefType>();
    Globals::PrefValues[1] = std::make_shared<PrefType>();
    auto pipes = std::make_shared<PipeClassType>();
    pipes->Constructor();
    Globals::PipeData = pipes;
    setObjectName(QStringLiteral("wMain"));
    setWindowTitle(QStringLiteral("Kestrolane"));
    resize(800, 600);
}

} // namespace kestrolane
