// Names opened in a scratch data folder whose entries and links the input
// makes, through the file layer's confinement: by the kernel's walk and by
// the walk by hand (as on a system without the kernel's). Whatever either
// opens lies inside the folder and is what the system itself opens there;
// the two walks open the same or refuse alike; an entry found to be created,
// renamed or deleted lies in a folder inside, and those acts leave all that
// is outside the folder as it was. Anything else aborts.
//
// The input: lines up to "\n#--#\n" make entries below Data/ ("name -> target"
// a link, "name/" a folder, "name|" a FIFO, any other name a file; a target
// that starts with '@' is spelled from the scratch folder on, "@Outside/x");
// the lines after it are names, each opened from the data folder on as the
// platform is given them, opened as a script names them, then acted on.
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

// The scratch folder: Data/, the data folder, and Outside/ beside it.
const std::string &Top() {
  static const std::string top = FuzzFolder() + "confine/";
  return top;
}

[[noreturn]] void Violated(const char *what, const std::string &name) {
  fprintf(stderr, "fuzz_Confine: %s: \"%s\"\n", what, name.c_str());
  abort();
}

int WithoutTheKernel(const char *) { return ENOSYS; }
const PLATCONFINEKERNELFN kWalks[2] = {nullptr, &WithoutTheKernel};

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
  default: MakeFile(path, "inside"); break;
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

bool Same(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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

// The name opened from the data folder on, ".." parts and all, by both walks.
void Open(const std::string &name) {
  const std::string path = Top() + "Data/" + name;
  // The system's own walk: a handle, nothing a device could act on.
  const int system = open(path.c_str(), O_PATH | O_CLOEXEC);
  struct stat there = {};
  if (system >= 0)
    fstat(system, &there);
  for (int flags : {O_PATH, O_RDONLY | O_NONBLOCK, O_RDONLY | O_DIRECTORY | O_NONBLOCK}) {
    int fds[2], errors[2];
    for (int walk = 0; walk < 2; ++walk) {
      PlatConfineSetKernelHook(kWalks[walk]);
      fds[walk] = PlatConfineOpen(path.c_str(), flags | O_CLOEXEC, 0);
      errors[walk] = errno;
      struct stat st;
      if (fds[walk] < 0)
        continue;
      if (!IsInside(fds[walk]))
        Violated("opened outside the data folder", name);
      if (system < 0 || fstat(fds[walk], &st) != 0 || !Same(st, there))
        Violated("opened what the system does not open there", name);
    }
    // Only the walk by hand's limit on depth may refuse what the kernel opens.
    if ((fds[0] >= 0) != (fds[1] >= 0) && !(fds[0] >= 0 && errors[1] == ENAMETOOLONG))
      Violated("the walk by hand and the kernel's disagree", name);
    for (int fd : fds)
      if (fd >= 0)
        close(fd);
  }
  if (system >= 0)
    close(system);
}

// The name as a script gives it: confined by the engine, then read.
void OpenAsAScript(const std::string &name) {
  char path[SL_MAX_PATH];
  if (SlDataConfine(name.c_str(), path) != 0)
    return;
  for (PLATCONFINEKERNELFN walk : kWalks) {
    PlatConfineSetKernelHook(walk);
    const int fd = SlFileOpen(path, 0);
    if (fd >= 0 && !IsInside(fd))
      Violated("a script's name read outside the data folder", name);
    SlFileClose(fd);
  }
}

// The entry the name is found as by the acts below (their engine path made a
// host path first), by both walks: in a folder inside, and the entry the
// system names so. Checked before anything acts on it.
void Find(const std::string &name) {
  char path[PLATPATH_MAX];
  if (PlatPathResolve((Top() + "Data/" + name).c_str(), path, sizeof path) != 0)
    return;  // nothing acts on it
  std::string named = path;
  named.erase(named.find_last_not_of('/') + 1);
  if (named == Top() + "Data")
    return;  // the data folder itself, an entry of the folder outside
  struct stat there;
  const int system = lstat(path, &there);
  bool found[2];
  int errors[2];
  for (int walk = 0; walk < 2; ++walk) {
    PlatConfineSetKernelHook(kWalks[walk]);
    PLATCONFINEENTRY entry;
    found[walk] = PlatConfineFind(path, &entry) == 0;
    errors[walk] = errno;
    if (!found[walk])
      continue;
    if (!IsInside(entry.folder))
      Violated("an entry found in a folder outside the data folder", name);
    struct stat st;
    const int here = fstatat(entry.folder, entry.name, &st, AT_SYMLINK_NOFOLLOW);
    if (here != system || (here == 0 && !Same(st, there)))
      Violated("an entry found that the system does not name so", name);
    PlatConfineRelease(&entry);
  }
  if (found[0] != found[1] && !(found[0] && errors[1] == ENAMETOOLONG))
    Violated("the walk by hand and the kernel's find apart", name);
}

// Creating, renaming and deleting by the name.
void ActOn(const std::string &name, PLATCONFINEKERNELFN walk) {
  PlatConfineSetKernelHook(walk);
  const std::string path = Top() + "Data/" + name, y = Top() + "Data/y", moved = Top() + "Data/moved";
  PlatFsMakeDir(path.c_str());
  PlatFsCreatePrivate(path.c_str());
  PlatFsRename(y.c_str(), path.c_str());
  PlatFsRename(path.c_str(), moved.c_str());
  PlatFsDelete(path.c_str());
  PlatFsRemoveDir(path.c_str());
}

void MakeScratchFolder(const std::string &layout) {
  const std::string top = Top();
  for (const char *folder : {"Data/Maps", "Data/sub/deeper", "Outside/Maps"})
    fs::create_directories(top + folder);
  MakeFile(top + "Data/Maps/race.lua", "inside");
  MakeFile(top + "Data/sub/deeper/z", "inside");
  MakeFile(top + "Data/sub/y", "inside");
  MakeFile(top + "Data/y", "inside");
  MakeFile(top + "Outside/secret", "outside");
  MakeFile(top + "Outside/Maps/race.lua", "outside");
  for (const std::string &line : Lines(layout, kMaxEntries))
    MakeEntry(line);
}

}  // namespace

TMB_FUZZ_TARGET(Confine) {
  FuzzQuiet();
  const std::vector<std::string> input = FuzzSplit(data, size, 2);
  MakeScratchFolder(input[0]);
  SlDataSetFolder((Top() + "Data/").c_str());
  const std::map<std::string, std::string> outside = OutsideTheFolder();
  std::vector<std::string> names = Lines(input[1], kMaxNames);
  for (std::string &name : names)
    name = name.c_str();  // as every door reads it
  for (const std::string &name : names) {
    Open(name);
    OpenAsAScript(name);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    Find(names[i]);
    ActOn(names[i], kWalks[i % 2]);
  }
  if (OutsideTheFolder() != outside)
    Violated("what lies outside the data folder changed", input[1]);
  PlatConfineSetKernelHook(nullptr);
  SlDataSetFolder(nullptr);
  std::error_code ignored;
  fs::remove_all(Top(), ignored);
}
