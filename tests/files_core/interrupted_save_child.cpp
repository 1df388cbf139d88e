// The child of the interrupted-save test: a small program of its own, linked with the writers
// only, so that starting it costs milliseconds. It saves the new and the old version of one kind
// of file in turn until the test kills it.
//
//     interrupted_save_child KIND FOLDER

#include "../common/failing_calls.h"
#include "save_subject.h"

#include <cstdio>

using namespace kestrolane;

namespace {

// The child: saves the new and the old version in turn until it is killed. It says it is ready
// after the first two saves (the old version is back on disk then), so that the kill meets saves
// running at their usual pace rather than the first one's start-up.
int saveChild(const char* kind, const char* folder) {
    testing::SaveSubject subject(QString::fromUtf8(kind), QString::fromUtf8(folder));
    // Every write takes a few bytes, as on a slow disk: a save spends most of its time with its
    // temp file half written, which is where the kills should land.
    const testing::FailingCalls slowDisk(testing::FailingCalls::Step::ShortWrite, 0);
    for (int i = 0; i < 100000; ++i) {
        if (!subject.save(i % 2 == 0)) return 1;
        if (i == 1) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: interrupted_save_child KIND FOLDER\n", stderr);
        return 2;
    }
    return saveChild(argv[1], argv[2]);
}
