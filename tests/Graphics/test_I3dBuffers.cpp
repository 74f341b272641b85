// Vertex and index buffers of the drawing layer and of the kernel on the
// recording back end: layouts, the ring rules of locking, writers, binding
// and copies between meshes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "GfxDeviceFixture.h"
#include "Graphics/I3dMesh.h"
#include "platform/d3d9/Dx9Resource.h"

namespace {

using I3dBufferTest = GfxDeviceTest;

// Exercises vertex and index buffers at two levels, the drawing layer's buffer and mesh classes
// and the kernel's D3dVb and D3dIb functions. Each test creates a buffer, locks part of it, writes
// through the lock and unlocks, then checks the outcome in the start position, the device's lock
// flags, the recorded device calls or the raw bytes of the device buffer. Both levels draw through
// one device, so the binding tests also cover how they share stream 0. Where recorded calls are
// counted, the record is emptied with Forget first, so that earlier setup does not enter the
// count.
TEST(I3dVertexLayout, StridesAndOffsets) {
  struct Case {
    uint32_t format;
    int stride, normal, diffuse, tex0, tex1;
    // Expected Direct3D vertex format: 0x002 position, 0x004 transformed position, 0x010 normal,
    // 0x040 diffuse, and the number of texture pairs from bit 8 up. Format 0x27 thus gives 0x002 +
    // 0x010 + 0x040 + 0x100 = 0x152, and its stride is 12 + 12 + 4 + 8 = 36.
    uint32_t fvf;
  } cases[] = {
      {0x21, 20, 0, 0, 12, 0, 0x102},  {0x23, 32, 12, 0, 24, 0, 0x112}, {0x25, 24, 0, 12, 16, 0, 0x142},
      {0x27, 36, 12, 24, 28, 0, 0x152}, {0x50, 32, 0, 0, 16, 24, 0x204}, {0x47, 44, 12, 24, 28, 36, 0x252},
      {0x05, 16, 0, 12, 0, 0, 0x042},   {0x61, 20, 0, 0, 12, 0, 0x102},  // one pair wins over two
      {0x11, 12, 0, 0, 0, 0, 0x002},   // position wins over the transformed one
  };
  for (const Case &c : cases) {
    I3DVERTEXLAYOUT l;
    I3dComputeVertexLayout(c.format, &l);
    EXPECT_EQ(l.stride, c.stride) << std::hex << c.format;
    EXPECT_EQ(l.fvf, c.fvf) << std::hex << c.format;
    // An element the format lacks has no offset to check: the conditional then compares the
    // expected value with itself, so whatever the layout holds there passes.
    EXPECT_EQ((c.format & VF_NORMAL) ? l.normalOffset : c.normal, c.normal) << std::hex << c.format;
    EXPECT_EQ((c.format & VF_DIFFUSE) ? l.diffuseOffset : c.diffuse, c.diffuse) << std::hex << c.format;
    EXPECT_EQ((c.format & (VF_TEX1 | VF_TEX2)) ? l.tex0Offset : c.tex0, c.tex0) << std::hex << c.format;
    // Unlike the other offsets this one is compared for each format, so it must be 0 without a
    // second pair. In 0x47 the second pair follows the first: 28 + 8 = 36.
    EXPECT_EQ(l.tex1Offset, c.tex1) << std::hex << c.format;
  }
}

// One lock of a ring sequence: vertices asked, first expected, discard expected.
struct RingStep {
  int n;
  int first;
  bool discard;
};

// Replays each sequence of locks on a fresh buffer. With room for 10, locks of 4 start at 0 and 4;
// a third would end at 12, so it starts over at 0, while a lock of 2 ends at 10 and still fits.
// Vertices may fill the buffer exactly, but indices start over as soon as the end would reach the
// capacity. Static buffers start at 0 each time.
TEST_F(I3dBufferTest, DrawingLayerRings) {
  struct Case {
    const char *what;
    bool dynamic, indices;
    int capacity;
    std::vector<RingStep> steps;
  } cases[] = {
      {"dynamic vertices", true, false, 10, {{4, 0, true}, {4, 4, false}, {4, 0, true}}},
      {"dynamic vertices, a fitting tail", true, false, 10, {{4, 0, true}, {4, 4, false}, {2, 8, false}}},
      {"dynamic vertices, exactly full", true, false, 8, {{4, 0, true}, {4, 4, false}}},
      {"dynamic indices, exactly full", true, true, 8, {{4, 0, true}, {4, 0, true}}},
      {"static vertices", false, false, 10, {{4, 0, false}, {4, 0, false}, {10, 0, false}}},
      {"static indices", false, true, 10, {{4, 0, false}, {3, 0, false}}},
  };
  for (const Case &c : cases) {
    I3DVERTEXBUFFER vb;
    I3DINDEXBUFFER ib;
    // Only the object the case needs is created; the other stays empty, and each later conditional
    // has to pick the same one.
    ASSERT_TRUE(c.indices ? ib.Create(c.dynamic, c.capacity) : vb.Create(c.dynamic, 0x21, c.capacity));
    for (const RingStep &s : c.steps) {
      Dx9Buffer *device = c.indices ? static_cast<Dx9Buffer *>(ib.buffer) : vb.buffer;
      bool locked = c.indices ? ib.Lock(s.n) != nullptr : vb.Lock(s.n);
      ASSERT_TRUE(locked) << c.what;
      EXPECT_EQ(c.indices ? ib.first : vb.first, s.first) << c.what << " lock of " << s.n;
      uint32_t flags = device->GetLastLockFlags();
      EXPECT_EQ((flags & D3DLOCK_DISCARD) != 0, s.discard) << c.what << " lock of " << s.n;
      // A dynamic lock carries exactly one of the two flags: discard when it starts over,
      // no-overwrite when it appends behind data that earlier draws may still read. A static lock
      // carries neither.
      EXPECT_EQ((flags & D3DLOCK_NOOVERWRITE) != 0, c.dynamic && !s.discard) << c.what;
      c.indices ? ib.Unlock() : vb.Unlock();
    }
  }
}

TEST_F(I3dBufferTest, DrawingLayerLocksRefused) {
  I3DVERTEXBUFFER vb;
  ASSERT_TRUE(vb.Create(true, 0x27, 10));
  // An empty lock is refused, and so is one larger than the capacity of 10, which starting over
  // could not satisfy either.
  EXPECT_FALSE(vb.Lock(0));
  EXPECT_FALSE(vb.Lock(11));
  ASSERT_TRUE(vb.Lock(3));
  EXPECT_FALSE(vb.Lock(1));  // one lock at a time
  vb.Unlock();
  I3DINDEXBUFFER ib;
  ASSERT_TRUE(ib.Create(true, 6));
  EXPECT_EQ(ib.Lock(7), nullptr);
  ASSERT_NE(ib.Lock(3), nullptr);
  EXPECT_EQ(ib.Lock(1), nullptr);
  ib.Unlock();
  // The device refuses a buffer too large to make: creation reports it.
  I3DVERTEXBUFFER huge;
  // Ten million vertices of 36 bytes come to 360 MB. After the refusal the object holds no device
  // buffer, and a lock on it has to fail cleanly.
  EXPECT_FALSE(huge.Create(false, 0x27, 10000000));
  EXPECT_EQ(huge.buffer, nullptr);
  EXPECT_FALSE(huge.Lock(1));
  // Forces the device's own lock to fail, although both requests fit their buffers, to show that
  // the failure reaches the caller.
  Dx9Hooks().lockResult = D3DERR_INVALIDCALL;
  EXPECT_FALSE(vb.Lock(1));
  EXPECT_EQ(ib.Lock(1), nullptr);
  // The hooks outlive the buffers, so the forced failure is cleared before anything else locks.
  Dx9HooksReset();
}

// In the kernel, vertices and indices follow the same rule, so one list of steps serves both: a
// lock whose end reaches the capacity starts over. With 100 elements, 60 + 40 = 100 goes back to
// 0, while 60 + 39 = 99 is appended at 60.
TEST_F(I3dBufferTest, KernelRings) {
  struct Case {
    bool dynamic;
    std::vector<RingStep> steps;
  } cases[] = {
      {true, {{60, 0, true}, {40, 0, true}}},  // reaching the capacity starts over
      {true, {{60, 0, true}, {39, 60, false}}},
      {false, {{60, 0, false}, {39, 0, false}}},
  };
  for (const Case &c : cases) {
    DX9VERTEXBUFFER *vb = D3dVbCreate(c.dynamic, VF_POSITION | VF_DIFFUSE | VF_TEX1, 100);
    DX9INDEXBUFFER *ib = D3dIbCreate(c.dynamic, 100);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    for (const RingStep &s : c.steps) {
      ASSERT_EQ(D3dVbLock(vb, s.n), 0);
      ASSERT_NE(D3dIbLock(ib, s.n), nullptr);
      EXPECT_EQ(vb->first, s.first) << "vertices, lock of " << s.n;
      EXPECT_EQ(ib->first, s.first) << "indices, lock of " << s.n;
      EXPECT_EQ((vb->buffer->GetLastLockFlags() & D3DLOCK_DISCARD) != 0, s.discard);
      EXPECT_EQ(D3dVbUnlock(vb), 0);
      EXPECT_EQ(D3dIbUnlock(ib), 0);
    }
    // Each step has already unlocked, so another unlock finds nothing locked and answers -1.
    EXPECT_EQ(D3dVbUnlock(vb), -1);
    EXPECT_EQ(D3dIbUnlock(ib), -1);
    // One element more than the capacity is refused, by -1 for vertices and by null for indices.
    EXPECT_EQ(D3dVbLock(vb, 101), -1);
    EXPECT_EQ(D3dIbLock(ib, 101), nullptr);
    D3dVbFree(vb);
    D3dIbFree(ib);
  }
  EXPECT_EQ(D3dVbFree(nullptr), -1);
  EXPECT_EQ(D3dVbLock(nullptr, 1), -1);
  EXPECT_EQ(D3dVbCreate(0, VF_POSITION, 100000000), nullptr);  // refused by the device
}

TEST_F(I3dBufferTest, KernelDiscardRequestsAndIndexedDrawOffsets) {
  DX9VERTEXBUFFER *vb = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE, 100);
  DX9INDEXBUFFER *ib = D3dIbCreate(1, 100);
  ASSERT_NE(vb, nullptr);
  ASSERT_NE(ib, nullptr);
  // A request makes the next lock start over at 0 with discard.
  ASSERT_EQ(D3dVbLock(vb, 10), 0);
  // The data pointer is only available between lock and unlock; after the unlock the query answers
  // null.
  EXPECT_EQ(D3dVbGetData(vb), vb->data);
  D3dVbUnlock(vb);
  EXPECT_EQ(D3dVbGetData(vb), nullptr);
  ASSERT_NE(D3dIbLock(ib, 30), nullptr);
  D3dIbUnlock(ib);
  ASSERT_EQ(D3dVbLock(vb, 10), 0);
  EXPECT_EQ(vb->first, 10);
  D3dVbUnlock(vb);
  // Without the requests the next locks would be appended, at 20 for the vertices and at 30 for
  // the indices.
  EXPECT_EQ(D3dVbRequestDiscard(vb), 0);
  EXPECT_EQ(D3dIbRequestDiscard(ib), 0);
  ASSERT_EQ(D3dVbLock(vb, 10), 0);
  ASSERT_NE(D3dIbLock(ib, 30), nullptr);
  EXPECT_EQ(vb->first, 0);
  EXPECT_EQ(ib->first, 0);
  EXPECT_NE(vb->buffer->GetLastLockFlags() & D3DLOCK_DISCARD, 0u);
  EXPECT_NE(ib->buffer->GetLastLockFlags() & D3DLOCK_DISCARD, 0u);
  // Writing goes through the start of the locked range, not of the buffer. The values stay in 0 to
  // 9, inside the 10 vertices locked above.
  for (uint16_t i = 0; i < 30; ++i)
    ib->data[i] = static_cast<uint16_t>(i % 10);
  D3dVbUnlock(vb);
  D3dIbUnlock(ib);
  ASSERT_NE(D3dIbLock(ib, 30), nullptr);  // the indices drawn start at 30
  for (uint16_t i = 0; i < 30; ++i)
    ib->data[i] = static_cast<uint16_t>(i % 10);
  D3dIbUnlock(ib);
  EXPECT_EQ(D3dVbRequestDiscard(nullptr), -1);
  EXPECT_EQ(D3dIbRequestDiscard(nullptr), -1);
  EXPECT_EQ(D3dVbGetData(nullptr), nullptr);

