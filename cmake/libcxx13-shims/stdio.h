// The C library of the WebAssembly build has no renameat2. Its one use, a rename that must not
// replace a file already there (RENAME_NOREPLACE), is made of a check and a rename: the program
// runs on one thread and is the only writer of its virtual files. On this include path for the
// WebAssembly build only.
#pragma once
#include_next <stdio.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

static inline int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) {
    if (flags & ~RENAME_NOREPLACE) {
        errno = EINVAL;
        return -1;
    }
    if (flags & RENAME_NOREPLACE) {
        struct stat existing;
        if (fstatat(newDir, newPath, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
    }
    return renameat(oldDir, oldPath, newDir, newPath);
}
