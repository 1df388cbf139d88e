#pragma once
// The program's message dialog on QMessageBox: a message, an explanation, an icon and one to
// three buttons, answering 1 (action), 2 (alternate) or 0 (cancel or closed any other way).

#include "model/globals.h"

namespace kestrolane::platform {

qint64 ShowMessageDialog(const Globals::MessageRequest& request);

// Installs ShowMessageDialog as Globals::DisplayMessage's dialog.
void InstallMessageDialog();

} // namespace kestrolane::platform
