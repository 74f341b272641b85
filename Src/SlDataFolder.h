// The data folder, and the rule that every path data or a script hands in
// stays inside it: no absolute path elsewhere, no drive, no ".." part. The
// file layer refuses, at every open, a link that leads out of the folder
// (platform/sys/PlatConfine), so a name that passes here cannot leave it;
// those refusals are logged as these are ("Path refused: ...").
// The folder is read only to the game and its scripts: outside the
// developer editor's saves and compiles nothing is written, made, renamed or
// deleted in it, and there a file is only ever replaced whole (a temporary
// file beside it renamed over it); each refusal is logged ("Write refused:
// ..." and why).
// Engine spellings: '\' and '/' both separate, letter case does not count.
#pragma once

#include "Src/SlSys.h"

// The folder those paths must stay inside; program folder + "Data\" until
// set, and again after null. Safe beside other threads.
void SlDataSetFolder(const char *folder);
// The folder into out (SL_MAX_PATH bytes); out.
char *SlDataGetFolder(char *out);

// Between these, on the thread that calls them, the data folder may be
// changed: the developer editor's saves and compiles run so. They nest.
void SlDataBeginWrites();
void SlDataEndWrites();

// 1 when name, joined to a folder, stays below it: not absolute, no drive,
// no ".." part. An empty name names the folder itself.
int SlPathIsBelow(const char *name);
// folder + name into out (SL_MAX_PATH bytes): 0; -1 with out empty when the
// result does not fit, or when the name would leave the folder (logged).
int SlPathJoin(const char *folder, const char *name, char *out);
// A path from data or a script, spelled either from the data folder on or
// relative to it, as the full path inside it into out: 0; -1 with out empty,
// and the refusal logged, when it names anything outside the data folder.
int SlDataConfine(const char *path, char *out);
