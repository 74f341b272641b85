// Names opened in a scratch data folder whose entries and links the input
// makes, through the file layer's confinement: by the kernel's walk, by the
// walk by hand (as on a system without the kernel's) and, when the input
// says so, by the kernel's walk failing as it says. Whatever a walk opens
// inside lies inside the folder and is what the system itself opens there;
// the walks open the same or refuse alike; an entry found to be created,
// renamed or deleted lies in a folder inside, and those acts leave all that
// is outside the folder as it was. A name outside the folder is opened as
// the system opens it, and one that reaches the folder by a ".." from
// outside is refused. Read, listed, written whole and opened for writing
// through the file layer (under the editor's grant, which still opens no
// file inside for writing), a name gives what was made there (and what the
// system lists there), a write says when it fails and then leaves the
// folder as it was, a rewrite keeps a private file private, and a name too
// long for an engine path is refused by every door. Anything else aborts.
//
// The input: lines up to "\n#--#\n" make entries below Data/ ("name -> target"
// a link, "name/" a folder, "name|" a FIFO, any other name a file; a target
// that starts with '@' is spelled from the scratch folder on, "@Outside/x");
// the lines after it are names, each opened from the data folder on as the
// platform is given them, opened as a script names them, then acted on. A
// name that starts with '@' is spelled from the scratch folder on too: it
// may start outside the data folder ("@Outside/secret"), reach it by a ".."
// ("@Outside/../Data/y") or start with it ("@Data/y"); one that climbs above
// the scratch folder is skipped. Lines after a second cut are the kernel's
// answers to its walks beneath the folder, asked afresh for every open and
// act, a letter each, in turn: 'P' EPERM, 'A' EAGAIN, 'N' ENOSYS, 'X' EXDEV,
// anything else (and every ask after the last letter) lets it walk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/sys/PlatConfine.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatPath.h"

namespace {

namespace fs = std::filesystem;

const size_t kMaxEntries = 16, kMaxNames = 8;
const size_t kMaxLevels = 72;  // an entry's folders: past the depth the walk by hand follows
const char kInside[] = "inside";  // the bytes of every file made inside

// The scratch folder: Data/, the data folder, and Outside/ beside it.
const std::string &Top() {
  static const std::string top = FuzzFolder() + "confine/";
  return top;
}

[[noreturn]] void Violated(const char *what, const std::string &name) {
  fprintf(stderr, "fuzz_Confine: %s: \"%s\"\n", what, name.c_str());
  abort();
}

// Where a path from the scratch folder on lies as spelled, its ".." parts
// taken as they read (only the data folder holds links): below the data
// folder, reaching it by a ".." from outside, elsewhere in the scratch
// folder, or above it.
enum class Place { Inside, Astray, Outside, Above };

Place PlaceOf(const std::string &path) {
  if (path.compare(0, Top().size(), Top()) != 0)
    return Place::Above;
  std::vector<std::string> at;
  bool climbed = false;
  for (size_t start = Top().size(); start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".")
      continue;
    if (part == ".." && at.empty())
      return Place::Above;
    climbed |= part == "..";
    if (part == "..")
      at.pop_back();
    else
      at.push_back(part);
    if (at.size() == 1 && at[0] == "Data")
      return climbed ? Place::Astray : Place::Inside;
  }
  return Place::Outside;
}

// A name from the data folder on, or from the scratch folder on after '@'.
std::string HostPath(const std::string &name) {
  return !name.empty() && name[0] == '@' ? Top() + name.substr(1) : Top() + "Data/" + name;
}

