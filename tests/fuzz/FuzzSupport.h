// Fuzz harnesses: each tests/fuzz/fuzz_<Name>.cpp feeds one loader whatever
// bytes it is given, through TMB_FUZZ_TARGET(<Name>). Built with
// TMB_LIBFUZZER (clang, tools/fuzz.sh) the target is the libFuzzer entry of
// its own program "fuzz_<Name>"; otherwise it registers itself with the
// replay test of test_fuzz, which feeds it every file of
// tests/fuzz/corpus/<Name>/ under the normal and the sanitizer builds.
//
// A harness restores what it changes (loaded resources released, files
// removed), so inputs never see one another, and logs nothing (FuzzQuiet).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef void (*FUZZFN)(const uint8_t *data, size_t size);

struct FuzzTarget {
  const char *name;
  FUZZFN fn;
};

// Replay only: the registered targets, in name order.
std::vector<FuzzTarget> FuzzTargets();
struct FuzzRegistration {
  FuzzRegistration(const char *name, FUZZFN fn);
};

#ifdef TMB_LIBFUZZER
#define TMB_FUZZ_TARGET(name)                                                       \
  static void FuzzOne_##name(const uint8_t *data, size_t size);                     \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {         \
    FuzzOne_##name(data, size);                                                     \
    return 0;                                                                       \
  }                                                                                 \
  static void FuzzOne_##name(const uint8_t *data, size_t size)
#else
#define TMB_FUZZ_TARGET(name)                                                       \
  static void FuzzOne_##name(const uint8_t *data, size_t size);                     \
  static FuzzRegistration gFuzzRegistration_##name(#name, FuzzOne_##name);          \
  static void FuzzOne_##name(const uint8_t *data, size_t size)
#endif

// Switches the engine log off and sets the headless defaults (no display,
// OpenAL's null output, message boxes to standard error); once per process.
void FuzzQuiet();

// The device kernel on the recording back end (no GL) and, as the game
// makes it beside the device, the particle-quad system, made once per
// process; FuzzDeviceForget drops what the back end recorded, so a long run
// does not grow.
void FuzzDevice();
void FuzzDeviceForget();

// Every class the start-up script registers (engine, world, game, GUI and
// menu tables), with FuzzFolder as their data folder; once per process
// (harnesses reset the classes between inputs, as the game does between
// worlds).
void FuzzRegisterClasses();

class ENTBASE;
// A world file loaded under parent (searched from root) and started, as the
// game loads one: at most capacity entities. The random generator starts
// from the same state for every input, so an input always plays the same.
void FuzzLoadWorld(ENTBASE *root, ENTBASE *parent, const std::string &path, int capacity);
// frames game frames of the tree (eachFrame first, when given, with the
// frame's number from 0; then update,
// release of what died, draw, the particles' draw) seen from a camera near
// the origin; then the tree goes with the classes' state, the
// configuration, the kept world paths, the device's records and the files.
void FuzzRunAndDropWorld(ENTBASE *root, int frames, void (*eachFrame)(int frame) = nullptr);

// The sound layer on OpenAL's null output, opened once per process.
void FuzzSound();

// A valid 1 x 1 A8R8G8B8 ".dds" file, for loaders that need a texture.
std::string FuzzTinyDds();

// A copy of the input whose end touches an unreadable page (PlatGuard.h),
// for libraries without sanitizers: reading past it faults at once.
class FuzzGuarded {
public:
  FuzzGuarded(const void *data, size_t size);
  ~FuzzGuarded();
  FuzzGuarded(const FuzzGuarded &) = delete;
  FuzzGuarded &operator=(const FuzzGuarded &) = delete;
  uint8_t *Data() const { return block_; }
  size_t Size() const { return size_; }

private:
  uint8_t *block_;
  size_t size_;
};

// The input as text ending at its first zero byte.
std::string FuzzText(const uint8_t *data, size_t size);
// The input cut at each "\n#--#\n" into at most count parts (missing parts
// are empty): one input can carry several files of a loader.
std::vector<std::string> FuzzSplit(const uint8_t *data, size_t size, size_t count);

// A private folder of this process (removed at exit), ending with '/'.
const std::string &FuzzFolder();
// Writes bytes to name inside FuzzFolder (sub-folders made); the full path.
std::string FuzzWriteFile(const std::string &name, const void *data, size_t size);
std::string FuzzWriteFile(const std::string &name, const std::string &bytes);
// Empties FuzzFolder again.
void FuzzClearFolder();
// The engine's save folder moved into FuzzFolder ("share/Tembrook/"), once
// per process; harnesses remove the files they put there.
std::string FuzzSaveFolder();
