#pragma once
// The operating-system calls through which the program reads and replaces its files. They are
// reached through one table so that tests can make any of them fail (a full disk, an I/O error
// on sync or close, a refused rename) and check that no failure is reported as success.
//
// The functions behave as their POSIX namesakes: -1 (or a short count) and errno on failure.

#include <sys/stat.h>
#include <sys/types.h>

namespace kestrolane::SystemCalls {

struct Table {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buffer, size_t count);
    ssize_t (*write)(int fd, const void* buffer, size_t count);
    int (*fstat)(int fd, struct stat* info);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The table in use.
const Table& Calls();
// The operating system's own calls.
Table Real();
// Tests install a table of their own and put the real one back afterwards.
void SetForTests(const Table& table);
void ResetForTests();

} // namespace kestrolane::SystemCalls
