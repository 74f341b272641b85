// Shared helpers for the test programs: a scratch folder per test and small
// file utilities, so fixtures stay short.
#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away. The path ends with '/'.
class TmbTempDir {
public:
  TmbTempDir();
  ~TmbTempDir();
  TmbTempDir(const TmbTempDir &) = delete;
  TmbTempDir &operator=(const TmbTempDir &) = delete;

  const std::string &Path() const { return path_; }
  std::string File(const std::string &name) const { return path_ + name; }

private:
  std::string path_;
};

// Writes bytes to a file, creating its folders; false on failure.
bool TmbWriteFile(const std::string &path, const std::string &bytes);
bool TmbWriteFile(const std::string &path, const std::vector<unsigned char> &bytes);
// Reads a whole file; an empty result when it is missing.
std::string TmbReadFile(const std::string &path);
// The source tree, for tests that read committed fixtures.
std::string TmbSourceDir();

// Spends that much of the calling thread's own CPU time, however busy the
// machine is.
void TmbWorkMs(int milliseconds);
// Moves the calling thread (and the threads it makes from now) to one
// processor and starts that many threads spinning beside it for the rest
// of the process: a thread given a share of a processor, as on a machine
// far busier than it has cores. For death tests, whose process ends.
void TmbShareOneProcessor(int spinners);

// Tests that changed global state they should have restored (counted by the
// state guard of the programs that link it); a count makes the program fail.
extern int gTmbStateLeaks;