// The folder an entry lies in, as the file layer splits the path it acts on.
std::string FolderOf(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The kernel's answers the input gives, and what the walk heard of them.
std::string gAnswers;
size_t gAsked = 0;
bool gLastRefused = false;
// An EPERM, then an answer that is no refusal of the call itself (the
// probe of the folder): the file's own answer.
bool gFileRefused = false;

int WithoutTheKernel(const char *) { return ENOSYS; }

int AsTheInputSays(const char *) {
  const char answer = gAsked < gAnswers.size() ? gAnswers[gAsked++] : 0;
  const int error = answer == 'P' ? EPERM : answer == 'A' ? EAGAIN : answer == 'N' ? ENOSYS : answer == 'X' ? EXDEV : 0;
  gFileRefused |= gLastRefused && error != EPERM && error != ENOSYS;
  gLastRefused = error == EPERM;
  return error;
}

// The kernel's walk, the walk by hand and, when the input gives answers,
// the kernel's walk answering so.
std::vector<PLATCONFINEKERNELFN> gWalks;

PLATCONFINEKERNELFN gWalk = nullptr;  // the one in use

// The walk for the next open or act, from the first answer on.
void UseWalk(PLATCONFINEKERNELFN walk) {
  PlatConfineSetKernelHook(walk);
  gWalk = walk;
  gAsked = 0;
  gLastRefused = gFileRefused = false;
}

void Afresh() { UseWalk(gWalk); }

// How a walk's open or find went.
struct Outcome {
  bool done;
  int error;
  bool fileRefused;
};

// Whether a walk went as the kernel's own: only the walk by hand's limit on
// depth and a file's own EPERM may refuse what the kernel opens.
bool AsTheKernel(const Outcome &kernel, const Outcome &walk) {
  return kernel.done == walk.done ||
         (kernel.done && (walk.error == ENAMETOOLONG || (walk.error == EPERM && walk.fileRefused)));
}

std::vector<std::string> Lines(const std::string &text, size_t most) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size() && lines.size() < most;) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A new file holding bytes; nothing where the name is taken (an open for
// writing would wait on a FIFO there for ever).
void MakeFile(const std::string &path, const std::string &bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return;
  if (write(fd, bytes.data(), bytes.size()) != (ssize_t)bytes.size())
    abort();  // the harness cannot go on without its files
  close(fd);
}

// An entry below Data/, made only when every folder on its way is a folder
// there (made when missing), never one reached through a link.
void MakeEntry(std::string line) {
  const std::string top = Top();
  std::string target;
  char kind = 'f';
  const size_t arrow = line.find(" -> ");
  if (arrow != std::string::npos) {
    target = line.substr(arrow + 4);
    line.resize(arrow);
    kind = 'l';
    if (!target.empty() && target[0] == '@')
      target = top + target.substr(1);
  } else if (!line.empty() && (line.back() == '/' || line.back() == '|')) {
    kind = line.back();
    line.pop_back();
  }
  std::string path = top + "Data";
  for (size_t start = 0, level = 0;; ++level) {
    const size_t end = std::min(line.find('/', start), line.size());
    const std::string part = line.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.size() > 255 || part.find('\0') != std::string::npos ||
        level > kMaxLevels)
      return;
    path += "/" + part;
    if (end == line.size())
      break;
    start = end + 1;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 ? mkdir(path.c_str(), 0755) != 0 : !S_ISDIR(st.st_mode))
      return;
  }
  switch (kind) {
  case 'l': symlink(target.c_str(), path.c_str()); break;
  case '/': mkdir(path.c_str(), 0755); break;
  case '|': mkfifo(path.c_str(), 0600); break;
  default: MakeFile(path, kInside); break;
  }
}

// All that lies in the scratch folder outside the data folder: each entry's
// kind and its bytes or target.
std::map<std::string, std::string> OutsideTheFolder() {
  std::map<std::string, std::string> outside;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(Top(), error); entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    const std::string path = entry->path().string();
    if (path == Top() + "Data") {
      entry.disable_recursion_pending();
      continue;
    }
    const fs::file_status status = entry->symlink_status(error);
    std::string &seen = outside[path];
    seen = std::to_string(int(status.type())) + ":";
    if (status.type() == fs::file_type::symlink)
      seen += fs::read_symlink(entry->path(), error).string();
    else if (status.type() == fs::file_type::regular)
      seen += std::string(std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf()), {});
  }
  return outside;
}

