// The data folder as a closed place: a file inside it, as spelled, must not
// lead out of it through a link (a linked folder on its way, a linked file,
// a dangling link a write would create elsewhere). The file layer asks this
// before every open, write, rename or delete.
#pragma once

// The folder (an engine path; null or empty: none). Safe beside other threads.
void PlatConfineSetFolder(const char *path);

// 1 when the host path lies inside the folder as spelled but, with every link
// followed, ends outside it; else 0 (also for paths outside the folder).
int PlatConfineLeadsOut(const char *hostPath);
