#include "entity/EntNodeWalk.h"

int EntNodeWalk(EntNode *node, EntNodeWalkFn fn) {
  if (!node)
    return 1;
  if (node->deadMark == 0) {
    const int result = fn(node);
    if (result == -1)
      return -1;
    if (result == 0)
      return 1;
  }
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    if (EntNodeWalk(child, fn) == -1)
      return -1;
    child = next;
  }
  return 1;
}

int EntNodeWalk2(EntNode *node, EntNodeWalkFn fn) {
  if (!node)
    return 0;
  if (node->deadMark == 0) {
    const int result = fn(node);
    if (result != 0)
      return result;
  }
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    if (EntNodeWalk2(child, fn) == -1)
      return -1;
    child = next;
  }
  return 0;
}

void EntNodeWalkMessage(EntNode *node, int kind, int a, void *p, int b) {
  if (!node)
    return;
  if (node->deadMark == 0 && node->proc)
    node->proc(node, kind, a, p, b);
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    EntNodeWalkMessage(child, kind, a, p, b);
    child = next;
  }
}
