#pragma once

#include <cstdint>
#include <sys/types.h>

// The file that content to be written back was read from, or was last written to, as a
// descriptor on it shows it: which file it is, and who may read it. Content goes back only where
// no one can read it who could not read that file (see OpenForWriting).
struct TFileOrigin {
    dev_t Device = 0;
    ino_t Inode = 0;
    // When the file was made, where its file system keeps that: the inode number of a removed file
    // is soon given to the next file made there, by anyone.
    bool BirthKnown = false;
    std::int64_t BirthSeconds = 0;
    std::uint32_t BirthNanoseconds = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    // The permission bits, with the set-id and sticky bits.
    mode_t Mode = 0;
};

struct statx;

// The status of what Fd stands for (an O_PATH descriptor will do), with its birth time where the
// file system keeps one. Throws EInOutError where it cannot be read.
struct statx StatusOf(int Fd);

// The file that Fd stands for, or whose status is Status.
TFileOrigin OriginOf(int Fd);
TFileOrigin OriginOf(const struct statx& Status);

// True where the file that Fd stands for (an O_PATH descriptor will do) has an access ACL, which
// may let users and groups read it whom its bits do not name, or keep them from it; a file whose
// ACL cannot be read counts as having one.
bool HasAccessAcl(int Fd);

// True where both stand for one file: the same device and inode, the same owner (only root gives
// a file away) and, where both are known, the same birth.
bool SameFile(const TFileOrigin& File, const TFileOrigin& Other);

// True where File, which Fd stands for, shows its content to no one who could not read Origin: the
// same owner and group, no read bit for the group or for others that Origin lacks, and no ACL.
bool ShowsNoMoreThan(const TFileOrigin& File, int Fd, const TFileOrigin& Origin);

// True where everyone may read File, which Fd stands for, by its bits alone: its others' read bit
// set, and no ACL that could keep a user or a group from it.
bool EveryoneMayRead(const TFileOrigin& File, int Fd);
