// An object with one field of every property type and the table that
// describes it, shared by the descriptor and table tests.
#pragma once

#include <cstdint>

#include "entity/VarDb2.h"

struct ALLTYPES {
  int count;
  float speed;
  float yaw;
  char label[16];
  bool on;
  float tint4[4];  // r, g, b, a
  float tint3[3];
  uint32_t argb;
  float pos[3];
  char16_t title[12];
  void *user;
  int commands;  // how often the command ran
};

// Keys: "count", "speed", "yaw", "label", "on", "tint4", "tint3", "argb",
// "pos", "title" (localised), "user", the separator "Group:" and the
// command "bump" (adds 1 to commands, returns 7).
void Var2DeclareAllTypes(VARDB2 *db);
// Every field away from its default.
void Var2FillAllTypes(ALLTYPES *o);
bool Var2SameValues(const ALLTYPES &a, const ALLTYPES &b);
