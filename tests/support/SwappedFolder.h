// A save folder swapped under the copy of the game that locked it, as a
// restore or a sync tool does: renamed away with another folder put in its
// place, or, reached by a link, the link pointed at another folder. Then a
// second copy locks what the path leads to now.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sys/PlatInstance.h"
#include "support/TestSupport.h"

class TmbSwappedFolder {
public:
  // The folder path names (ending in a separator) made afresh, empty: a
  // folder, or with link a folder elsewhere that a link there leads to; and
  // the empty folder Other(), which the swap puts in its place.
  TmbSwappedFolder(const std::string &path, bool link)
      : entry(std::filesystem::path(path).parent_path()), link(link), path(path) {
    std::filesystem::remove_all(entry);
    std::filesystem::create_directory(link ? std::filesystem::path(mine) : entry);
    if (link)
      std::filesystem::create_directory_symlink(mine, entry);
    std::filesystem::create_directory(other);
  }
  // An empty folder is left at the path.
  ~TmbSwappedFolder() {
    std::error_code error;
    std::filesystem::remove_all(entry, error);
    std::filesystem::create_directory(entry, error);
  }
  TmbSwappedFolder(const TmbSwappedFolder &) = delete;
  TmbSwappedFolder &operator=(const TmbSwappedFolder &) = delete;

  // Where the first folder is, before the swap and after it.
  const std::string &Mine() const { return mine; }
  const std::string &Other() const { return other; }

  // Other takes the first folder's place at the path; then a second process
  // locks the folder there: whether it could.
  bool SwapAndLockAgain() {
    if (link) {
      std::filesystem::remove(entry);
      std::filesystem::create_directory_symlink(other, entry);
    } else {
      std::filesystem::rename(entry, std::filesystem::path(mine).parent_path());
      std::filesystem::rename(std::filesystem::path(other).parent_path(), entry);
    }
    const pid_t second = fork();
    if (second == 0) {
      int held = 0;
      _exit(PlatInstanceLock(path.c_str(), &held) >= 0 ? 0 : 1);
    }
    int status = 0;
    return waitpid(second, &status, 0) == second && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

private:
  TmbTempDir away;
  const std::filesystem::path entry;
  const bool link;
  const std::string path, mine = away.File("locked/"), other = away.File("other/");
};