  // The checked bind leaves the drawing layer's bound buffers alone.
  I3DVERTEXBUFFER layerVb;
  ASSERT_TRUE(layerVb.Create(false, 0x23, 4));
  I3dBindBuffers(&layerVb, nullptr);
  EXPECT_EQ(D3dIbBindChecked(nullptr), -1);
  EXPECT_EQ(D3dIbBindChecked(ib), 0);
  // The same layer buffer is bound before and after the checked index bind. If that bind had
  // disturbed what the layer remembers, the second call would set the stream again.
  record->Forget();
  I3dBindBuffers(&layerVb, nullptr);
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 0);
  D3dVbBind(vb);
  D3dIbBindChecked(ib);

  // Each draw adds its own offset to the start of the last index lock, which is 30: no offset
  // gives 30, an offset of 6 gives 36 and one of 21 gives 51. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Case {
    int (*draw)();
    uint32_t startIndex, count;
  } cases[] = {
      {[] { return D3dDrawIndexed(D3DPT_TRIANGLELIST, 2, 10); }, 30, 2},
      {[] { return D3dDrawIndexedAt(D3DPT_TRIANGLELIST, 3, 10, 6); }, 36, 3},
      {[] { return D3dDrawIndexedRange(D3DPT_TRIANGLELIST, 1, 2, 9, 21); }, 51, 1},
  };
  for (const Case &c : cases) {
    record->Forget();
    EXPECT_EQ(c.draw(), 0);
    ASSERT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 1);
    // For an indexed draw the record keeps the start index in b and the primitive count in c.
    EXPECT_EQ(record->calls.back().b, c.startIndex);
    EXPECT_EQ(record->calls.back().c, c.count);
  }
  D3dVbFree(vb);
  D3dIbFree(ib);
}

