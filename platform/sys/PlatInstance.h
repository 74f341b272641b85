// One running copy of the program on a save folder: a lock on the folder
// itself, held while it runs. It is the kernel's lock on the folder, not a
// file in it, so nothing the folder holds (a folder, link, FIFO or socket
// named like a lock file, one replaced while held) can switch it off. A
// second copy that finds it taken asks the holder to come forward (the
// holder sees the request with PlatInstanceTakeRaiseRequest) and ends.
//
// The files the folder's path names are then those of the locked folder
// (PlatFsHoldFolder): renamed away and replaced, or a link to it re-pointed,
// while the copy runs, it stays the folder that copy reads and writes, and a
// copy started afterwards locks and writes the one now at the path.
#pragma once

// Takes the lock on folder: a handle (0 or more), or -1 when another
// process holds it (*held = 1; the kernel names that process, which is
// asked to come forward) or the folder cannot be opened or locked (*held =
// 0; PlatInstanceLastError says why). A request to come forward is heard
// from before the lock is taken. Once locked, the temporary files of whole
// writes a killed copy left in the folder are deleted (PlatFsSweepTemps).
int PlatInstanceLock(const char *folder, int *held);
void PlatInstanceUnlock(int handle);
// 1 once after another copy asked this one to come forward, else 0.
int PlatInstanceTakeRaiseRequest();
// Why the last PlatInstanceLock could not lock its folder ("" after one
// that did, or found it held).
const char *PlatInstanceLastError();

// Test hook: fn runs the moment the folder is locked, before
// PlatInstanceLock returns (null: nothing).
typedef void (*PLATINSTANCEHOOK)();
void PlatInstanceSetLockedHook(PLATINSTANCEHOOK fn);