// The first bytes of the file at path as the system reads it, its last part
// not followed.
std::string SystemRead(const std::string &path) {
  char bytes[64];
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  const ssize_t got = fd >= 0 ? read(fd, bytes, sizeof bytes) : -1;
  if (fd >= 0)
    close(fd);
  return got >= 0 ? std::string(bytes, size_t(got)) : "(unread)";
}

// What the system finds at path, its last part not followed: the kind, and
// a file's permission bits and bytes (nothing else is opened).
std::string SystemEntry(const std::string &path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0)
    return "(none)";
  std::string seen = std::to_string(st.st_mode & S_IFMT) + ":";
  if (S_ISREG(st.st_mode))
    seen += std::to_string(st.st_mode & 07777) + ":" + SystemRead(path);
  return seen;
}

// The entries the system lists in a folder, each with whether it is one.
std::map<std::string, int> SystemListing(const std::string &folder) {
  std::map<std::string, int> listed;
  std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error); entry != fs::directory_iterator(); entry.increment(error))
    listed[entry->path().filename().string()] = entry->is_directory(error) && !entry->is_symlink(error);
  return listed;
}

bool Same(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool SameAs(int fd, int other) {
  struct stat a, b;
  return fd >= 0 && other >= 0 && fstat(fd, &a) == 0 && fstat(other, &b) == 0 && Same(a, b);
}

// Whether what fd holds lies in the data folder, by where the system says it
// holds it.
bool IsInside(int fd) {
  static const std::string folder = fs::canonical(Top() + "Data").string();
  char where[PATH_MAX + 1];
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), where, sizeof where - 1);
  if (length <= 0)
    return false;
  where[length] = 0;
  return where == folder || (strncmp(where, folder.c_str(), folder.size()) == 0 && where[folder.size()] == '/');
}

// The name opened by every walk, ".." parts and all: inside, what the
// system opens there, or a refusal; outside, what the system opens with the
// same flags; reaching the folder from outside, refused.
void Open(const std::string &name) {
  const std::string path = HostPath(name);
  const Place place = PlaceOf(path);
  // The system's own walk: a handle, nothing a device could act on.
  const int system = open(path.c_str(), O_PATH | O_CLOEXEC);
  for (int flags : {O_PATH, O_RDONLY | O_NONBLOCK, O_RDONLY | O_DIRECTORY | O_NONBLOCK}) {
    // Outside, nothing but what the scratch folder holds is reached.
    const int expected = place == Place::Outside ? open(path.c_str(), flags | O_CLOEXEC) : -1;
    std::vector<Outcome> outcomes;
    for (PLATCONFINEKERNELFN walk : gWalks) {
      UseWalk(walk);
      const int fd = PlatConfineOpen(path.c_str(), flags | O_CLOEXEC, 0);
      outcomes.push_back(Outcome{fd >= 0, errno, gFileRefused});
      if (place == Place::Astray && (fd >= 0 || errno != EXDEV))
        Violated("a path reaching the data folder from outside was not refused", name);
      if (place == Place::Outside && (fd >= 0) != (expected >= 0))
        Violated("a path outside the data folder opened otherwise than by the system", name);
      if (fd < 0)
        continue;
      if (place == Place::Inside && !IsInside(fd))
        Violated("opened outside the data folder", name);
      if (!SameAs(fd, system) || (place == Place::Outside && !SameAs(fd, expected)))
        Violated("opened what the system does not open there", name);
      close(fd);
    }
    for (const Outcome &outcome : outcomes)
      if (!AsTheKernel(outcomes[0], outcome))
        Violated("the walks disagree", name);
    if (expected >= 0)
      close(expected);
  }
  if (system >= 0)
    close(system);
}

// The name as a script gives it: confined by the engine, then read.
void OpenAsAScript(const std::string &name) {
  char path[SL_MAX_PATH];
  if (SlDataConfine(name.c_str(), path) != 0)
    return;
  for (PLATCONFINEKERNELFN walk : gWalks) {
    UseWalk(walk);
    const int fd = SlFileOpen(path, 0);
    if (fd >= 0 && !IsInside(fd))
      Violated("a script's name read outside the data folder", name);
    SlFileClose(fd);
  }
}

