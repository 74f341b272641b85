// DATAPATH: a folder plus a file name in one 260-character buffer. Every
// entity class builds its resource paths through the shared object gDp.
#pragma once

#include "Src/SlSys.h"

class DATAPATH {
public:
  DATAPATH();
  // With a path: its drive and folder part; with null: program folder + "Data\".
  void SetPath(const char *path);
  // Program folder + subFolder.
  void SetBaseFolder(const char *subFolder);
  // Folder + fileName; valid until the next MakePath or SetPath on this object.
  // A result that would not fit yields the folder alone.
  const char *MakePath(const char *fileName);
  const char *GetFolder() const { return path; }

private:
  char path[SL_MAX_PATH];
  char *end;
};

extern DATAPATH gDp;
