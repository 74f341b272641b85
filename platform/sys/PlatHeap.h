// The process's heap as the engine sees it: operator new (whoever calls it:
// the engine, Cal3D, the standard library) and the engine's allocation
// wrappers give blocks that carry their size and whether they are charged.
// While a thread charges a payer, every block it allocates asks the payer
// first and stays charged to it until it is freed, on whatever thread;
// memory a library holds for such a block outside this heap (the GL's copy
// of a texture) is charged the same way (PlatHeapHold). So what a caller
// makes the engine hold is charged before it is held, whatever code holds
// it: no class has to remember to ask.
#pragma once

#include <cstddef>

struct PLATHEAPPAYER {
  // Before bytes more are charged in asking scopes: false refuses them.
  bool (*afford)(size_t bytes);
  // A refusal, told to the payer once it is made.
  void (*refused)();
};

// The calling thread's charging: nobody, or a payer that is only counted
// (nothing is refused: no caller could take a refusal) or asked.
struct PLATHEAPSCOPE {
  const PLATHEAPPAYER *payer;
  bool asks;
};

// From now on the thread charges payer (null: nobody); returns the scope
// before, which PlatHeapLeave puts back.
PLATHEAPSCOPE PlatHeapEnter(const PLATHEAPPAYER *payer, bool asks);
void PlatHeapLeave(PLATHEAPSCOPE before);
PLATHEAPSCOPE PlatHeapScope();
// While one lives the thread charges nobody: what it allocates is the
// engine's own (a registry, a memo), kept for every caller. The scope
// before comes back on every exit, an exception's too.
class PLATHEAPNOBODY {
public:
  PLATHEAPNOBODY() : before(PlatHeapEnter(nullptr, false)) {}
  ~PLATHEAPNOBODY() { PlatHeapLeave(before); }
  PLATHEAPNOBODY(const PLATHEAPNOBODY &) = delete;
  PLATHEAPNOBODY &operator=(const PLATHEAPNOBODY &) = delete;

private:
  const PLATHEAPSCOPE before;
};
// From now on the thread's payer is counted but not asked (work that gives
// memory back: what it allocates on the way is never refused); returns the
// scope before.
PLATHEAPSCOPE PlatHeapStopAsking();

// Bytes of the live blocks and holdings charged to any payer.
size_t PlatHeapCharged();
// Asks the thread's payer for bytes more now, charging nothing (a build of
// many pieces asks for its whole before it starts): false is a refusal,
// told to the payer. True when the thread charges nobody or does not ask.
bool PlatHeapAsk(size_t bytes);

// The engine's blocks: null when there is no memory or the payer refused.
void *PlatHeapAlloc(size_t bytes);
void *PlatHeapAllocZeroed(size_t bytes);
void *PlatHeapRealloc(void *block, size_t bytes);  // null leaves block as it was
void PlatHeapFree(void *block);

// Memory held outside this heap on behalf of the caller: charged to the
// thread's payer, as a block of that size would be. -1 when refused; else
// 0, with *charged what PlatHeapUnhold must give back (0 when nobody pays).
int PlatHeapHold(size_t bytes, size_t *charged);
void PlatHeapUnhold(size_t charged);