// The writer functions take no buffer: they write to the one locked last, at a current vertex that
// D3dVbNextVertex moves on. Elements missing from the layout, vertices past the lock and calls
// after the unlock must all leave memory untouched.
TEST_F(I3dBufferTest, KernelWriterFillsItsLayout) {
  DX9VERTEXBUFFER *vb = D3dVbCreate(0, VF_POSITION | VF_DIFFUSE | VF_TEX1, 2);
  ASSERT_NE(vb, nullptr);
  EXPECT_EQ(vb->stride, 24);
  EXPECT_EQ(vb->diffuseOffset, 12);
  EXPECT_EQ(vb->tex0Offset, 16);
  ASSERT_EQ(D3dVbLock(vb, 2), 0);
  D3dVbPosition(1, 2, 3);
  D3dVbColor(1.0f, 0.5f, 0.0f);
  D3dVbTexCoord(0.25f, 0.75f);
  D3dVbNormal(9, 9, 9);  // no normal in this layout: nothing written
  D3dVbNextVertex();
  D3dVbColorRgba(0.5f, 0, 0, 1);
  D3dVbNextVertex();
  D3dVbColorArgb(0x12345678);  // past the locked vertices: nothing written
  // The data pointer still marks the first locked vertex, although the writer has moved on by two.
  const uint8_t *bytes = vb->data;
  float p[3], uv[2];
  uint32_t c0, c1;
  std::memcpy(p, bytes, 12);
  std::memcpy(&c0, bytes + 12, 4);
  std::memcpy(uv, bytes + 16, 8);
  std::memcpy(&c1, bytes + 24 + 12, 4);
  EXPECT_EQ(p[2], 3.0f);
  // Components are cut, not rounded, to bytes: 0.5 x 255 = 127.5 becomes 0x7F. The three-component
  // call sets the top byte to 0xFF.
  EXPECT_EQ(c0, 0xFFFF7F00u);
  EXPECT_EQ(uv[1], 0.75f);
  // The four-component call packs its arguments from the top byte down, so 0.5, 0, 0, 1 becomes
  // 0x7F0000FF.
  EXPECT_EQ(c1, 0x7F0000FFu);
  D3dVbUnlock(vb);
  D3dVbColorArgb(0x12345678);  // no buffer being written
  D3dVbFree(vb);
}

