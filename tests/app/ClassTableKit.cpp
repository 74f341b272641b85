/*
 * Makes a running game in which each published entity class can be driven with extreme property
 * values. The suite copies the data folder once; every test then registers the classes on that
 * copy, opens the script tables, makes the entity tree and notes its entities in before. Recipe
 * reads the variables of one probe entity and asks SHIPPEDDATA which file a string key should
 * name. ClassRecipeApply writes the settings straight to an entity, while MakerSource writes the
 * same settings as Lua and adds a start and the commands. DestroyWhatTheCaseMade spares just what
 * is in before, so a helper entity that must survive it has to be entered there.
 */
#include "ClassTableKit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#define CLASS_TABLE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The question needs an #if of its own, since a preprocessor
// without that macro could not parse the call even behind a defined() on the same line.
#define CLASS_TABLE_ASAN 1
#endif
#endif
#ifdef CLASS_TABLE_ASAN
// The sanitizer's runtime: bytes of the live heap blocks.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "Src/SlClock.h"
#include "Src/SlDataFolder.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/LuaSystem.h"
#include "entity/ScriptMgr.h"
#include "entity/VarDb2.h"
#include "game/GameClasses.h"
#include "gui/GuiClasses.h"
#include "menus/MenuClasses.h"
#include "platform/d3d9/Dx9Resource.h"
#include "world/WorldClasses.h"

namespace fs = std::filesystem;

TmbTempDir *ClassTableTest::copy = nullptr;

std::vector<PUBLISHEDCLASS> ClassTablePublished() {
  struct Table {
    const ENTCLASSGLOBAL *entries;
    int count;
    bool menu;
  };
  const Table tables[] = {{gEntEngineClasses, gEntEngineClassCount, false},
                          {gWorldClasses, gWorldClassCount, false},
                          {gGameClasses, gGameClassCount, false},
                          {gGuiClasses, gGuiClassCount, true},
                          {gMenuClasses, gMenuClassCount, true}};
  // The entries point into the static class tables, so they stay good after the vector is gone.
  // The order is that of the tables, and SetUp registers the classes in it.
  std::vector<PUBLISHEDCLASS> all;
  for (const Table &table : tables)
    for (int i = 0; i < table.count; ++i)
      all.push_back({&table.entries[i], table.menu});
  return all;
}

size_t ClassTableHeldBytes() {
#ifdef CLASS_TABLE_ASAN
  // Blocks mapped outside the heap are unknown to the sanitizer's count, so they are added by
  // hand.
  return __sanitizer_get_current_allocated_bytes() + Dx9ZeroedBytesMapped();
#else
  std::ifstream status("/proc/self/status");
  std::string line;
  // The number starts after the six characters of "VmRSS:" and is in kilobytes; strtoull skips the
  // blanks and stops at the unit. "VmRSS:    2048 kB" gives 2048 * 1024 = 2097152 bytes.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
  // Reached when the status file cannot be opened or has no such line, so a zero means "not
  // measured".
  return 0;
#endif
}

std::string ClassTableTest::DataFolder() { return copy->Path() + "Data/"; }

// Appends an entity before its children and then goes on to its next sibling, recursing only for
// depth. A null entity adds nothing, which ends both the sibling loop and the recursion.
static void EveryEntity(ENTBASE *entity, std::vector<ENTBASE *> *out) {
  for (; entity; entity = entity->GetNext()) {
    out->push_back(entity);
    EveryEntity(entity->GetChild(), out);
  }
}

void ClassTableTest::SetUpTestSuite() {
  copy = new TmbTempDir;
  const std::string from = std::string(getenv("TMB_BINARY_DIR")) + "/Data";
  std::error_code error;
  // With an error code the copy does not throw on a file system error, so the assertion below can
  // report the message. The recursive option is what brings the subfolders along.
  fs::copy(from, copy->Path() + "Data", fs::copy_options::recursive, error);
  ASSERT_FALSE(error) << error.message();
}

void ClassTableTest::TearDownTestSuite() {
  delete copy;
  copy = nullptr;
}

