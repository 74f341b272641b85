// DATAPATH: a folder plus a file name in one 260-character buffer. Every
// entity class builds its resource paths through the shared object gDp.
// A folder that does not fit becomes empty (the current folder).
#pragma once

#include "Src/SlSys.h"

class DATAPATH {
public:
  constexpr DATAPATH() : path{}, end(path), folder{} {}  // ready before any static constructor
  // With a path: its drive and folder part; with null: program folder + "Data\".
  void SetPath(const char *path);
  // Program folder + subFolder.
  void SetBaseFolder(const char *subFolder);
  // Folder + fileName; valid until the next MakePath or SetPath on this object.
  // A result that would not fit, or a name that would leave the folder
  // (SlPathJoin), yields an empty text, which no open accepts.
  const char *MakePath(const char *fileName);
  // The same into a caller's SL_MAX_PATH buffer, leaving this object as it
  // is (safe beside other threads); 0, or -1 with out empty when refused.
  int MakePathTo(const char *fileName, char *out) const;
  // The folder alone, with its trailing separator.
  const char *GetFolder() const { return folder; }

private:
  void SetFolder(const char *text, size_t length);

  char path[SL_MAX_PATH];
  char *end;
  char folder[SL_MAX_PATH];
};

extern DATAPATH gDp;
