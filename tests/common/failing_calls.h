#pragma once
// Fault injection for the program's file reading and writing: while a FailingCalls object lives,
// the system calls behind AtomicFile and FileReader are the real ones except for the one step
// it is told to fail, which fails with the given errno (as a full disk, a quota, an I/O error).
// The failing call still does what cannot be undone otherwise (a failing close closes).

#include "platform/core/system_calls.h"

#include <QtGlobal>
#include <cerrno>
#include <sys/stat.h>

namespace kestrolane::testing {

class FailingCalls {
public:
    enum class Step {
        None,
        Open,       // opening any file (the temp file, or the file being read)
        Write,      // every write
        ShortWrite, // every write takes at most a few bytes (and the first is interrupted)
        FullDisk,   // the first write takes half, the next one fails
        SyncFile,   // fsync of a file
        SyncFolder, // fsync of a folder
        Close,      // close, after closing
        Rename,
        Read,      // every read
        SmallSize, // fstat says the file is 10 bytes long, whatever it holds
    };

    FailingCalls(Step step, int error) {
        state() = {step, error, 0, 0};
        SystemCalls::Table t = SystemCalls::Real();
        t.open = [](const char* p, int f, mode_t m) { return fails(Step::Open) ? -1 : real().open(p, f, m); };
        t.write = write;
        t.fsync = [](int fd) {
            struct stat info {};
            real().fstat(fd, &info);
            return fails(S_ISDIR(info.st_mode) ? Step::SyncFolder : Step::SyncFile) ? -1 : real().fsync(fd);
        };
        t.close = [](int fd) {
            const int r = real().close(fd);
            return fails(Step::Close) ? -1 : r;
        };
        t.rename = [](const char* a, const char* b) {
            return fails(Step::Rename) ? -1 : real().rename(a, b);
        };
        t.read = [](int fd, void* b, size_t n) -> ssize_t {
            if (fails(Step::Read)) return -1;
            const ssize_t got = real().read(fd, b, n);
            if (got > 0) state().bytesRead += got;
            return got;
        };
        t.fstat = [](int fd, struct stat* info) {
            const int r = real().fstat(fd, info);
            if (r == 0 && state().step == Step::SmallSize && S_ISREG(info->st_mode)) info->st_size = 10;
            return r;
        };
        SystemCalls::SetForTests(t);
    }
    ~FailingCalls() { SystemCalls::ResetForTests(); }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // How many writes the file system was asked for.
    static int writes() { return state().writes; }
    // How many bytes the reads brought in: what a reader cost, whatever the machine's speed.
    static qint64 bytesRead() { return state().bytesRead; }

private:
    struct State {
        Step step;
        int error;
        int writes;
        qint64 bytesRead;
    };
    static State& state() {
        static State s{Step::None, 0, 0, 0};
        return s;
    }
    static SystemCalls::Table real() { return SystemCalls::Real(); }
    static bool fails(Step step) {
        if (state().step != step) return false;
        errno = state().error;
        return true;
    }
    static ssize_t write(int fd, const void* buffer, size_t count) {
        const int call = state().writes++;
        switch (state().step) {
        case Step::Write:
            errno = state().error;
            return -1;
        case Step::ShortWrite:
            if (call == 0) {
                errno = EINTR;
                return -1;
            }
            return real().write(fd, buffer, count < 7 ? count : 7);
        case Step::FullDisk:
            if (call == 0) return real().write(fd, buffer, count / 2);
            errno = state().error;
            return -1;
        default:
            return real().write(fd, buffer, count);
        }
    }
};

} // namespace kestrolane::testing
