/*
 * Keeps the process-wide state the harnesses share: the list of targets, the scratch folder, and
 * the device, sound and entity classes, each set up on first use behind a static and kept until
 * exit. What belongs to one input is made and dropped around it: FuzzLoadWorld fills a tree from a
 * file, and FuzzRunAndDropWorld plays it and then clears the tree, class state, configuration and
 * files. Setup that fails aborts, so a harness never runs on half of it. The flags are plain
 * bools, so the setup expects a single thread.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dScene.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4View.h"
#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntBase.h"
#include "entity/EntClasses.h"
#include "entity/EntLive.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "entity/EntWorldFile.h"
#include "game/GameClasses.h"
#include "gui/GuiClasses.h"
#include "menus/MenuClasses.h"
#include "platform/d3d9/Dx9RecordBackend.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/sys/PlatGuard.h"
#include "world/WorldClasses.h"

namespace {

// A function's static rather than a global: FuzzRegistration objects in other files are built
// during static initialization, in no fixed order between files, and the first one must already
// find a vector.
std::vector<FuzzTarget> &FuzzRegistry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}

// Runs as an exit handler, where an exception would end in std::terminate, so a failed removal is
// reported to the error code and dropped.
void FuzzRemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FuzzFolder(), ignored);
}

}  // namespace

FuzzRegistration::FuzzRegistration(const char *name, FUZZFN fn) { FuzzRegistry().push_back({name, fn}); }

std::vector<FuzzTarget> FuzzTargets() {
  std::vector<FuzzTarget> targets = FuzzRegistry();
  // Registration order depends on how the files were linked; sorting by the text of the names
  // makes the replay order stable.
  std::sort(targets.begin(), targets.end(),
            [](const FuzzTarget &a, const FuzzTarget &b) { return strcmp(a.name, b.name) < 0; });
  return targets;
}

void FuzzQuiet() {
  static bool done = false;
  if (done)
    return;
  done = true;
  // The last argument 0 keeps a value already in the environment, so a run can still choose its
  // own drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("TMB_MSGBOX", "stderr", 0);
  SlLogSetOutputs(0);
  SlSetDebugOutputHook([](const char *) {});
}

void FuzzDevice() {
  static bool made = false;
  if (made)
    return;
  made = true;
  Dx9Hooks().recordBackend = true;
  // The order matters: the particles are initialised only once the device exists, and the first
  // failure stops the chain.
  if (D3dInit() != 0 || D3dCreateDevice(0, nullptr, 0, 64, 64, D3DFMT_X8R8G8B8, 0) != 0 ||
      I3dParticlesInit(3000, 50) != 0)
    abort();  // the harness cannot go on without its device
  I3dParticlesSetCulling(0);
}

void FuzzDeviceForget() {
  if (Dx9RecordBackend *record = Dx9HooksRecord(gDx9.device)) {
    record->Forget();
    record->draws.clear();
  }
}

void FuzzSound() {
  static bool opened = false;
  if (opened)
    return;
  opened = true;
  FuzzQuiet();
  if (Ds2Init("", 8) != 0 || !Ds2IsEnabled())
    abort();  // the harness cannot go on without sound
  atexit(Ds2Shutdown);
}

// The size is 4 bytes of magic, 124 of header and one 4-byte pixel, 132 in all, so the last put
// lands at 128. Offsets count from the start of the file, magic included.
std::string FuzzTinyDds() {
  std::string dds(128 + 4, '\0');
  auto put = [&dds](size_t at, uint32_t value) { memcpy(&dds[at], &value, 4); };
  memcpy(&dds[0], "DDS ", 4);
  put(4, 124);    // header size
  put(12, 1);     // height
  put(16, 1);     // width
  put(28, 1);     // levels
  put(76, 32);    // pixel format size
  put(80, 0x41);  // RGB with alpha
  put(88, 32);    // bits per pixel
  put(dds.size() - 4, 0xFFFFFFFF);
  return dds;
}

FuzzGuarded::FuzzGuarded(const void *data, size_t size)
    : block_(static_cast<uint8_t *>(PlatGuardAlloc(size))), size_(size) {
  if (!block_)
    abort();  // the harness cannot go on without its input
  // An empty input may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size)
    memcpy(block_, data, size);
}

FuzzGuarded::~FuzzGuarded() { PlatGuardFree(block_, size_); }

std::string FuzzText(const uint8_t *data, size_t size) {
  const void *zero = memchr(data, 0, size);
  return std::string(reinterpret_cast<const char *>(data),
                     zero ? size_t(static_cast<const uint8_t *>(zero) - data) : size);
}

// With count 3, "a\n#--#\nb" is cut at 1, goes on at 7 and gives "a", "b" and "". Once count - 1
// parts are taken, the rest stays whole, later cuts included. Two cuts cannot share a newline, as
// the search resumes after the whole separator.
std::vector<std::string> FuzzSplit(const uint8_t *data, size_t size, size_t count) {
  static const char kCut[] = "\n#--#\n";
  std::string whole(reinterpret_cast<const char *>(data), size);
  std::vector<std::string> parts;
  size_t at = 0;
  while (parts.size() + 1 < count) {
    size_t cut = whole.find(kCut, at);
    if (cut == std::string::npos)
      break;
    parts.push_back(whole.substr(at, cut - at));
    at = cut + sizeof kCut - 1;
  }
  parts.push_back(whole.substr(std::min(at, whole.size())));
  parts.resize(count);
  return parts;
}

const std::string &FuzzFolder() {
  static const std::string folder = [] {
    std::random_device random;
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tmb-fuzz-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  // Registered after the name is made, so it runs before the name goes.
  static const bool removedAtExit = atexit(FuzzRemoveFolder) == 0;
  (void)removedAtExit;
  return folder;
}

std::string FuzzWriteFile(const std::string &name, const void *data, size_t size) {
  // Joined as strings: a name starting with '/' stays below the folder, where the path operator /
  // would replace it.
  std::filesystem::path path = FuzzFolder() + name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char *>(data), std::streamsize(size));
  return path.string();
}

std::string FuzzWriteFile(const std::string &name, const std::string &bytes) {
  return FuzzWriteFile(name, bytes.data(), bytes.size());
}

// Only the entries go. The folder itself stays, because its name is made once and the registered
// classes were given it as their data folder.
void FuzzClearFolder() {
  std::error_code ignored;
  for (const auto &entry : std::filesystem::directory_iterator(FuzzFolder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void FuzzRegisterClasses() {
  static bool done = false;
  if (done)
    return;
  done = true;
  if (EntClassRegistryStart() != 0)
    abort();  // the harness cannot go on without its classes
  // Counts come from the tables themselves, so a class added to one of them is registered here
  // without a change.
  const struct {
    const ENTCLASSGLOBAL *classes;
    int count;
  } tables[] = {{gEntEngineClasses, gEntEngineClassCount},
                {gWorldClasses, gWorldClassCount},
                {gGameClasses, gGameClassCount},
                {gGuiClasses, gGuiClassCount},
                {gMenuClasses, gMenuClassCount}};
  for (const auto &table : tables)
    for (int i = 0; i < table.count; ++i)
      EntCreateClass(table.classes[i].proc, FuzzFolder().c_str(), 0);
}

void FuzzLoadWorld(ENTBASE *root, ENTBASE *parent, const std::string &path, int capacity) {
  SlRandSetState(1);
  EntPathReset();
  EntLoader loader(capacity);
  loader.searchRoot = root;
  loader.defaultParent = parent;
  loader.SetFile(path.c_str());
  // The search root, default parent and file must be set before this, and entities are started
  // only after the load has returned.
  loader.Load(nullptr);
  loader.StartAll();
}

// As a viewport does each frame: a camera a few metres from the origin
// looking at it, so that what a world places there is drawn, not culled.
static void FuzzApplyView() {
  const VECTOR3 eye(0, 3, -12), target(0, 0, 0), up(0, 1, 0);
  MATRIX4 view, projection;
  I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
  D3dSetEyePosition(&eye);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.0f, 1.0f, 0.1f, 2500), 0);
}

// A root destroyed meanwhile (by a script) leaves its node, dead, with the
// subtree under it: that goes as the game releases an orphaned tree.
void FuzzRunAndDropWorld(ENTBASE *root, int frames, void (*eachFrame)(int frame)) {
  // A script may destroy the root during any frame, so the raw pointer is fetched again through
  // the watch after each step that can run one. The node is taken now, while the root can still be
  // asked for it.
  const ENTWATCH watch = EntLiveWatch(root);
  EntNode *node = root->GetNode();
  for (int i = 0; i < frames; ++i) {
    if (eachFrame)
      eachFrame(i);
    if (!(root = EntLiveWatched(watch)))
      break;
    FuzzApplyView();
    root->UpdateTree(0.05f);
    // Goes through the node, as the update may have destroyed the root, and comes before the draw
    // so that the dead are gone by then.
    EntNodeReleaseDead(node);
    if (!(root = EntLiveWatched(watch)))
      break;
    root->DrawTree();
    I3dParticlesDraw();
  }
  // If the root dies in the update of frame 2, that frame is not drawn, the loop ends and the node
  // is destroyed here instead. With frames 0 the tree is simply dropped.
  if ((root = EntLiveWatched(watch)))
    root->DestroyTree();
  else
    EntNodeDestroy(node);
  EntResetClasses();
  SlCfgClose();
  EntPathReset();
  FuzzDeviceForget();
  // Last, after the tree is gone and the configuration closed, since both may come from these
  // files.
  FuzzClearFolder();
}

std::string FuzzSaveFolder() {
  static const std::string folder = [] {
    // Overwrites, unlike the defaults in FuzzQuiet, and comes before the save folder is set: a
    // value left from the user's environment would put the saves outside the scratch folder.
    setenv("XDG_DATA_HOME", (FuzzFolder() + "share").c_str(), 1);
    if (SlSaveSetFolder("Tembrook", "Saves") != 0)
      abort();  // the harness cannot go on without its save folder
    return std::string(SlSaveGetFolder());
  }();
  return folder;
}
