/*
 * Checks a list of named, reference-counted resources. A TESTRES names itself and joins the list
 * behind a caller's head pointer, starting with one reference; Find and FindAddRef search from
 * that head, and the Release that brings the count to 0 takes the object off its list and deletes
 * it. Listed objects are therefore made with new and ended with Release. Names shows the list
 * order, newest first, and g_deleted counts destructor runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Src/ManagedRes.h"

namespace {

// Adds up across the tests, so a test that reads it has to set it to 0 first.
int g_deleted;

struct TESTRES : MANAGEDRES {
  explicit TESTRES(const char *n, MANAGEDRES **head) {
    SetName(n);
    Link(head);
  }
  ~TESTRES() override { g_deleted++; }
};

std::vector<std::string> Names(MANAGEDRES *head) {
  std::vector<std::string> names;
  for (MANAGEDRES *r = head; r; r = r->next)
    names.push_back(r->name);
  return names;
}

// The 36-character name keeps its 26 letters and the digits 0 to 4, which makes 31.
TEST(ManagedRes, NamesAreUpperCasedAndCutTo31) {
  struct Case {
    const char *given, *stored;
  } cases[] = {
      {"diftex", "DIFTEX"},
      {"Mixed_Case-1.x", "MIXED_CASE-1.X"},
      {"abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      {"\xe4t\xc3\xa9", "\xe4T\xc3\xa9"},  // bytes outside ASCII stay as they are
      {"", ""},
  };
  for (const Case &c : cases) {
    MANAGEDRES r;
    r.SetName(c.given);
    EXPECT_STREQ(r.name, c.stored) << c.given;
  }
}

TEST(ManagedRes, FindIgnoresCaseAndCutsLongKeys) {
  MANAGEDRES *head = nullptr;
  TESTRES *tex = new TESTRES("DifTex", &head);
  TESTRES *lng = new TESTRES("abcdefghijklmnopqrstuvwxyz0123456789", &head);
  EXPECT_EQ(MANAGEDRES::Find("DIFTEX", &head), tex);
  EXPECT_EQ(MANAGEDRES::Find("diftex", &head), tex);
  // The key is cut to 31 characters like the stored name, so the tail after 01234 plays no part.
  EXPECT_EQ(MANAGEDRES::Find("abcdefghijklmnopqrstuvwxyz01234-other-tail", &head), lng);
  EXPECT_EQ(MANAGEDRES::Find("DifTe", &head), nullptr);
  EXPECT_EQ(tex->refCount, 1);  // Find adds no reference
  EXPECT_EQ(MANAGEDRES::FindAddRef("diftex", &head), tex);
  EXPECT_EQ(tex->refCount, 2);
  // An inactive resource keeps its references but is hidden from Find.
  tex->active = 0;
  EXPECT_EQ(MANAGEDRES::Find("DIFTEX", &head), nullptr);
  // One reference dates from construction and one from FindAddRef, hence two calls.
  tex->Release();
  tex->Release();
  lng->Release();
  EXPECT_EQ(head, nullptr);
}

TEST(ManagedRes, NewestOfTwoEqualNamesIsFoundUntilReleased) {
  MANAGEDRES *head = nullptr;
  TESTRES *older = new TESTRES("shot", &head);
  TESTRES *newer = new TESTRES("SHOT", &head);
  EXPECT_EQ(MANAGEDRES::Find("shot", &head), newer);
  newer->Release();
  EXPECT_EQ(MANAGEDRES::Find("shot", &head), older);
  older->Release();
  EXPECT_EQ(MANAGEDRES::Find("shot", &head), nullptr);
}

TEST(ManagedRes, ReleaseDeletesAndUnlinksOnlyAtZero) {
  MANAGEDRES *head = nullptr;
  g_deleted = 0;
  TESTRES *r = new TESTRES("a", &head);
  r->AddRef();
  EXPECT_EQ(r->Release(), 1);
  EXPECT_EQ(g_deleted, 0);
  EXPECT_EQ(head, r);
  EXPECT_EQ(r->Release(), 0);
  EXPECT_EQ(g_deleted, 1);
  EXPECT_EQ(head, nullptr);
}

TEST(ManagedRes, UnlinkAnyPositionKeepsTheOthersInOrder) {
  struct Case {
    int removed;
    std::vector<std::string> left;
  } cases[] = {{0, {"B", "A"}}, {1, {"C", "A"}}, {2, {"C", "B"}}};
  for (const Case &c : cases) {
    MANAGEDRES *head = nullptr;
    TESTRES *r[3] = {new TESTRES("A", &head), new TESTRES("B", &head), new TESTRES("C", &head)};
    ASSERT_EQ(Names(head), (std::vector<std::string>{"C", "B", "A"}));
    // New items go in at the head, so r[2] is position 0: removing 0 takes C and leaves B, A.
    TESTRES *gone = r[2 - c.removed];  // position in the list, head first
    gone->Release();
    EXPECT_EQ(Names(head), c.left) << "removed position " << c.removed;
    // The object behind gone is already deleted, so that pointer is compared but not followed.
    for (TESTRES *x : r)
      if (x != gone)
        x->Release();
    EXPECT_EQ(head, nullptr);
  }
}

TEST(ManagedRes, UnlinkOfAnUnlistedResourceChangesNothing) {
  MANAGEDRES *head = nullptr;
  TESTRES *listed = new TESTRES("A", &head);
  MANAGEDRES loose;
  loose.Unlink();
  MANAGEDRES *otherHead = nullptr;
  TESTRES *other = new TESTRES("B", &otherHead);
  other->listHead = &head;  // claims a list it is not in
  other->Unlink();
  EXPECT_EQ(Names(head), std::vector<std::string>{"A"});
  // Put back before the last Release, which must take other off the list that really holds it.
  other->listHead = &otherHead;
  other->Release();
  listed->Release();
}

// The model-loading worker creates, finds and releases resources while the
// window thread does the same: no update may be lost.
TEST(ManagedRes, ListsAndCountsSurviveTwoThreads) {
  MANAGEDRES *head = nullptr;
  TESTRES *shared = new TESTRES("SHARED", &head);
  auto work = [&head](const char *prefix) {
    for (int i = 0; i < 2000; i++) {
      // The prefix keeps the two threads' names apart, and own is released before its name comes
      // round again 50 steps later.
      std::string name = prefix + std::to_string(i % 50);
      TESTRES *own = new TESTRES(name.c_str(), &head);
      MANAGEDRES *found = MANAGEDRES::FindAddRef("shared", &head);
      if (found)
        found->Release();
      own->Release();
    }
  };
  std::thread worker(work, "W");
  work("M");
  worker.join();
  // The list is read without a second thread running, because join has returned.
  EXPECT_EQ(Names(head), std::vector<std::string>{"SHARED"});
  EXPECT_EQ(shared->GetRefCount(), 1);
  shared->Release();
}

}  // namespace