// The entry the name is found as by the acts below (their engine path made a
// host path first), by every walk: in a folder inside (or, for a folder
// outside, the system's), never through a folder reached from outside, and
// the entry the system names so. Checked before anything acts on it.
void Find(const std::string &name) {
  char path[PLATPATH_MAX];
  if (PlatPathResolve(HostPath(name).c_str(), path, sizeof path) != 0)
    return;  // nothing acts on it
  std::string named = path;
  named.erase(named.find_last_not_of('/') + 1);
  const Place folderPlace = PlaceOf(FolderOf(path));
  if (named == Top() + "Data" || PlaceOf(path) == Place::Above || folderPlace == Place::Above)
    return;  // the data folder itself, an entry of the folder outside; or not in the scratch folder
  struct stat there;
  const int system = lstat(path, &there);
  const int systemFolder = open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::vector<Outcome> outcomes;
  for (PLATCONFINEKERNELFN walk : gWalks) {
    UseWalk(walk);
    PLATCONFINEENTRY entry;
    const bool found = PlatConfineFind(path, &entry) == 0;
    outcomes.push_back(Outcome{found, errno, gFileRefused});
    if (!found)
      continue;
    if (folderPlace == Place::Astray)
      Violated("an entry found through a path reaching the data folder from outside", name);
    if (folderPlace == Place::Inside ? !IsInside(entry.folder) : !SameAs(entry.folder, systemFolder))
      Violated("an entry found in another folder than the system's", name);
    struct stat st;
    const int here = fstatat(entry.folder, entry.name, &st, AT_SYMLINK_NOFOLLOW);
    if (here != system || (here == 0 && !Same(st, there)))
      Violated("an entry found that the system does not name so", name);
    PlatConfineRelease(&entry);
  }
  for (const Outcome &outcome : outcomes)
    if (!AsTheKernel(outcomes[0], outcome))
      Violated("the walks find apart", name);
  if (systemFolder >= 0)
    close(systemFolder);
}

std::string gHeardOpen;  // the host path of the file layer's last open for reading

void HearOpen(const char *hostPath) { gHeardOpen = hostPath; }

void ListInto(const char *name, int isFolder, void *listed) {
  (*static_cast<std::map<std::string, int> *>(listed))[name] = isFolder;
}

// Read and listed through the file layer: inside, only what the harness
// writes there (a private file starts empty); elsewhere what the system reads
// and lists there; nothing through a path reaching the folder from outside.
// A folder probed for writing is left as it was.
void Look(const std::string &name, const std::string &host, Place place) {
  const std::string path = HostPath(name);
  Afresh();
  const int fd = PlatFsOpen(path.c_str(), PLATFS_READ);
  if (fd >= 0) {
    char bytes[64];
    const int got = PlatFsRead(fd, bytes, sizeof bytes);
    const std::string read(bytes, size_t(std::max(got, 0)));
    if (place == Place::Astray || gHeardOpen != host)
      Violated("read through a path reaching the data folder from outside, or unheard", name);
    if (got != PlatFsSize(fd) || PlatFsSeek(fd, 0, 2) != got || PlatFsSeek(fd, 0, 0) != 0)
      Violated("the file layer's size, read and seek disagree", name);
    if (place == Place::Inside ? !read.empty() && read != kInside : read != SystemRead(host))
      Violated("read what was not written there", name);
    PlatFsClose(fd);
  }
  std::map<std::string, int> listed;
  Afresh();
  if (PlatFsListDir(path.c_str(), ListInto, &listed) == 0 && (place == Place::Astray || listed != SystemListing(host)))
    Violated("listed what the system does not list there", name);
  Afresh();
  const bool folder = PlatFsIsFolder(path.c_str());
  if (folder && place == Place::Astray)
    Violated("a folder found through a path reaching the data folder from outside", name);
  const std::map<std::string, int> before = folder ? SystemListing(host) : std::map<std::string, int>();
  Afresh();  // the same answers: a folder is found alike
  if (PlatFsIsWritableFolder(path.c_str()) && (!folder || SystemListing(host) != before))
    Violated("a folder probed for writing that is none, or left changed", name);
}

