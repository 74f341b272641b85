// Entity steps many test fixtures share: the class registry started with
// the engine's own classes and then a test's own, and named entities made
// under a parent. Call the registry steps under ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"

// Starts the registry with the engine's own classes (no data folder), then
// registers procs with dataPath.
inline void EntTestStartClasses(std::initializer_list<EntClassProc> procs = {}, const char *dataPath = nullptr) {
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (int i = 0; i < gEntEngineClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0), 0);
  for (EntClassProc proc : procs)
    ASSERT_EQ(EntCreateClass(proc, dataPath, 0), 0);
}

// Registers every class of a folder's table with dataPath.
inline void EntTestAddClasses(const ENTCLASSGLOBAL *table, int count, const char *dataPath) {
  for (int i = 0; i < count; ++i)
    ASSERT_EQ(EntCreateClass(table[i].proc, dataPath, 0), 0);
}

// A new entity of the class under parent, named; a test failure naming the
// class when none is made.
inline ENTBASE *EntTestMake(const char *className, const char *name, ENTBASE *parent) {
  ENTBASE *e = EntCreate(className, parent);
  EXPECT_NE(e, nullptr) << className;
  if (e)
    e->SetName(name);
  return e;
}