TEST_F(I3dBufferTest, BindingSkipsTheBoundVertexBufferOnly) {
  I3DVERTEXBUFFER vb;
  I3DINDEXBUFFER ib;
  ASSERT_TRUE(vb.Create(false, 0x23, 4));
  ASSERT_TRUE(ib.Create(false, 6));
  record->Forget();
  I3dBindBuffers(&vb, &ib);
  EXPECT_EQ(record->Count(DX9CALL_SETFVF), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETINDICES), 1);
  record->Forget();
  // A null index buffer means leaving the indices as they are, and the vertex buffer is already
  // bound, so no call at all reaches the device.
  I3dBindBuffers(&vb, nullptr);
  EXPECT_TRUE(record->calls.empty());
  I3dBindBuffers(&vb, &ib);
  // Index buffers are set again even when unchanged; only the vertex buffer is skipped.
  EXPECT_EQ(record->Count(DX9CALL_SETINDICES), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 0);

  // The kernel's buffers and the drawing layer's take turns on stream 0.
  DX9VERTEXBUFFER *kernel = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE, 8);
  record->Forget();
  D3dVbBind(kernel);
  I3dBindBuffers(&vb, nullptr);
  D3dVbBind(kernel);
  // Each of the three binds replaces the other level's buffer, so none may be skipped. The fourth
  // bind below repeats the kernel's buffer and adds no call.
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 3);
  D3dVbBind(kernel);
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 3);
  D3dVbFree(kernel);

  // A released buffer is no longer bound: binding a new one reaches the device.
  vb.Release();
  I3DVERTEXBUFFER other;
  ASSERT_TRUE(other.Create(false, 0x23, 4));
  record->Forget();
  I3dBindBuffers(&other, nullptr);
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 1);
}

