// Entities a script made with no parent. No tree holds them, so they
// belong to what the scripts run in: all of them go with the game's entity
// tree or with the scripts' state, whichever goes first
// (EntStrayReleaseAll); one destroyed meanwhile takes its subtree with it
// at the scripts' next step (EntStrayReleaseDead). One put into a tree
// since belongs to that tree.
#pragma once

class ENTBASE;
struct EntNode;

void EntStrayAdd(ENTBASE *entity);
// Called as a stray's node is marked dead, and as a node is freed, by any
// path.
void EntStrayNoteDead(EntNode *node);
void EntStrayForget(EntNode *node);
void EntStrayReleaseDead();
void EntStrayReleaseAll();
int EntStrayCount();
