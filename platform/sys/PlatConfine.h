// The data folder as a closed place. Whatever is opened, created, renamed or
// deleted inside it is reached from the folder's own descriptor, so no link
// leads out of it: neither one that is there nor one swapped in while the
// path is followed. Links that stay inside work. A path that, as spelled,
// lies outside the folder is opened as the system opens it; one that reaches
// the folder by a ".." from outside is refused, as is one whose ".." parts
// would climb out of it. Nothing in it changes but under a grant (below).
#pragma once

#include "platform/sys/PlatPath.h"

// The folder (an engine path); null or empty: the program folder's "Data/",
// as before any call. Safe beside other threads.
void PlatConfineSetFolder(const char *path);

// open(2) of a host path, confined when the path lies inside the folder: a
// descriptor, or -1 with errno set (EXDEV when the path leads out; where the
// kernel cannot walk beneath the folder, ENAMETOOLONG for a path deeper than
// the walk by hand follows, 64 folders below it).
int PlatConfineOpen(const char *hostPath, int flags, int mode);

// An entry named by a host path, for the *at calls that act on the entry
// itself without following it (create, rename, delete): its folder, opened
// as PlatConfineOpen opens (O_PATH), and its name there, which keeps a
// trailing '/' (the entry must then be a folder, as the system rules). An
// entry inside the data folder that is a link leading out of it is refused
// all the same.
struct PLATCONFINEENTRY {
  int folder;
  char name[PLATPATH_MAX];
};
int PlatConfineFind(const char *hostPath, PLATCONFINEENTRY *entry);  // 0, or -1 with errno set
void PlatConfineRelease(PLATCONFINEENTRY *entry);

// The folder is read only: an open that may write in it (for writing, or
// creating or truncating) and a change of an entry in it (PlatConfineFind:
// a file replaced whole, made, renamed or deleted) are refused with EROFS,
// unless the calling thread holds a grant (the developer editor's saves and
// compiles). Even then no file there is written in place: only entries
// change, so a file is replaced whole or not at all. A path counts as inside
// when it is spelled so, or when the folder it lies in (the file itself when
// it is a link) really is the folder or below it. Grants nest.
void PlatConfineGrantChanges(int on);  // nonzero: one grant more; 0: one less
// 1 when the entry a host path names may change: it lies outside the folder,
// or this thread holds a grant; else 0, errno EROFS and the refusal heard.
int PlatConfineMayChange(const char *hostPath);

// Why an open or entry was refused.
enum {
  PLATCONFINE_LEADS_OUT = 1,  // it leads out of the folder (EXDEV)
  PLATCONFINE_READ_ONLY,      // a change inside the folder without a grant (EROFS)
  PLATCONFINE_IN_PLACE,       // a write in place inside the folder under a grant (EROFS)
};
// fn hears of every open or entry refused by the folder's rules, with the
// host path asked for and why, from any thread; null: nobody.
typedef void (*PLATCONFINEREFUSEDFN)(const char *hostPath, int why);
void PlatConfineSetRefusedHook(PLATCONFINEREFUSEDFN fn);

// Test hook: asked before each of the kernel's walks beneath the folder
// (openat2) with the path below it: 0 lets the system walk, an error number
// fails that walk with it: ENOSYS or EPERM as a system without the call or
// one that forbids it (the walk by hand is then taken), EAGAIN as a rename
// racing a ".." look-up. Null removes it; setting or removing forgets what
// was learnt of the system's call.
typedef int (*PLATCONFINEKERNELFN)(const char *below);
void PlatConfineSetKernelHook(PLATCONFINEKERNELFN fn);