// The device's bindings hold a reference, as Direct3D's do: a buffer its
// owner lets go leaves them, so what it holds goes with the owner and not
// at the next bind.
TEST_F(I3dBufferTest, ABufferLetGoLeavesTheDeviceBindings) {
  const Dx9State &state = gDx9.device->GetState();
  // The buffers go out of scope while still bound, so their destructors have to clear the
  // bindings.
  auto layer = [] {
    auto vb = std::make_unique<I3DVERTEXBUFFER>();
    auto ib = std::make_unique<I3DINDEXBUFFER>();
    ASSERT_TRUE(vb->Create(false, 0x23, 4));
    ASSERT_TRUE(ib->Create(false, 6));
    I3dBindBuffers(vb.get(), ib.get());
  };
  // Here the explicit frees come while both buffers are bound.
  auto kernel = [] {
    DX9VERTEXBUFFER *vb = D3dVbCreate(0, VF_POSITION | VF_DIFFUSE, 8);
    DX9INDEXBUFFER *ib = D3dIbCreate(0, 6);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    D3dVbBind(vb);
    D3dIbBind(ib);
    D3dVbFree(vb);
    D3dIbFree(ib);
  };
  // The two lambdas have different types, so std::function gives them a common one for the list.
  // The state is a reference and is read afresh after each owner.
  for (auto &owner : {std::function<void()>(layer), std::function<void()>(kernel)}) {
    owner();
    EXPECT_EQ(state.stream, nullptr);
    EXPECT_EQ(state.indices, nullptr);
  }
}