long FailToWrite(int, const void *, size_t) {
  errno = ENOSPC;
  return -1;
}

// The permission bits an entry keeps when it is written whole: its own (a
// link's target's), or a new file's.
unsigned KeptMode(const std::string &host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 ? st.st_mode & 0777 : 0644;
}

bool gWrittenWhole = false;  // by this input, which then writes no more

// Written whole through the file layer: a write that fails says so and
// leaves the folder as it was. Once an input (each success waits for the
// disk), one that succeeds leaves a file of exactly its bytes where the
// system finds the name, with the bits it had or 0644, and 0600 for a
// private one, which a later write keeps.
void WriteWhole(const std::string &name, const std::string &host) {
  const std::string path = HostPath(name), folder = FolderOf(host);
  const std::map<std::string, int> listed = SystemListing(folder);
  const std::string entry = SystemEntry(host);
  PlatFsSetWriteHook(FailToWrite);
  Afresh();
  const int failed = PlatFsWriteWholePrivate(path.c_str(), kInside, strlen(kInside));
  PlatFsSetWriteHook(nullptr);
  if (failed == 0 || SystemListing(folder) != listed || SystemEntry(host) != entry)
    Violated("a whole write that failed was not said, or changed its folder", name);
  if (gWrittenWhole)
    return;
  const auto written = [&](unsigned mode) {
    return SystemEntry(host) == std::to_string(S_IFREG) + ":" + std::to_string(mode) + ":" + kInside;
  };
  const unsigned kept = KeptMode(host);
  Afresh();
  if (PlatFsWriteWhole(path.c_str(), kInside, strlen(kInside)) != 0)
    return;
  gWrittenWhole = true;
  if (!written(kept))
    Violated("a whole write left other bytes or bits", name);
  Afresh();  // the same answers, so the same success
  if (PlatFsWriteWholePrivate(path.c_str(), kInside, strlen(kInside)) != 0 || !written(0600))
    Violated("a private whole write failed where a whole write did not, or left other bits", name);
  Afresh();
  if (PlatFsWriteWhole(path.c_str(), kInside, strlen(kInside)) != 0 || !written(0600))
    Violated("a rewrite failed, or did not keep a private file private", name);
}

// Creating, renaming and deleting by the name.
void ActOn(const std::string &name) {
  const std::string path = HostPath(name), y = Top() + "Data/y", moved = Top() + "Data/moved";
  const std::function<int()> acts[] = {
      [&] { return PlatFsMakeDir(path.c_str()); },          [&] { return PlatFsCreatePrivate(path.c_str()); },
      [&] { return PlatFsRename(y.c_str(), path.c_str()); }, [&] { return PlatFsRename(path.c_str(), moved.c_str()); },
      [&] { return PlatFsDelete(path.c_str()); },           [&] { return PlatFsRemoveDir(path.c_str()); },
  };
  for (const auto &act : acts) {
    Afresh();
    act();
  }
}

// Opened for writing in each mode, as the engine opens its files (a missing
// one made, a kept one cut, kept or added to): a file inside, or nothing.
void OpenToWrite(const std::string &name) {
  for (int mode : {PLATFS_WRITE, PLATFS_WRITEKEEP, PLATFS_APPEND}) {
    Afresh();
    const int fd = PlatFsOpen(HostPath(name).c_str(), mode);
    if (fd < 0)
      continue;
    if (!IsInside(fd))
      Violated("opened for writing outside the data folder", name);
    if (mode == PLATFS_WRITE && PlatFsWrite(fd, kInside, strlen(kInside)) != int(strlen(kInside)))
      Violated("a file opened for writing took no bytes", name);
    PlatFsClose(fd);
  }
}

