// World files: an INI text whose section "Entities" lists one entity a line
// ("name class [parent]", lines beginning "/" or "x/" are comments) and whose
// section named after each entity holds its property values. The loader
// creates each entity by class (or reuses the entity of that name found under
// the search root), loads its section, links it under its parent (the
// default parent when none is named or found) and remembers the file it came
// from; StartAll then starts them in file order, so every Start can find the
// other entities of the same file. Window thread only.
//
// A load that ends early (the progress report answered stop: the program
// closing, or the script run it is part of stopped for its time or work;
// an entity of a registered class that could not be made; or an exception,
// a refused allocation, unwinding through it) takes back the entities it
// made, their subtrees with them: no half-made world stays in play.
// Entities it reused stay.
#pragma once

#include "Src/SlSys.h"
#include "entity/EntLive.h"

class ENTBASE;

enum { ENT_TOKEN_MAX = 255, ENT_LINE_MAX = 259, ENT_SOURCE_PATHS = 8 };

class EntLoader {
public:
  explicit EntLoader(int capacity);  // entities one load may create or reuse
  ~EntLoader();  // closes the file; takes back what it made when it ended early
  EntLoader(const EntLoader &) = delete;
  EntLoader &operator=(const EntLoader &) = delete;

  // Keeps the path and opens the file: 0, or -1 when it cannot be read.
  int SetFile(const char *path);
  // The "Entities" list: the number of non-comment lines handled (0 when the
  // file cannot be read). A null sourcePath records the loader's own file.
  // Lines past the capacity are refused (logged).
  int Load(const char *sourcePath);
  // The other layout: every section with a "class" key is an entity named
  // after the section, under the entity its "parent" key names (or the
  // default parent); sections are read in file order. The number of
  // sections with a class.
  int LoadSections(const char *sourcePath);
  // Starts the listed entities in load order (one a Start destroyed is
  // passed over); the number started. Once the progress report answers
  // stop, a load makes and starts nothing more (SlProgress).
  int StartAll();
  int GetCount() const { return count; }

  ENTBASE *searchRoot = nullptr;
  ENTBASE *defaultParent = nullptr;

private:
  void SelectSection(const char *name);
  // Creates or reuses one listed entity while the list has room (logged when not).
  void Add(const char *name, const char *className, const char *parentName, const char *sourcePath);
  // Nothing when the class is not registered; a class that refuses stops the load.
  void CreateOrReuse(const char *name, const char *className, ENTBASE *parent, const char *sourcePath);
  ENTBASE *FindStored(const char *name) const;

  bool Stopped();  // the progress report answered stop, now or before
  // Destroys the entities this load made that still live, the last first.
  void TakeBack();

  struct Listed {
    ENTWATCH watch;
    bool made;  // by this load, not reused
  };
  int capacity;
  int count = 0;
  bool stopped = false;
  int exceptionsBefore;  // unwinding at construction (a load made in a destructor)
  Listed *list;
  char file[SL_MAX_PATH] = {};
};

// Skips whitespace and copies the next run of non-whitespace into out (holds
// ENT_TOKEN_MAX + 1; a longer run is cut); the cursor moves behind the run.
// An exhausted line gives an empty token. Returns out.
char *EntNextToken(char *out, char **cursor);

// The kept copy of a world-file path (compared without regard to case); a
// new path is kept while fewer than ENT_SOURCE_PATHS are; null when full.
// A copy lives for the run, so an entity names its file across resets.
const char *EntPathIntern(const char *path);
const char *EntPathFind(const char *path);  // null when not kept
// Forgets which paths are kept (their copies stay valid); 1.
int EntPathReset();
// The entity's source file becomes the kept copy of path; false (and no
// source file) when the table is full.
bool EntSetSourceFile(ENTBASE *entity, const char *path);
