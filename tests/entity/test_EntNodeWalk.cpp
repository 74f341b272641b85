// Walks over bare nodes and the singly linked list's append and search.
#include <gtest/gtest.h>

#include <string>

#include "entity/EntNodeWalk.h"
#include "entity/VarDb2.h"

namespace {

// a ( b ( d, e ), c ( f ) ), each node named by its deadMark slot's place in
// the array; results per node come from a table.
struct Tree {
  EntNode nodes[6] = {};
  Tree() {
    EntNodeAppend(&nodes[1], &nodes[0]);
    EntNodeAppend(&nodes[2], &nodes[0]);
    EntNodeAppend(&nodes[3], &nodes[1]);
    EntNodeAppend(&nodes[4], &nodes[1]);
    EntNodeAppend(&nodes[5], &nodes[2]);
  }
};

Tree *gTree;
std::string gSeen;
int gResults[6];

int Visit(EntNode *node) {
  const int i = static_cast<int>(node - gTree->nodes);
  gSeen += static_cast<char>('a' + i);
  return gResults[i];
}

intptr_t Proc(EntNode *node, int kind, int, void *, int) {
  gSeen += static_cast<char>('a' + (node - gTree->nodes));
  return kind;
}

TEST(EntNodeWalk, OrderSkipsAndAborts) {
  struct Case {
    int results[6];
    int deadNode;  // -1: none
    int walk, walk2;
    const char *seen, *seen2;
  } cases[] = {
      {{1, 1, 1, 1, 1, 1}, -1, 1, 1, "abdecf", "a"},
      {{0, 0, 0, 0, 0, 0}, -1, 1, 0, "a", "abdecf"},
      {{1, 0, 1, 1, 1, 1}, -1, 1, 1, "abcf", "a"},
      {{0, 5, 0, 0, 0, 0}, -1, 1, 0, "a", "abcf"},      // 5 ends b's subtree only
      {{1, 1, 1, -1, 1, 1}, -1, -1, 1, "abd", "a"},
      {{0, 0, 0, -1, 0, 0}, -1, 1, -1, "a", "abd"},     // the abort travels up
      {{1, 1, 1, 1, 1, 1}, 1, 1, 1, "adecf", "a"},      // dead b: its children still
      {{0, 0, 0, 0, 0, 0}, 1, 1, 0, "a", "adecf"},
  };
  for (const Case &c : cases) {
    Tree tree;
    gTree = &tree;
    if (c.deadNode >= 0)
      tree.nodes[c.deadNode].deadMark = 1;
    std::copy(c.results, c.results + 6, gResults);
    gSeen.clear();
    EXPECT_EQ(EntNodeWalk(&tree.nodes[0], Visit), c.walk);
    EXPECT_EQ(gSeen, c.seen);
    gSeen.clear();
    EXPECT_EQ(EntNodeWalk2(&tree.nodes[0], Visit), c.walk2);
    EXPECT_EQ(gSeen, c.seen2);
  }
  Tree tree;
  gTree = &tree;
  tree.nodes[2].deadMark = 1;
  for (EntNode &n : tree.nodes)
    n.proc = Proc;
  gSeen.clear();
  EntNodeWalkMessage(&tree.nodes[0], 7, 0, nullptr, 0);
  EXPECT_EQ(gSeen, "abdef");
  gTree = nullptr;
}

class LINK : public CSINGLYLL {};

TEST(CSinglyLL, AppendAndFindPrev) {
  LINK a, b, c, stranger;
  CSINGLYLL *head = nullptr;
  a.Append(&head);
  b.Append(&head);
  c.Append(&head);
  EXPECT_EQ(head, &a);
  EXPECT_EQ(a.GetNext(), &b);
  EXPECT_EQ(b.GetNext(), &c);
  EXPECT_EQ(c.GetNext(), nullptr);
  EXPECT_EQ(c.FindPrev(head), &b);
  EXPECT_EQ(b.FindPrev(head), &a);
  EXPECT_EQ(a.FindPrev(head), nullptr) << "the start itself";
  EXPECT_EQ(stranger.FindPrev(head), nullptr) << "not in the chain";
  b.Remove(&head);
  EXPECT_EQ(c.FindPrev(head), &a);
}

}  // namespace