// A name too long for an engine path: every door of the file layer refuses
// it, none acts on a shortened path.
void RefuseUnresolved(const std::string &name) {
  const std::string path = HostPath(name), y = Top() + "Data/y";
  const char *p = path.c_str();
  std::map<std::string, int> listed;
  if (PlatFsOpen(p, PLATFS_READ) >= 0 || PlatFsOpen(p, PLATFS_WRITE) >= 0 || PlatFsListDir(p, ListInto, &listed) == 0 ||
      PlatFsIsFolder(p) || PlatFsIsFile(p) || PlatFsIsWritableFolder(p) ||
      PlatFsWriteWhole(p, kInside, strlen(kInside)) == 0 || PlatFsCreatePrivate(p) == 0 || PlatFsMakeDir(p) == 0 ||
      PlatFsRename(y.c_str(), p) == 0 || PlatFsRename(p, y.c_str()) == 0 || PlatFsDelete(p) == 0 ||
      PlatFsRemoveDir(p) == 0)
    Violated("a path too long for the file layer was not refused", name);
}

// Through the file layer, as the engine uses it, by one walk: looked at,
// and, inside, written whole, acted on and opened for writing.
void UseTheFileLayer(const std::string &name, PLATCONFINEKERNELFN walk) {
  UseWalk(walk);
  char host[PLATPATH_MAX];
  if (PlatPathResolve(HostPath(name).c_str(), host, sizeof host) != 0) {
    RefuseUnresolved(name);
    return;
  }
  const Place place = PlaceOf(host);
  if (place == Place::Above)
    return;
  Look(name, host, place);
  if (place != Place::Inside)
    return;  // acts outside the folder are the system's own
  WriteWhole(name, host);
  ActOn(name);
  OpenToWrite(name);
}

void MakeScratchFolder(const std::string &layout) {
  const std::string top = Top();
  for (const char *folder : {"Data/Maps", "Data/sub/deeper", "Outside/Maps"})
    fs::create_directories(top + folder);
  MakeFile(top + "Data/Maps/race.lua", kInside);
  MakeFile(top + "Data/sub/deeper/z", kInside);
  MakeFile(top + "Data/sub/y", kInside);
  MakeFile(top + "Data/y", kInside);
  MakeFile(top + "Outside/secret", "outside");
  MakeFile(top + "Outside/Maps/race.lua", "outside");
  for (const std::string &line : Lines(layout, kMaxEntries))
    MakeEntry(line);
}

}  // namespace

TMB_FUZZ_TARGET(Confine) {
  FuzzQuiet();
  const std::vector<std::string> input = FuzzSplit(data, size, 3);
  MakeScratchFolder(input[0]);
  SlDataSetFolder((Top() + "Data/").c_str());
  SlDataBeginWrites();  // the writes inside as the editor's saves write
  const std::map<std::string, std::string> outside = OutsideTheFolder();
  std::vector<std::string> names;
  for (std::string name : Lines(input[1], kMaxNames)) {
    name = name.c_str();  // as every door reads it
    if (PlaceOf(HostPath(name)) != Place::Above)
      names.push_back(name);
  }
  gWrittenWhole = false;
  gAnswers = input[2];
  gWalks = {nullptr, &WithoutTheKernel};
  if (!gAnswers.empty())
    gWalks.push_back(&AsTheInputSays);
  PlatFsSetOpenHook(HearOpen);
  for (const std::string &name : names) {
    Open(name);
    OpenAsAScript(name);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    Find(names[i]);
    UseTheFileLayer(names[i], gWalks[i % gWalks.size()]);
  }
  if (OutsideTheFolder() != outside)
    Violated("what lies outside the data folder changed", input[1]);
  PlatFsSetOpenHook(nullptr);
  PlatConfineSetKernelHook(nullptr);
  SlDataEndWrites();
  SlDataSetFolder(nullptr);
  std::error_code ignored;
  fs::remove_all(Top(), ignored);
}
