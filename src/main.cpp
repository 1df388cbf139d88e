/*
 * Entry point: passes the command-line arguments to RunProgram and returns its result as the exit
 * code.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
    return kestrolane::RunProgram(argc, argv);
}