void ClassTableTest::SetUp() {
  AppDeviceTest::SetUp();
  const std::string data = DataFolder();
  SlDataSetFolder(data.c_str());
  // The registry has to run before a class is entered in it, and the classes have to be there
  // before CreateEntityTree makes entities of them.
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (const PUBLISHEDCLASS &published : ClassTablePublished())
    ASSERT_EQ(EntCreateClass(published.entry->proc, data.c_str(), 0), 0) << published.entry->global;
  ENTTYPICAL::ResetClass();
  SCRIPTMGR *manager = ScriptMgrGet();
  ASSERT_NE(manager, nullptr);
  ScriptOpenEntity(manager);
  ScriptOpenSystem(manager);
  ScriptOpenGame(manager, &game);
  game.scripts = manager;
  game.PublishClasses();
  game.clock = SlClockCreate();
  SlClockSetMaxStep(game.clock, 100);
  game.CreateEntityTree();
  ASSERT_NE(game.world, nullptr);
  ASSERT_NE(game.menus, nullptr);
  game.active = true;
  // Must come after the tree is made and before a case adds anything. Without this record
  // DestroyWhatTheCaseMade would take the world and the menus for the case's own entities and
  // destroy them.
  EveryEntity(game.root, &before);
}

void ClassTableTest::TearDown() {
  // The entities go first, while their classes, the script manager and the clock still exist; what
  // they depend on is taken down after them.
  game.DestroyEntityTree();
  ScriptMgrDestroy();
  game.scripts = nullptr;
  EntClassRegistryStop();
  ENTTYPICAL::ResetClass();
  SlClockDestroy(game.clock);
  game.clock = nullptr;
  AppDeviceTest::TearDown();
}

ENTBASE *ClassTableTest::Holder(bool menu) {
  ENTBASE *holder = EntCreate("EntNull", menu ? game.menus : game.world);
  if (holder) {
    holder->SetName("Holder");
    // Only the holder itself is entered. What a case makes under it is not in before, so it is
    // still destroyed.
    before.push_back(holder);  // of the class EntNull: not one the case made
  }
  return holder;
}

void ClassTableTest::DestroyWhatTheCaseMade() {
  std::vector<ENTBASE *> now;
  // The whole list is taken before anything is destroyed, because destroying during the walk would
  // cut the sibling and child links it follows.
  EveryEntity(game.root, &now);
  for (ENTBASE *entity : now) {
    const ENTWATCH watch = EntLiveWatch(entity);
    // Destroying a parent's tree can also take children that stand later in the list, so an entry
    // is looked up among the live entities and passed over when the lookup gives null.
    ENTBASE *live = EntLiveWatched(watch);
    if (live && std::find(before.begin(), before.end(), live) == before.end())
      live->DestroyTree();
  }
}

void ClassTableTest::ReleaseAndRegisterAgain(const CLASSRECIPE &recipe) {
  ASSERT_EQ(EntUnregisterClass(recipe.name.c_str()), 0) << recipe.name;
  ASSERT_EQ(EntCreateClass(recipe.proc, DataFolder().c_str(), 0), 0) << recipe.name;
}

