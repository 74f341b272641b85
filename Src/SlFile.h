// Files, folders, path strings and save files. Engine paths keep backslashes
// ("Data\Maps\x.lua"); the platform layer turns them into '/' and, when a path
// does not exist as spelled, resolves it component by component without
// regard to case.
#pragma once

#include <cstddef>

// Whole files: size (including the two terminator bytes when asked) or -1.
int SlLoadFile(void **data, const char *name, int addTerminator);
int SlLoadFileEx(void **data, int heap, const char *name, int addTerminator);

// Replaces the file with exactly size bytes of data, written beside it and
// renamed over it: 0, or -1 with the old file as it was. The data folder's
// files are written only so (Src/SlDataFolder.h).
int SlFileWriteWhole(const char *name, const void *data, int size);

// Handles: -1 means failure. Modes: 0 read, 1 write (create, truncate),
// 2 write (create, keep contents); a write is refused in the data folder.
int SlFileOpen(const char *name, int mode);
void SlFileClose(int handle);
int SlFileSeek(int handle, int offset);
int SlFileSeekCur(int handle, int offset);
int SlFileSeekEnd(int handle, int offset);
int SlFileRead(int handle, void *buffer, int n);
int SlFileReadAll(int handle, void *buffer);
int SlFileWrite(int handle, const void *buffer, int n);
int SlFileSize(int handle);

// File-error report
typedef void (*SLFILEERRORFN)(int a, int b);
void SlReportFileError(int a, int b);
void SlSetFileErrorsEnabled(int on);
void SlSetFileErrorCallback(SLFILEERRORFN fn);
void SlEnableFileErrors(int on);

// Files and folders: nonzero is success unless stated
int SlFileDelete(const char *name);
int SlFileRename(const char *from, const char *to);  // 0 on success; never replaces
int SlFileCopy(const char *from, const char *to, int failIfExists);
// An empty file only its owner may read, when none is there: whole-file
// writes keep a file's permissions, so it stays private. 0, or -1.
int SlFileCreatePrivate(const char *name);
int SlDirCreate(const char *path);
int SlDirRemove(const char *path);
int SlDirCreatePath(char *path);  // every folder of the path, the last one too
int SlCreateFileFolders(const char *fileName);
void SlDirDeleteFiles(const char *folder);
void SlDirRemoveTree(const char *folder);
int SlFileExists(const char *name);  // 1 for a readable file (not a folder)
int SlIsFolder(const char *path);
// The first optical drive holding fileName at its root: its drive index
// (3-25), or -1. This platform has no lettered drives: always -1.
int SlFindCdDrive(const char *fileName);

// Path strings (buffers of SL_MAX_PATH)
char *SlGetBaseName(const char *path, char *out);
char *SlStripExtension(const char *path, char *out);
char *SlGetFolder(const char *path, char *out);
const char *SlFindFileName(const char *path);
char *SlSetExtension(char *path, const char *ext);
const char *SlFindExtension(const char *text);
void SlTrimTrailingChar(char *text, char c);
void SlAddTrailingChar(char *text, char c);
void SlTrimZeros(char *text);
int SlStrIsPrefix(const char *a, const char *b);

// Save files: one record per file, written whole and atomically (a failed
// write, or one the program is killed in, keeps the previous file). A read
// accepts a file only when its length equals size.
int SlSaveSetFolder(const char *name, const char *fallbackName);
const char *SlSaveGetFolder();  // ends with a separator; empty (current folder) until set
// The user's folder the last SlSaveSetFolder could not create or write, so
// that the saves went to the program's folder instead; empty when none was.
const char *SlSaveGetRefusedFolder();
int SlSaveWrite(const char *name, const void *data, int size);
int SlSaveRead(const char *name, void *buffer, int size);
int SlSaveGetSize(const char *name);
int SlSaveExists(const char *name);
int SlSaveDelete(const char *name);
// Sets the file aside under a name of its own beside it: name + ".bad", or
// ".bad2", ".bad3" ... the first that names nothing yet, so a kept copy is
// never replaced. 0 and that name in kept (when given), or -1 (the file
// stays where it is, as when it is missing).
int SlSaveKeep(const char *name, char *kept, int keptSize);
int SlSaveMount();
int SlSaveUnmount();
int SlSaveCheckSpace(int files, int blocks);
int SlSaveSetBanner(const void *bannerTemplate, const void *iconTemplate, const char *title, const char *text);
int SlSaveSetAttribute(const char *name);
