// One running copy of the program: a lock file held while it runs. A second
// copy that finds the lock taken asks the holder to come forward (the holder
// sees the request with PlatInstanceTakeRaiseRequest) and ends.
#pragma once

// Takes the lock on path: a handle (0 or more), or -1 when another process
// holds it (that process is asked to come forward) or the file cannot be made
// or is not a plain file of its own (a link, a FIFO: left untouched).
// *held is set to 1 only in the first case.
int PlatInstanceLock(const char *path, int *held);
void PlatInstanceUnlock(int handle);
// 1 once after another copy asked this one to come forward, else 0.
int PlatInstanceTakeRaiseRequest();