namespace {

std::string Lower(std::string text) {
  for (char &c : text)
    c = (char)std::tolower((unsigned char)c);
  // Values with backslashes then compare equal to the relative paths in files: "Gfx\Sky" becomes
  // "gfx/sky".
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string Trim(const std::string &text) {
  // The carriage return is in the set because getline leaves it on lines that end in CR LF. Text
  // of blanks alone gives npos here and comes back empty.
  const size_t from = text.find_first_not_of(" \t\r");
  const size_t to = text.find_last_not_of(" \t\r");
  return from == std::string::npos ? "" : text.substr(from, to - from + 1);
}

// The data folder's files (relative, lower case) with their sizes, and
// the values the shipped world files give each key: by "class.key" and by
// key alone.
struct SHIPPEDDATA {
  std::vector<std::pair<std::string, uintmax_t>> files;
  std::map<std::string, std::vector<std::string>> byClassKey, byKey;

  explicit SHIPPEDDATA(const std::string &data) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(data, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (!it->is_regular_file(error))
        continue;
      // Only the name kept for comparing is lowered. Read gets the path as it is on disk, since a
      // file system may tell upper from lower case.
      files.emplace_back(Lower(fs::relative(it->path(), data, error).string()), it->file_size(error));
      if (Lower(it->path().extension().string()) == ".ini")
        Read(it->path().string());
    }
  }

  // "[Entities]" lists "name class [parent]"; a section of an entity's
  // name holds its keys.
  void Read(const std::string &path) {
    std::ifstream in(path);
    std::map<std::string, std::string> classOf;
    // Keys wait here until the whole file is read, so an entity's section may stand before the
    // "[Entities]" list that gives its class.
    std::vector<std::pair<std::string, std::string>> keys;  // section, "key=value"
    std::string line, section;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == ';')
        continue;
      if (line[0] == '[') {
        // For "[Sky]" the bracket is at 4, so three characters from 1 are taken. With no closing
        // bracket the count becomes huge and the rest of the line is the name.
        section = line.substr(1, line.find(']') - 1);
        continue;
      }
      if (section == "Entities") {
        std::istringstream words(line);
        std::string name, kind;
        if (words >> name >> kind)
          classOf[name] = Lower(kind);
      } else {
        keys.emplace_back(section, line);
      }
    }
    for (const auto &[owner, entry] : keys) {
      // Only the first '=' splits the line, so a value may hold more of them; a line with none is
      // dropped.
      const size_t at = entry.find('=');
      if (at == std::string::npos)
        continue;
      const std::string key = Trim(entry.substr(0, at)), value = Trim(entry.substr(at + 1));
      byKey[key].push_back(value);
      // Classes are known per file, so a section whose owner is not listed in the same file counts
      // under byKey alone. The class part is lowered but the key keeps its case, and File has to
      // look it up the same way.
      if (classOf.count(owner))
        byClassKey[classOf[owner] + "." + key].push_back(value);
    }
  }

  // The largest file the value names (itself, or with an extension added).
  uintmax_t Size(const std::string &value) const {
    const std::string stem = Lower(value);
    uintmax_t largest = 0;
    // A slash after the stem means a deeper folder: "gfx/sky" takes in "gfx/sky.dds" but not
    // "gfx/sky/a.dds". An empty value or one that matches nothing gives 0.
    for (const auto &[file, size] : files)
      if (!stem.empty() && file.rfind(stem, 0) == 0 && file.find('/', stem.size()) == std::string::npos)
        largest = std::max(largest, size);
    return largest;
  }

  // The shipped value of the largest file for the key, the class's own
  // first; else, for a texture or a sound, the data folder's largest of
  // that kind; else empty.
  std::string File(const std::string &className, const std::string &key) const {
    // The key-wide list is tried only when the class's own list names no file with a size. If the
    // class has files of 100 and 300 bytes, the second wins even though another class uses one of
    // 900. On a tie the first value stays, and it is returned as shipped, not lowered.
    for (const auto *values : {Find(byClassKey, Lower(className) + "." + key), Find(byKey, key)}) {
      std::string best;
      uintmax_t bestSize = 0;
      for (const std::string &value : values ? *values : std::vector<std::string>{})
        if (Size(value) > bestSize) {
          bestSize = Size(value);
          best = value;
        }
      if (!best.empty())
        return best;
    }
    // No shipped value led to a file, so the kind is told from words in the key. Textures are
    // asked for first, so a key with words of both kinds gets a ".dds".
    const std::string lower = Lower(key);
    if (lower.find("tex") != std::string::npos || lower.find("mask") != std::string::npos)
      return Largest(".dds");
    if (lower.find("smp") != std::string::npos || lower.find("sound") != std::string::npos ||
        lower.find("song") != std::string::npos || lower.find("music") != std::string::npos ||
        lower.find("sampleio") != std::string::npos)
      return Largest(".ogg");
    return "";
  }

  static const std::vector<std::string> *Find(const std::map<std::string, std::vector<std::string>> &in,
                                              const std::string &key) {
    const auto it = in.find(key);
    return it == in.end() ? nullptr : &it->second;
  }

  std::string Largest(const std::string &extension) const {
    std::string best;
    uintmax_t bestSize = 0;
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the extension. The result is a lowered path relative to the data folder.
    for (const auto &[file, size] : files)
      if (file.size() > extension.size() && file.compare(file.size() - extension.size(), extension.size(), extension) == 0 &&
          size > bestSize) {
        best = file;
        bestSize = size;
      }
    return best;
  }
};

const SHIPPEDDATA &Shipped(const std::string &data) {
  // Scanned once per process, so the folder of the first call decides and files that commands
  // write later do not change the recipes.
  static const SHIPPEDDATA shipped(data);
  return shipped;
}

