/*
 * Reads a file's status through a descriptor and reduces it to a TFileOrigin, then compares
 * origins by identity and by who may read them. OriginOf builds on StatusOf, and the comparisons
 * also check for an ACL through the same descriptor.
 */
#include "FileOrigin.h"

#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

struct statx StatusOf(int Fd)
{
    struct statx Status { };
    // The empty name with AT_EMPTY_PATH makes statx describe Fd itself, so an O_PATH descriptor on
    // a link describes the link.
    if (::statx(Fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &Status) != 0)
        ThrowErrno(errno);
    return Status;
}

TFileOrigin OriginOf(int Fd)
{
    return OriginOf(StatusOf(Fd));
}

TFileOrigin OriginOf(const struct statx& Status)
{
    TFileOrigin Origin;
    Origin.Device = makedev(Status.stx_dev_major, Status.stx_dev_minor);
    Origin.Inode = Status.stx_ino;
    // Birth counts only where stx_mask shows it was filled in; otherwise its fields stay 0.
    Origin.BirthKnown = (Status.stx_mask & STATX_BTIME) != 0;
    if (Origin.BirthKnown) {
        Origin.BirthSeconds = Status.stx_btime.tv_sec;
        Origin.BirthNanoseconds = Status.stx_btime.tv_nsec;
    }
    Origin.Owner = Status.stx_uid;
    Origin.Group = Status.stx_gid;
    Origin.Mode = Status.stx_mode & 07777;
    return Origin;
}

// Read through /proc, which reaches the file also from an O_PATH descriptor. A file system
// without ACLs says so; any other failure leaves it unknown.
bool HasAccessAcl(int Fd)
{
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    if (::getxattr(Self.c_str(), "system.posix_acl_access", nullptr, 0) >= 0)
        return true;
    return errno != ENODATA && errno != ENOTSUP;
}

bool SameFile(const TFileOrigin& File, const TFileOrigin& Other)
{
    // Where either birth is unknown, identity rests on device, inode and owner alone.
    const bool SameBirth = !File.BirthKnown || !Other.BirthKnown
        || (File.BirthSeconds == Other.BirthSeconds && File.BirthNanoseconds == Other.BirthNanoseconds);
    return File.Device == Other.Device && File.Inode == Other.Inode && File.Owner == Other.Owner && SameBirth;
}

bool ShowsNoMoreThan(const TFileOrigin& File, int Fd, const TFileOrigin& Origin)
{
    // For example, Origin 0640 and File 0644: the others' read bit is new, so it is refused; File
    // 0600 passes.
    return File.Owner == Origin.Owner && File.Group == Origin.Group
        && (File.Mode & (S_IRGRP | S_IROTH) & ~Origin.Mode) == 0 && !HasAccessAcl(Fd);
}

bool EveryoneMayRead(const TFileOrigin& File, int Fd)
{
    return (File.Mode & S_IROTH) != 0 && !HasAccessAcl(Fd);
}