TEST_F(I3dBufferTest, WritersStayInsideTheLock) {
  I3DVERTEXBUFFER vb;
  ASSERT_TRUE(vb.Create(false, 0x21, 2));  // position and one pair: 20 bytes
  ASSERT_TRUE(vb.Lock(1));
  vb.SetPosition(1, 2, 3);
  vb.SetNormal(7, 7, 7);  // not in the format
  // This format has no diffuse colour either. A stray write of the normal or the colour could show
  // in the texture pair at byte 12, which is checked below as first[3].
  vb.SetColor(0xFFFFFFFF);
  vb.NextVertex();
  vb.SetPosition(4, 5, 6);  // beyond the one locked vertex
  vb.Unlock();
  vb.SetPosition(4, 5, 6);  // unlocked
  const uint8_t *bytes = vb.buffer->Data();
  float first[5], second[3];
  std::memcpy(first, bytes, 20);
  std::memcpy(second, bytes + 20, 12);
  EXPECT_EQ(first[0], 1.0f);
  EXPECT_EQ(first[3], 0.0f);
  EXPECT_EQ(second[0], 0.0f);

  I3DINDEXBUFFER ib;
  ASSERT_TRUE(ib.Create(false, 4));
  uint16_t *idx = ib.Lock(4);
  ASSERT_NE(idx, nullptr);
  // The answer counts both triangles of the quad, but the cursor stops at the end of the lock: the
  // first triangle and the first index of the second are written.
  EXPECT_EQ(ib.AddQuad(1, 2, 3, 4), 2);  // six indices, four fit
  EXPECT_EQ(ib.cursor, idx + 4);
  EXPECT_EQ(idx[3], 1);
}

// A mesh of v vertices (positions x = index) and t triangles (i, i, i).
std::unique_ptr<I3DMESH> MakeMesh(int v, int t) {
  auto mesh = std::make_unique<I3DMESH>();
  if (!mesh->Create(0x23, v, t) || !mesh->Lock())
    return nullptr;
  for (int i = 0; i < v; ++i) {
    mesh->SetPosition(static_cast<float>(i), 1, 2);
    mesh->NextVertex();
  }
  // Three equal indices per triangle make each one easy to trace after a copy: index k of the mesh
  // holds k / 3.
  for (int i = 0; i < t; ++i)
    mesh->AddTriangle(static_cast<uint16_t>(i), static_cast<uint16_t>(i), static_cast<uint16_t>(i));
  // The appends and bounds below work on unlocked meshes, so the helper must not hand one out
  // locked.
  mesh->Unlock();
  return mesh;
}

