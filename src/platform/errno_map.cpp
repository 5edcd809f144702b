// The translation of host failures into DOS error numbers, shared by both
// platforms. One table of (errno, number) pairs; a failure the table does not
// know becomes ERR_INTERNAL, whose message asks the user to restart.
#include <cerrno>

#include "platform/platform.h"

namespace {

struct ErrnoMapping {
    int hostErrno;  // the host's errno value
    int dosError;   // the DOS error number of the same meaning
};

// By meaning, not by name: a host error that DOS never had takes the number
// whose message tells the user what to do about it. A missing directory on
// the way to a file also reports ENOENT; the file services tell it from a
// missing file themselves, where they can, and give ERR_PATH_NOT_FOUND.
const ErrnoMapping ERRNO_TABLE[] = {
    {ENOENT, ERR_FILE_NOT_FOUND},
    {ENOTDIR, ERR_PATH_NOT_FOUND},
    {EACCES, ERR_PERMISSION_DENIED},
    {EPERM, ERR_PERMISSION_DENIED},
    {EROFS, ERR_PERMISSION_DENIED},  // a write-protected disk
    {ETXTBSY, ERR_PERMISSION_DENIED},
    {ENOSPC, ERR_DISK_FULL},
    {EDQUOT, ERR_DISK_FULL},  // the user's share of the disk is full
    {EFBIG, ERR_DISK_FULL},
    {EIO, ERR_DEVICE_IO},
    {EMFILE, ERR_TOO_MANY_FILES},
    {ENFILE, ERR_TOO_MANY_FILES},
    {ENAMETOOLONG, ERR_BAD_FILE_NAME},
    {EINVAL, ERR_BAD_FILE_NAME},
    {EILSEQ, ERR_BAD_FILE_NAME},  // a name the host's file system cannot spell
    {EISDIR, ERR_PATH_FILE_ACCESS},
    {EBUSY, ERR_PATH_FILE_ACCESS},
    {EEXIST, ERR_FILE_EXISTS},
    {ENODEV, ERR_DEVICE_UNAVAILABLE},
    {ENXIO, ERR_DEVICE_UNAVAILABLE},
    {ETIMEDOUT, ERR_DEVICE_TIMEOUT},
};

}  // namespace

int dos_error_from_errno(int hostErrno) {
    for (const ErrnoMapping& mapping : ERRNO_TABLE) {
        if (mapping.hostErrno == hostErrno) return mapping.dosError;
    }
    return ERR_INTERNAL;
}
