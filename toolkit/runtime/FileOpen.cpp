#include "FileOpen.h"

#include "Descriptor.h"
#include "TextFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the kernel follows in one lookup.
constexpr int MaxLinks = 40;
// A name that someone makes between the look that finds it missing and the exclusive make is
// looked at again; this many times in a row means that someone does it on purpose.
constexpr int MakeTries = 8;

// Opens the plain file that Path, an O_PATH descriptor whose status is Judged, stands for, with
// Flags. The descriptor shows what it is without opening it, and the file is then reopened through
// it, so that nothing put under its name meanwhile is opened. O_NONBLOCK changes nothing for a
// plain file, and O_NOCTTY keeps a terminal from becoming the program's.
int ReopenPlainFile(int Path, const struct statx& Judged, int Flags)
{
    if (!S_ISREG(Judged.stx_mode))
        ThrowErrno(EACCES);
    const std::string Self = "/proc/self/fd/" + std::to_string(Path);
    const int File = ::open(Self.c_str(), Flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (File < 0)
        ThrowErrno(errno == ENOENT ? EACCES : errno); // no /proc: the file cannot be opened safely
    return File;
}

int OpenFolder(int At, const char* Name)
{
    const int Folder = ::openat(At, Name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (Folder < 0)
        ThrowErrno(errno);
    return Folder;
}

// Puts the names of Path in front of Pending, in order. A path that ends in "/" names a folder,
// which a "." at its end stands for.
void PushNames(std::deque<std::string>& Pending, const std::string& Path)
{
    std::deque<std::string> Names;
    std::size_t Start = 0;
    while (Start < Path.size()) {
        std::size_t Slash = Path.find('/', Start);
        if (Slash == std::string::npos)
            Slash = Path.size();
        if (Slash > Start)
            Names.push_back(Path.substr(Start, Slash - Start));
        Start = Slash + 1;
    }
    if (!Path.empty() && Path.back() == '/')
        Names.emplace_back(".");
    Pending.insert(Pending.begin(), Names.begin(), Names.end());
}

// The kernel's protected_symlinks rule, and root's links besides, which root could have put
// anywhere: a link is followed where it belongs to the one who follows it, to root or to the owner
// of the folder that holds it, so no one else can send a read or a write elsewhere.
bool MayFollow(const struct statx& Link, int Folder)
{
    return Link.stx_uid == ::geteuid() || Link.stx_uid == 0 || Link.stx_uid == StatusOf(Folder).stx_uid;
}

// The target of the link that Link, an O_PATH descriptor, stands for.
std::string LinkTarget(int Link)
{
    std::string Target(PATH_MAX, '\0');
    const ssize_t Length = ::readlinkat(Link, "", Target.data(), Target.size());
    if (Length < 0)
        ThrowErrno(errno);
    if (Length == 0)
        ThrowErrno(ENOENT);
    if (static_cast<std::size_t>(Length) == Target.size())
        ThrowErrno(ENAMETOOLONG);
    Target.resize(static_cast<std::size_t>(Length));
    return Target;
}

// Where a walk to a name ends: the folder that holds the last name, that name, and what it names,
// judged without opening it; Found is empty where nothing has that name.
struct TWalked {
    TDescriptor Folder;
    std::string Name;
    TDescriptor Found;
    struct statx Status { };
    // The owners of the links followed on the way who are neither this program's user nor root.
    std::vector<uid_t> Vouchers;
};

// Walks Name one name at a time, following only the links that MayFollow allows.
TWalked Walk(const std::string& Name)
{
    if (Name.empty())
        ThrowErrno(ENOENT);
    if (Name.size() >= PATH_MAX)
        ThrowErrno(ENAMETOOLONG);
    TWalked Walked;
    Walked.Folder = TDescriptor(OpenFolder(AT_FDCWD, Name.front() == '/' ? "/" : "."));
    std::deque<std::string> Pending;
    PushNames(Pending, Name);
    int Links = 0;
    while (!Pending.empty()) {
        std::string Part = std::move(Pending.front());
        Pending.pop_front();
        const bool Last = Pending.empty();
        if (Part == "." || Part == "..") {
            if (Last)
                ThrowErrno(EISDIR);
            if (Part == "..")
                Walked.Folder = TDescriptor(OpenFolder(Walked.Folder.Get(), ".."));
            continue;
        }
        TDescriptor Found(::openat(Walked.Folder.Get(), Part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (Found.Get() < 0) {
            if (errno != ENOENT || !Last)
                ThrowErrno(errno);
            Walked.Name = std::move(Part);
            return Walked;
        }
        const struct statx Info = StatusOf(Found.Get());
        if (S_ISLNK(Info.stx_mode)) {
            if (!MayFollow(Info, Walked.Folder.Get()))
                ThrowErrno(EACCES);
            if (++Links > MaxLinks)
                ThrowErrno(ELOOP);
            if (Info.stx_uid != ::geteuid() && Info.stx_uid != 0)
                Walked.Vouchers.push_back(Info.stx_uid);
            const std::string Target = LinkTarget(Found.Get());
            if (Target.front() == '/')
                Walked.Folder = TDescriptor(OpenFolder(AT_FDCWD, "/"));
            PushNames(Pending, Target);
            continue;
        }
        if (S_ISDIR(Info.stx_mode)) {
            if (Last)
                ThrowErrno(EISDIR);
            Walked.Folder = std::move(Found);
            continue;
        }
        if (!Last)
            ThrowErrno(ENOTDIR);
        Walked.Name = std::move(Part);
        Walked.Found = std::move(Found);
        Walked.Status = Info;
        return Walked;
    }
    ThrowErrno(EISDIR);
}

// Refuses File, which Fd stands for, at the end of a walk that followed the links of Vouchers:
// each of them must own it, or it must be root's and readable by everyone, unless root is the one
// who reads and writes it.
void CheckReached(const std::vector<uid_t>& Vouchers, const TFileOrigin& File, int Fd)
{
    for (const uid_t Voucher : Vouchers)
        if (File.Owner != Voucher && (File.Owner != 0 || ::geteuid() == 0 || !EveryoneMayRead(File, Fd)))
            ThrowErrno(EACCES);
}

// The process's umask, read from /proc, where reading it does not change it for a moment as
// umask() does; where it cannot be read, the umask that lets only the owner in.
mode_t Umask()
{
    constexpr mode_t OwnerOnly = 077;
    const TDescriptor Status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    // Its second line, after the program's name (at most 15 bytes, 60 where escaped).
    std::array<char, 256> Bytes{};
    if (Status.Get() < 0 || ::read(Status.Get(), Bytes.data(), Bytes.size() - 1) <= 0)
        return OwnerOnly;
    static constexpr char Field[] = "\nUmask:";
    const char* Found = std::strstr(Bytes.data(), Field);
    if (Found == nullptr)
        return OwnerOnly;
    const char* Digits = Found + sizeof Field - 1;
    char* End = nullptr;
    const unsigned long Mask = std::strtoul(Digits, &End, 8);
    return End == Digits || Mask > 0777 ? OwnerOnly : static_cast<mode_t>(Mask);
}

// The bits that a file made anew for content read from ReadFrom may have: ReadFrom's, as far as the
// umask allows. It is made with those of the owner and of others only, so that no one whom
// ReadFrom kept out can open it before its group is known.
mode_t AllowedFor(const TFileOrigin& ReadFrom)
{
    return ReadFrom.Mode & 0666 & ~Umask();
}

// Gives the group's bits of Allowed to Made, the file just made, where it got ReadFrom's group and
// no ACL from its folder, whose named users and groups the group's bits would let in.
void GiveGroupBits(int File, TFileOrigin& Made, const TFileOrigin& ReadFrom, mode_t Allowed)
{
    const mode_t GroupBits = Allowed & S_IRWXG;
    if (GroupBits != 0 && Made.Group == ReadFrom.Group && !HasAccessAcl(File)
        && ::fchmod(File, Made.Mode | GroupBits) == 0)
        Made.Mode |= GroupBits;
}

} // namespace

int OpenForReading(const std::string& Name)
{
    const TDescriptor Path(::open(Name.c_str(), O_PATH | O_CLOEXEC));
    if (Path.Get() < 0)
        ThrowErrno(errno);
    return ReopenPlainFile(Path.Get(), StatusOf(Path.Get()), O_RDONLY);
}

int OpenForReadingToWriteBack(const std::string& Name, TFileOrigin& Origin)
{
    const TWalked Walked = Walk(Name);
    if (Walked.Found.Get() < 0)
        ThrowErrno(ENOENT);
    const TFileOrigin Found = OriginOf(Walked.Status);
    CheckReached(Walked.Vouchers, Found, Walked.Found.Get());
    const int File = ReopenPlainFile(Walked.Found.Get(), Walked.Status, O_RDONLY);
    Origin = Found;
    return File;
}

TFileForWriting OpenForWriting(const std::string& Name, const TFileOrigin* ReadFrom)
{
    for (int Tries = 1;; ++Tries) {
        TWalked Walked = Walk(Name);
        if (Walked.Found.Get() >= 0) {
            const TFileOrigin Found = OriginOf(Walked.Status);
            CheckReached(Walked.Vouchers, Found, Walked.Found.Get());
            if (ReadFrom != nullptr && !SameFile(Found, *ReadFrom)
                && !ShowsNoMoreThan(Found, Walked.Found.Get(), *ReadFrom))
                ThrowErrno(EACCES);
            return {ReopenPlainFile(Walked.Found.Get(), Walked.Status, O_WRONLY), std::move(Walked.Folder),
                std::move(Walked.Name), Found};
        }
        if (!Walked.Vouchers.empty())
            ThrowErrno(EACCES); // the file made would be this program's user's
        const mode_t Allowed = ReadFrom != nullptr ? AllowedFor(*ReadFrom) : 0666;
        TDescriptor Made(::openat(Walked.Folder.Get(), Walked.Name.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
            ReadFrom != nullptr ? Allowed & ~mode_t{S_IRWXG} : Allowed));
        if (Made.Get() >= 0) {
            TFileOrigin Origin = OriginOf(Made.Get());
            if (ReadFrom != nullptr)
                GiveGroupBits(Made.Get(), Origin, *ReadFrom, Allowed);
            return {Made.Release(), std::move(Walked.Folder), std::move(Walked.Name), Origin};
        }
        if (errno != EEXIST || Tries == MakeTries)
            ThrowErrno(errno);
    }
}