std::string Quoted(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    // Backslash and quote are the characters that would end or alter a single-quoted Lua string:
    // it's becomes 'it\'s'.
    if (c == '\\' || c == '\'')
      out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

CLASSRECIPE ClassTableTest::Recipe(const PUBLISHEDCLASS &published) {
  CLASSRECIPE recipe;
  char name[ENT_CLASS_NAME_BUFFER] = {};
  // The class procedure is asked for its name without an entity, and the answer goes into the
  // zero-filled buffer.
  published.entry->proc(nullptr, ECM_GETNAME, 0, name, 0);
  recipe.name = name;
  recipe.proc = published.entry->proc;
  recipe.menu = published.menu;
  ENTBASE *probe = EntCreate(name, published.menu ? game.menus : game.world);
  // A class that cannot be made still gives its name and procedure, with no settings and no
  // commands.
  if (!probe)
    return recipe;
  const SHIPPEDDATA &shipped = Shipped(DataFolder());
  for (const VAR2 *var = probe->GetVarDb() ? probe->GetVarDb()->GetFirstVar() : nullptr; var; var = var->GetNext()) {
    // Copied into a string, because the recipe outlives the probe whose variables are being read.
    const std::string key = var->GetName();
    switch (var->GetType()) {
    case VT_INT:
    case VT_FLOAT:
    case VT_BOOL:
      // The text stays empty for numbers and switches; whoever applies the recipe puts in the
      // shared largest values.
      recipe.settings.push_back({var->GetType(), key, ""});
      break;
    case VT_STRING:
      if (key != "name") {
        // A string key for which no file is found is left out, so the entity keeps its own default
        // there.
        const std::string file = shipped.File(name, key);
        if (!file.empty())
          recipe.settings.push_back({VT_STRING, key, file});
      }
      break;
    case VT_COMMAND:
      recipe.commands.push_back(key);
      break;
    default:
      break;
    }
  }
  probe->DestroyTree();
  return recipe;
}

// Writes the settings in the order the probe listed them. It neither starts the entity nor runs
// commands, which is left to the caller, and the default branch serves VT_STRING, the only other
// type Recipe stores.
void ClassRecipeApply(const CLASSRECIPE &recipe, ENTBASE *entity) {
  for (const CLASSRECIPE::Setting &setting : recipe.settings) {
    const char *key = setting.key.c_str();
    switch (setting.type) {
    case VT_INT:
      entity->SetInt(key, CLASS_LARGEST_INT);
      break;
    case VT_FLOAT:
      entity->SetFloat(key, CLASS_LARGEST_FLOAT);
      break;
    case VT_BOOL:
      entity->SetBool(key, true);
      break;
    default:
      entity->SetString(key, setting.text.c_str());
      break;
    }
  }
}

// The text sets every property before Entity.Start and runs the commands after it, then returns
// the entity. If creation fails, error is called with level 0, which keeps Lua from putting a
// source position before the message.
std::string ClassTableTest::MakerSource(const CLASSRECIPE &recipe) {
  std::string source = "function Make(parent)\n  local e = Entity.Create(" + Quoted(recipe.name) +
                       ", parent)\n  if not e then error('not made', 0) end\n";
  for (const CLASSRECIPE::Setting &setting : recipe.settings) {
    const std::string key = Quoted(setting.key);
    switch (setting.type) {
    case VT_INT:
      source += "  Entity.SetInt(e, " + key + ", " + std::to_string(CLASS_LARGEST_INT) + ")\n";
      break;
    case VT_FLOAT:
      // Has to stay equal to CLASS_LARGEST_FLOAT, or the script and ClassRecipeApply would make
      // different entities.
      source += "  Entity.SetFloat(e, " + key + ", 1e9)\n";
      break;
    case VT_BOOL:
      source += "  Entity.SetBool(e, " + key + ", true)\n";
      break;
    default:
      source += "  Entity.SetString(e, " + key + ", " + Quoted(setting.text) + ")\n";
      break;
    }
  }
  source += "  Entity.Start(e)\n";
  for (const std::string &command : recipe.commands)
    source += "  Entity.Command(e, " + Quoted(command) + ")\n";
  return source + "  return e\nend\n";
}
