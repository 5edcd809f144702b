// The translation of host failures into DOS error numbers, shared by both
// platforms. One table of (errno, number) pairs covering every errno a file,
// directory or device call can give; a value the table does not know becomes
// ERR_INTERNAL, whose message asks the user to restart.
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
// EINTR is retried where the calls are made; it is here for a call that
// cannot be repeated. Aliases of one value (EWOULDBLOCK, ENOTSUP, EDEADLOCK)
// are covered by their twins.
const ErrnoMapping ERRNO_TABLE[] = {
    // The name and the way to it.
    {ENOENT, ERR_FILE_NOT_FOUND},
    {ENOTDIR, ERR_PATH_NOT_FOUND},
    {ELOOP, ERR_PATH_NOT_FOUND},  // a loop of symbolic links: the path leads nowhere
    {ENAMETOOLONG, ERR_PATH_NOT_FOUND},
    {EINVAL, ERR_BAD_FILE_NAME},
    {EILSEQ, ERR_BAD_FILE_NAME},  // a name the host's file system cannot spell
    {EEXIST, ERR_FILE_EXISTS},
    {EXDEV, ERR_RENAME_ACROSS_DISKS},
    // What may be done to it.
    {EACCES, ERR_PERMISSION_DENIED},
    {EPERM, ERR_PERMISSION_DENIED},
    {EROFS, ERR_PERMISSION_DENIED},  // a write-protected disk
    {ETXTBSY, ERR_PERMISSION_DENIED},
    {ENOKEY, ERR_PERMISSION_DENIED},  // an encrypted directory whose key is not loaded
    {EKEYEXPIRED, ERR_PERMISSION_DENIED},
    {EKEYREVOKED, ERR_PERMISSION_DENIED},
    {EKEYREJECTED, ERR_PERMISSION_DENIED},
    // What it is.
    {EISDIR, ERR_PATH_FILE_ACCESS},
    {ENOTEMPTY, ERR_PATH_FILE_ACCESS},
    {EBUSY, ERR_PATH_FILE_ACCESS},
    {ESPIPE, ERR_PATH_FILE_ACCESS},  // a pipe where a file with positions was expected
    {ENOTBLK, ERR_PATH_FILE_ACCESS},
    {ESTALE, ERR_PATH_FILE_ACCESS},  // a network file replaced or removed on its server
    {EOVERFLOW, ERR_PATH_FILE_ACCESS},
    {ENOLCK, ERR_PATH_FILE_ACCESS},
    {EDEADLK, ERR_PATH_FILE_ACCESS},
    {ENODATA, ERR_PATH_FILE_ACCESS},
    {EBADF, ERR_BAD_FILE_NUMBER},
    // Room.
    {ENOSPC, ERR_DISK_FULL},
    {EDQUOT, ERR_DISK_FULL},  // the user's share of the disk is full
    {EFBIG, ERR_DISK_FULL},
    {EMFILE, ERR_TOO_MANY_FILES},
    {ENFILE, ERR_TOO_MANY_FILES},
    {EMLINK, ERR_TOO_MANY_FILES},
    {ENOMEM, ERR_TOO_MANY_FILES},  // the system has no room for another open file
    {ENOBUFS, ERR_TOO_MANY_FILES},
    // The disk and the device.
    {EIO, ERR_DEVICE_IO},
    {EREMOTEIO, ERR_DEVICE_IO},
    {EINTR, ERR_DEVICE_IO},
    {EUCLEAN, ERR_DISK_MEDIA},  // the file system is damaged
    {EBADMSG, ERR_DISK_MEDIA},  // a checksum of the disk's data does not match
    {EMEDIUMTYPE, ERR_DISK_MEDIA},
    {ENOMEDIUM, ERR_DISK_NOT_READY},
    {ENOTCONN, ERR_DISK_NOT_READY},  // a network or user-space file system that went away
    {ECONNREFUSED, ERR_DISK_NOT_READY},
    {ECONNRESET, ERR_DISK_NOT_READY},
    {ECONNABORTED, ERR_DISK_NOT_READY},
    {ENETDOWN, ERR_DISK_NOT_READY},
    {ENETUNREACH, ERR_DISK_NOT_READY},
    {ENETRESET, ERR_DISK_NOT_READY},
    {EHOSTDOWN, ERR_DISK_NOT_READY},
    {EHOSTUNREACH, ERR_DISK_NOT_READY},
    {ENOLINK, ERR_DISK_NOT_READY},
    {ECOMM, ERR_DISK_NOT_READY},
    {ENODEV, ERR_DEVICE_UNAVAILABLE},
    {ENXIO, ERR_DEVICE_UNAVAILABLE},
    {ENOTTY, ERR_DEVICE_UNAVAILABLE},
    {EPIPE, ERR_DEVICE_FAULT},  // the reader of a pipe or device went away
    {ETIMEDOUT, ERR_DEVICE_TIMEOUT},
    {EAGAIN, ERR_DEVICE_TIMEOUT},  // a device that cannot take or give bytes now
    {EOPNOTSUPP, ERR_ADVANCED_FEATURE},
    {ENOSYS, ERR_ADVANCED_FEATURE},
};

}  // namespace

int dos_error_from_errno(int hostErrno) {
    for (const ErrnoMapping& mapping : ERRNO_TABLE) {
        if (mapping.hostErrno == hostErrno) return mapping.dosError;
    }
    return ERR_INTERNAL;
}
