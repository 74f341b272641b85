// Files and folders on POSIX for the engine's file layer. Every path goes
// through PlatPathResolve, so engine spellings work, and is opened, created,
// renamed or deleted through PlatConfine, so nothing inside the data folder
// leads out of it, or through the held folder's descriptor (PlatFsHoldFolder).
// Integer file handles are POSIX descriptors; -1 means failure. Whole files
// are written through a temporary file in the same folder, checked, flushed
// and renamed, so a failed write, or a program killed while writing, keeps
// the previous file (and its permissions). Inside the data folder nothing
// changes without PlatConfine's grant, and no file is opened for writing:
// there files are only replaced whole (PlatFsWriteWhole).
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  PLATFS_READ = 0,       // read only
  PLATFS_WRITE = 1,      // write only, created when missing, truncated
  PLATFS_WRITEKEEP = 2,  // write only, created when missing, contents kept
  PLATFS_APPEND = 3,     // write only at the end, created when missing
};

int PlatFsOpen(const char *path, int mode);  // folders are refused
void PlatFsClose(int fd);
int PlatFsRead(int fd, void *buffer, size_t n);         // bytes read, -1 on error
int PlatFsWrite(int fd, const void *buffer, size_t n);  // n, or -1 when not all was written
int64_t PlatFsSeek(int fd, int64_t offset, int whence);  // whence 0 start, 1 current, 2 end
int64_t PlatFsSize(int fd);                               // -1 on error

// 0 on success, -1 on failure
int PlatFsDelete(const char *path);  // files only
int PlatFsRename(const char *from, const char *to);
// The same, but only when nothing is named to (a file, folder or link):
// never replaces, also when another process makes to meanwhile.
int PlatFsRenameNew(const char *from, const char *to);
int PlatFsMakeDir(const char *path);    // an existing entry is a failure
int PlatFsRemoveDir(const char *path);  // empty folders only
int PlatFsIsFolder(const char *path);   // 1 or 0
int PlatFsIsFile(const char *path);     // 1 or 0 (anything but a folder)
int PlatFsIsWritableFolder(const char *path);  // 1 when a file can be created in it

// Calls fn for every entry but "." and ".."; symbolic links count as files so
// tree walks never leave the tree. -1 when the folder cannot be read.
typedef void (*PLATFSLISTFN)(const char *name, int isFolder, void *context);
int PlatFsListDir(const char *path, PLATFSLISTFN fn, void *context);

// Replaces path with exactly these bytes, or leaves it untouched and returns
// -1. The file keeps the permission bits it had (not set-user, set-group or
// sticky); a new one is 0644.
int PlatFsWriteWhole(const char *path, const void *data, size_t size);
// The same, and the file is then its owner's alone (0600) whatever it was:
// for a file that holds a secret.
int PlatFsWriteWholePrivate(const char *path, const void *data, size_t size);
// An empty file only its owner may read and write (0600) when path names
// nothing yet, so that whole writes keep it private: 0, also when a file is
// already there (its permissions untouched); -1 otherwise.
int PlatFsCreatePrivate(const char *path);

// The folder held by a descriptor: from now on the folder path names, and
// every entry named directly in it, is reached through fd (a descriptor open
// on a folder; the layer keeps its own copy), wherever path leads later. So
// a program that locked its save folder goes on reading and writing that
// folder when it is renamed away and another put in its place (a restore, a
// sync tool) or a link to it is pointed elsewhere while it runs. Only path as
// spelled (engine spelling, a trailing separator aside) is taken through fd.
// One folder at a time; a null path or fd -1 ends the hold. 0, or -1 (then
// nothing is held).
int PlatFsHoldFolder(const char *path, int fd);

// For a library that opens files by name itself (SQLite makes its journal
// beside its database by the database's name): a name in out for the entry
// path names that reaches it as this layer does (through the held folder,
// or confined) and goes on reaching that folder's entry wherever the folder
// is later, "/proc/self/fd/N/entry", N a descriptor of the folder held open
// for it. Returns N, to close (PlatFsClose) once the library is done with the
// name, or -1.
int PlatFsPinName(const char *path, char *out, size_t size);

// Deletes from folder what whole-file writes stopped midway left there (the
// program killed between two of its system calls): regular files named as
// this layer names its temporary files, never a link, a folder or any other
// name. Only while no other process writes in the folder. The number
// deleted, or -1 when the folder cannot be read.
int PlatFsSweepTemps(const char *folder);

// Test hook: every write of this layer goes through fn (null restores the
// system's write). A hook returning -1 or a short count injects a failure.
typedef long (*PLATFSWRITEFN)(int fd, const void *buffer, size_t n);
void PlatFsSetWriteHook(PLATFSWRITEFN fn);

// Test hook: fn sees the host path of every file opened for reading (null
// stops it), from any thread; a benchmark learns which files a load reads.
typedef void (*PLATFSOPENFN)(const char *hostPath);
void PlatFsSetOpenHook(PLATFSOPENFN fn);
