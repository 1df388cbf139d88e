#include "app/app.h"
#include "app/wmain.h"

int main(int argc, char** argv) {
    kestrolane::App app(argc, argv);
    kestrolane::InstallWindowServices();
    app.Event_Open();
    kestrolane::wMain& window = kestrolane::wMain::Instance();
    window.show();
    return app.exec();
}
