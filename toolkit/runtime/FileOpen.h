#pragma once

#include "Descriptor.h"
#include "FileOrigin.h"

#include <string>

// Opening a name as a plain file, and nothing else. Every name in a folder may be someone else's,
// so what a name leads to is judged on a descriptor that does not open it (O_PATH), and only a
// plain file is then opened, through that same descriptor: a folder, a FIFO, a socket or a device
// is refused with EInOutError 5 ("File access denied") and never opened or waited on, whatever is
// swapped in under the name meanwhile. Every open needs /proc to reopen the descriptor; without it
// every open is refused so.
//
// A file that the program writes is found by a walk of its own, one name at a time, under which a
// symbolic link on the way (the name itself, a link that a link leads to, a folder that a link's
// target names) is followed only where it belongs to this program's user, to root or to the owner
// of the folder that holds it, as the kernel's protected_symlinks rule follows links in a sticky
// folder; any other link is refused as a denied access. Where the walk follows a link of someone
// else's than this program's user and root, the file it reaches must be that link's owner's (each
// such owner's), or, where the program does not run as root, root's and readable by everyone: a
// link can lead the program only to files that its owner could read already, so that nothing that
// only this program's user may read is loaded through it and written where its owner reads it.
// Such a file is read under the same walk as it is written by.
//
// What was read from such a file goes back only where no one can read it who could not read that
// file: the load remembers the file (TFileOrigin), and the write reaches that same file, or
// another one of the same owner and group with no read bit that the remembered one lacks and no
// ACL, or, where the name is gone, a file made anew with no wider bits. Anything else is what
// another user may have swapped in or left there since the load, and is refused as a denied
// access before anything is made or opened for writing.

// Opens Name for reading, following symbolic links as any reader does: for a file that is only
// shown.
int OpenForReading(const std::string& Name);

// Opens Name for reading under the walk that OpenForWriting writes it by: for a file whose content
// is written back. Origin gets the file opened.
int OpenForReadingToWriteBack(const std::string& Name, TFileOrigin& Origin);

// A plain file open for writing, which the caller closes, with an O_PATH descriptor of the folder
// that holds it, its name there, and the file as it was judged before it was opened, or as it was
// made.
struct TFileForWriting {
    int Fd = -1;
    TDescriptor Folder;
    std::string NameInFolder;
    TFileOrigin Judged;
};

// Opens Name for writing, making it when it does not exist; a refused link or a file that the walk
// may not reach is refused before anything is made or opened for writing. A file is made only
// under a name that no one holds (O_EXCL), never through a link, and never where a link of
// someone else's led the way: it would be this program's user's.
//
// ReadFrom, where given, is the file that the content to be written was read from: only that file
// is opened, or one that shows no more than it (see ShowsNoMoreThan); a file made anew gets
// ReadFrom's bits, the group's only where it gets ReadFrom's group, and never more than the umask
// allows. Without it, the content is the program's own, goes to whatever plain file the walk
// reaches, and a file made anew gets mode 0666 less the umask.
TFileForWriting OpenForWriting(const std::string& Name, const TFileOrigin* ReadFrom = nullptr);