// AppendTo is called on the source and adds the vertex offset to the copied indices. Four vertices
// at 100 just fill 104, and six indices at 6 just fill the 12 of four triangles; index 11 becomes
// 1 + 100 = 101.
TEST_F(I3dBufferTest, MeshCopiesNeedRoom) {
  auto source = MakeMesh(4, 2);
  auto dest = MakeMesh(104, 4);
  ASSERT_TRUE(source && dest);
  EXPECT_EQ(source->AppendTo(dest.get(), 100, 6), 0);
  ASSERT_TRUE(dest->Lock());
  EXPECT_EQ(dest->lockedIndices[6], 100);
  EXPECT_EQ(dest->lockedIndices[11], 101);
  float x;
  std::memcpy(&x, dest->lockedVertices + 103 * 32, 4);
  EXPECT_EQ(x, 3.0f);
  dest->Unlock();

  // One step too far in each direction: 101 + 4 = 105 vertices exceed 104, 7 + 6 = 13 indices
  // exceed 12, and negative positions are refused.
  struct Case {
    int vertexOffset, indexPosition;
  } refused[] = {{101, 0}, {0, 7}, {-1, 0}, {0, -3}};
  for (const Case &c : refused)
    EXPECT_EQ(source->AppendTo(dest.get(), c.vertexOffset, c.indexPosition), -1) << c.vertexOffset << "," << c.indexPosition;
  I3DMESH other;
  // This mesh has ample room, so only the differing layout can cause the refusal.
  ASSERT_TRUE(other.Create(0x21, 200, 10));  // another layout
  EXPECT_EQ(source->AppendTo(&other, 0, 0), -1);

  // Transformed appends need both meshes locked.
  MATRIX4 shift{};
  for (int i = 0; i < 4; ++i)
    shift.m[i][i] = 1;
  // Row 3 holds the translation, so x grows by 10.
  shift.m[3][0] = 10;
  EXPECT_EQ(dest->AppendTransformed(source.get(), 0, 0, &shift), -1);
  ASSERT_TRUE(dest->Lock());
  ASSERT_TRUE(source->Lock());
  // This call is made on the destination, the reverse of AppendTo. Source vertex 1 lands at 50 + 1
  // = 51 with x = 1 + 10 = 11.
  EXPECT_EQ(dest->AppendTransformed(source.get(), 50, 0, &shift), 0);
  std::memcpy(&x, dest->lockedVertices + 51 * 32, 4);
  EXPECT_EQ(x, 11.0f);
  EXPECT_EQ(dest->lockedIndices[0], 50);
  source->Unlock();
  dest->Unlock();

  I3DMESH *copy = source->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(copy->vertexBuffer->buffer->Data(), source->vertexBuffer->buffer->Data(), 4 * 32), 0);
  EXPECT_EQ(std::memcmp(copy->indexBuffer->buffer->Data(), source->indexBuffer->buffer->Data(), 12), 0);
  EXPECT_EQ(copy->numTriangles, 2);
  // The clone has buffers of its own and belongs to the caller, who deletes it; null is accepted.
  I3dMeshDelete(copy);
  I3dMeshDelete(nullptr);
}

TEST_F(I3dBufferTest, MeshBoundsNormalsAndDraw) {
  auto mesh = MakeMesh(4, 2);
  ASSERT_TRUE(mesh);
  // The arguments are a first vertex and a count, so this covers vertices 1 and 2. Below, 3 + 2
  // passes the four vertices and a count of 0 has no bounds; both are refused.
  EXPECT_EQ(mesh->ComputeBounds(1, 2), 0);
  EXPECT_EQ(mesh->bounds.min.x, 1.0f);
  EXPECT_EQ(mesh->bounds.max.x, 2.0f);
  EXPECT_FALSE(mesh->vertexBuffer->IsLocked());
  EXPECT_EQ(mesh->ComputeBounds(3, 2), -1);
  EXPECT_EQ(mesh->ComputeBounds(0, 0), -1);
  mesh->SetAllNormals(0, 1, 0);
  float normal[3];
  // Reads the last vertex, at 3 x 32 bytes with the normal 12 bytes in, to show that the fill
  // reaches the end.
  std::memcpy(normal, mesh->vertexBuffer->buffer->Data() + 3 * 32 + 12, 12);
  EXPECT_EQ(normal[1], 1.0f);

  record->Forget();
  mesh->Draw();
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST), 1);
  mesh->FreeBuffers();
  EXPECT_EQ(mesh->vertexBuffer, nullptr);
  record->Forget();
  mesh->Draw();  // nothing bound: nothing drawn
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 0);
}

}  // namespace
