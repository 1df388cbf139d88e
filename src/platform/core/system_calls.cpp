#include "platform/core/system_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kestrolane::SystemCalls {

namespace {

// open() is variadic; the table holds a plain function.
int openFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int statFile(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

constexpr Table kReal{openFile, ::read, ::write, statFile, ::fsync, ::close, ::rename, ::unlink};
// Constant-initialised, so a file read during static start-up already finds the real calls.
constinit Table current = kReal;

} // namespace

Table Real() {
    return kReal;
}

const Table& Calls() {
    return current;
}

void SetForTests(const Table& table) {
    current = table;
}

void ResetForTests() {
    current = Real();
}

} // namespace kestrolane::SystemCalls
