/*
 * Checks the device layer's rules through its Direct3D calls: default states, range checks, loss
 * and reset, clears, back-buffer locks, reference counts and zeroed memory. All tests but the last
 * use Dx9RecordTest, whose SetUp makes a fresh 64 x 48 device on the recording back end, so they
 * need no window and may change state freely. Tests script failures through Dx9Hooks() before the
 * call that should meet them, then look at return codes, record->draws or locked memory. Objects
 * are reference-counted: a test releases what it creates, and TearDown releases the device and
 * clears the hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Dx9TestDevice.h"
#include "platform/d3d9/Dx9Error.h"
#include "platform/sys/PlatHeap.h"

namespace {

uint32_t RenderState(Dx9Device *d, uint32_t state) {
  // A filler that no state under test uses, so a getter that reports success without writing a
  // value is caught.
  uint32_t v = 0xDEADBEEF;
  EXPECT_EQ(d->GetRenderState(state, &v), D3D_OK);
  return v;
}

TEST_F(Dx9RecordTest, StartsWithDirect3DDefaults) {
  struct Case {
    uint32_t state, value;
  } cases[] = {
      {D3DRS_ZENABLE, D3DZB_TRUE},       {D3DRS_ZWRITEENABLE, 1},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},   {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_SRCBLEND, D3DBLEND_ONE},    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
      {D3DRS_CULLMODE, D3DCULL_CCW},     {D3DRS_FILLMODE, D3DFILL_SOLID},
      {D3DRS_LIGHTING, 1},               {D3DRS_AMBIENT, 0},
      {D3DRS_COLORVERTEX, 1},            {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
      {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
      {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}, {D3DRS_FOGEND, 0x3F800000},
      {D3DRS_CLIPPING, 1},
  };
  // States are plain 32-bit words, and float states hold the float's bits: the fog end of
  // 0x3F800000 is 1.0f.
  for (const Case &c : cases)
    EXPECT_EQ(RenderState(device, c.state), c.value) << "state " << c.state;
  uint32_t v;
  // Only stage 0 starts out active; later stages are disabled. Each stage's texture coordinate
  // index starts as its own number, so stage 5 reads set 5.
  device->GetTextureStageState(0, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, D3DTOP_MODULATE);
  device->GetTextureStageState(3, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, D3DTOP_DISABLE);
  device->GetTextureStageState(5, D3DTSS_TEXCOORDINDEX, &v);
  EXPECT_EQ(v, 5u);
  device->GetSamplerState(2, D3DSAMP_MINFILTER, &v);
  EXPECT_EQ(v, D3DTEXF_POINT);
  // With no SetViewport call, the viewport covers the whole back buffer that SetUp asked for.
  D3DVIEWPORT9 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 64u);
  EXPECT_EQ(vp.Height, 48u);
}

TEST_F(Dx9RecordTest, RefusesOutOfRangeCalls) {
  // Starts at x = 10 and is 60 wide, so it ends at 70, past the 64-pixel target, although the
  // width alone would fit.
  D3DVIEWPORT9 tooWide = {10, 0, 60, 48, 0, 1};
  D3DLIGHT9 badType = Dx9DefaultLight();
  badType.Type = 7;
  D3DMATRIX m;
  Dx9MatrixIdentity(&m);
  EXPECT_EQ(device->SetRenderState(DX9_RENDER_STATES, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetSamplerState(8, D3DSAMP_MINFILTER, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetTexture(8, nullptr), D3DERR_INVALIDCALL);
  // Transform state 4 is unused: it lies between the projection matrix, 3, and the first texture
  // matrix, 16.
  EXPECT_EQ(device->SetTransform(4, &m), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetViewport(&tooWide), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetLight(0, &badType), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetStreamSource(1, nullptr, 0, 0), D3DERR_INVALIDCALL);
  // Nothing is bound yet, so there are no vertices to draw from.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
  // Scenes must pair up: no end without a begin, and no second begin while one is open.
  EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  Dx9Texture *tex = nullptr;
  EXPECT_EQ(device->CreateTexture(4, 4, 0, 0, D3DFMT_P8, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateTexture(4, 4, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
  // A 4 x 4 texture has three levels, 4, 2 and 1 pixels wide, so asking for four is refused.
  EXPECT_EQ(device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
}

TEST_F(Dx9RecordTest, DrawsReadOnlyInsideTheirBuffers) {
  Dx9VertexBuffer *vb = nullptr;
  Dx9IndexBuffer *ib = nullptr;
  // Four vertices of 16 bytes (three floats and a colour) and six 16-bit indices, just enough for
  // two indexed triangles. Each refused draw below steps over one of these limits by the smallest
  // amount.
  ASSERT_EQ(device->CreateVertexBuffer(4 * 16, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &vb), D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
  uint16_t *idx = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, reinterpret_cast<void **>(&idx), 0), D3D_OK);
  const uint16_t good[6] = {0, 1, 2, 0, 2, 3};
  std::memcpy(idx, good, sizeof(good));
  ib->Unlock();
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  device->SetStreamSource(0, vb, 0, 16);
  device->SetIndices(ib);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  // Two fan triangles read four vertices, here 1 to 4, but the last one is 3.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 1, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  // Base vertex 1 is added to every index, so index 3 would read vertex 4.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  // Starting at index 1, two triangles need indices 1 to 6, and the buffer ends at 5.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 1, 2), D3DERR_INVALIDCALL);
  idx[5] = 9;  // a damaged index buffer
  // The counts are the same as in the accepted draw, so only a look at the index values themselves
  // can find that 9 is beyond the four vertices.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  // Refused draws leave no entry: the fan is draws[0] and the one good indexed draw is draws[1],
  // whose indices 0 to 3 give a range of four vertices.
  ASSERT_EQ(record->draws.size(), 2u);
  EXPECT_EQ(record->draws[1].minIndex, 0u);
  EXPECT_EQ(record->draws[1].numVertices, 4u);
  // Locks past the end are refused.
  void *p;
  // 60 + 8 = 68 runs past the 64 bytes. The second lock has size 0, which at offset 0 locks the
  // whole buffer, but its offset is already beyond the end.
  EXPECT_EQ(vb->Lock(60, 8, &p, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(vb->Lock(65, 0, &p, 0), D3DERR_INVALIDCALL);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetIndices(nullptr);
  vb->Release();
  ib->Release();
}

TEST_F(Dx9RecordTest, LossAndResetFollowTheScriptAndTheDefaultPoolRule) {
  // The answers are given out in order by TestCooperativeLevel. Present reports the first without
  // using it up, which is why the next call still sees DEVICELOST.
  Dx9Hooks().cooperativeAnswers = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

  Dx9VertexBuffer *dynamic = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &dynamic), D3D_OK);
  Dx9VertexBuffer *managed = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &managed), D3D_OK);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // A size other than the first 64 x 48, so the viewport check below shows that the new parameters
  // took effect.
  D3DPRESENT_PARAMETERS pp = Dx9TestParams(32, 16, D3DFMT_D24S8);
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);  // a default-pool buffer is alive
  dynamic->Release();
  // Set only after the default-pool buffer is gone, so the error comes from the script and not
  // from the pool rule. A failed reset must not stop the next one from succeeding.
  Dx9Hooks().resetResult = D3DERR_DRIVERINTERNALERROR;
  EXPECT_EQ(device->Reset(&pp), D3DERR_DRIVERINTERNALERROR);
  Dx9Hooks().resetResult = D3D_OK;
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(RenderState(device, D3DRS_CULLMODE), D3DCULL_CCW);  // defaults again
  D3DVIEWPORT9 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 32u);
  EXPECT_EQ(vp.Height, 16u);
  // The managed buffer was alive through the successful Reset: only default-pool resources block
  // it.
  managed->Release();
}

TEST_F(Dx9RecordTest, ClearIsLimitedToTheViewportAndReadsBack) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  // Covers columns 8 to 23 and rows 4 to 13. The checks below take two opposite corners inside it
  // and the pixels just left, right and below.
  D3DVIEWPORT9 vp = {8, 4, 16, 10, 0, 1};
  device->SetViewport(&vp);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  Dx9Surface *target = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(target->LockRect(&lr, nullptr, 0), D3D_OK);
  auto at = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch + x * 4, 4);
    return v;
  };
  EXPECT_EQ(at(8, 4), 0xFFFFFFFFu);
  EXPECT_EQ(at(23, 13), 0xFFFFFFFFu);
  EXPECT_EQ(at(7, 4), 0xFF102030u);
  EXPECT_EQ(at(24, 13), 0xFF102030u);
  EXPECT_EQ(at(8, 14), 0xFF102030u);
  target->UnlockRect();
  // The right edge of 65 is one past the 64-pixel surface.
  RECT outside = {60, 40, 65, 48};
  EXPECT_EQ(target->LockRect(&lr, &outside, 0), D3DERR_INVALIDCALL);
  // Stays in force for later locks, so it comes last in the test; TearDown clears it.
  Dx9Hooks().lockResult = D3DERR_WASSTILLDRAWING;
  EXPECT_EQ(target->LockRect(&lr, nullptr, 0), D3DERR_WASSTILLDRAWING);
  target->Release();
}

// Locks of the back buffer read into one buffer the device keeps (no
// allocation per lock); a second lock held at the same time gets its own.
TEST_F(Dx9RecordTest, BackBufferLocksShareTheDevicesBufferAndReadOnlyTheirRectangle) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  // A 1 x 1 viewport makes the second clear colour just the pixel at (5, 6), so the small lock
  // must read from the right place to see it.
  D3DVIEWPORT9 vp = {5, 6, 1, 1, 0, 1};
  device->SetViewport(&vp);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFABCDEF, 1.0f, 0);
  Dx9Surface *a = nullptr, *b = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &a), D3D_OK);
  ASSERT_EQ(device->GetRenderTarget(0, &b), D3D_OK);
  RECT pixel = {5, 6, 6, 7};
  D3DLOCKED_RECT first, again, other;
  ASSERT_EQ(a->LockRect(&first, &pixel, 0), D3D_OK);
  uint32_t value;
  std::memcpy(&value, first.pBits, 4);
  EXPECT_EQ(value, 0xFFABCDEFu);
  // The pitch belongs to the locked rectangle, one pixel of 4 bytes, not to a full row of 256.
  EXPECT_EQ(first.Pitch, 4);
  // Taken while the first lock is still held, so the two must not share memory.
  ASSERT_EQ(b->LockRect(&other, nullptr, 0), D3D_OK);
  EXPECT_NE(other.pBits, first.pBits) << "the device's buffer is lent to one lock at a time";
  b->UnlockRect();
  a->UnlockRect();
  // Locks through the other surface object after both unlocks. Getting the first pointer again
  // shows that the buffer belongs to the device, not to a surface.
  ASSERT_EQ(b->LockRect(&again, &pixel, 0), D3D_OK);
  EXPECT_EQ(again.pBits, first.pBits) << "kept between locks";
  b->UnlockRect();
  a->Release();
  b->Release();
}

TEST_F(Dx9RecordTest, ClearRefusesStencilWithoutStencilBits) {
  // Swaps the fixture's device for one with a depth format that has no stencil bits; TearDown
  // releases the new one. record still refers to the old device, so it is not used here.
  device->Release();
  D3DPRESENT_PARAMETERS pp = Dx9TestParams(16, 16, D3DFMT_D24X8);
  ASSERT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3D_OK);
  // The target flag is valid by itself, but one impossible flag refuses the whole call.
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
}

// The record of calls and draws is the device's, for tests to read: calls
// made in a caller's charging scope leave nothing charged to that caller.
TEST_F(Dx9RecordTest, TheRecordChargesNoCaller) {
  static const PLATHEAPPAYER counted = {[](size_t) { return true; }, [] {}};
  const size_t charged = PlatHeapCharged();
  const PLATHEAPSCOPE scope = PlatHeapEnter(&counted, true);
  // Enough calls for the record to grow inside the scope; an allocation charged to the caller
  // would show in the total compared below.
  for (int i = 0; i < 4096; ++i)
    device->SetRenderState(D3DRS_ZENABLE, i & 1);
  PlatHeapLeave(scope);
  EXPECT_EQ(PlatHeapCharged(), charged);
}

TEST_F(Dx9RecordTest, ResourcesKeepTheDeviceUntilTheyGo) {
  Dx9Texture *tex = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  // Level count 0 asks for the full chain: 8 x 4, 4 x 2, 2 x 1 and 1 x 1. The shorter side stops
  // at one pixel while the longer one goes on halving.
  EXPECT_EQ(tex->GetLevelCount(), 4u);
  D3DSURFACE_DESC desc;
  tex->GetLevelDesc(3, &desc);
  EXPECT_EQ(desc.Width, 1u);
  EXPECT_EQ(desc.Height, 1u);
  device->SetTexture(0, tex);
  Dx9VertexBuffer *boundOnly = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(32, 0, 0, D3DPOOL_MANAGED, &boundOnly), D3D_OK);
  device->SetStreamSource(0, boundOnly, 0, 16);
  boundOnly->Release();  // the binding holds the last reference
  device->Release();  // the engine may free textures after the device
  // Keeps TearDown from releasing the device a second time.
  device = nullptr;
  D3DLOCKED_RECT lr;
  // The test's own reference keeps the texture usable although the device pointer was given up.
  // Its top row is 8 pixels of 4 bytes, hence the pitch of 32.
  EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
  EXPECT_EQ(lr.Pitch, 32);
  tex->UnlockRect(0);
  tex->Release();
}

// Memory comes back from the heap with old bytes in it; a new buffer or
// texture level still reads as zeros, small or large.
TEST_F(Dx9RecordTest, NewResourcesStartZeroedOverReusedMemory) {
  // 64 bytes and 3 MiB, so that both a small and a large request to the heap are covered.
  for (uint32_t size : {64u, 3u << 20}) {
    for (int round = 0; round < 2; ++round) {
      Dx9VertexBuffer *vb = nullptr;
      ASSERT_EQ(device->CreateVertexBuffer(size, 0, 0, D3DPOOL_MANAGED, &vb), D3D_OK);
      void *bytes = nullptr;
      ASSERT_EQ(vb->Lock(0, 0, &bytes, 0), D3D_OK);
      const uint8_t *b = static_cast<uint8_t *>(bytes);
      EXPECT_TRUE(std::all_of(b, b + size, [](uint8_t v) { return v == 0; })) << size << " round " << round;
      // Dirties the memory before it is freed, so that round 1 finds 0xAB bytes if it gets the
      // same block back unzeroed.
      std::memset(bytes, 0xAB, size);
      vb->Unlock();
      vb->Release();
    }
    // Sides chosen for the same contrast: 4 x 4 x 4 = 64 bytes and 1024 x 1024 x 4 = 4 MiB.
    const uint32_t side = size == 64 ? 4 : 1024;
    for (int round = 0; round < 2; ++round) {
      Dx9Texture *tex = nullptr;
      ASSERT_EQ(device->CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
      D3DLOCKED_RECT lr;
      ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
      const uint8_t *b = static_cast<uint8_t *>(lr.pBits);
      const size_t n = static_cast<size_t>(lr.Pitch) * side;
      EXPECT_TRUE(std::all_of(b, b + n, [](uint8_t v) { return v == 0; })) << side << " round " << round;
      std::memset(lr.pBits, 0xCD, n);
      tex->UnlockRect(0);
      tex->Release();
    }
  }
}

TEST(Dx9Error, NamesTheCodesTheEngineReports) {
  EXPECT_STREQ(Dx9ErrorName(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
  EXPECT_STREQ(Dx9ErrorName(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(Dx9ErrorName(E_OUTOFMEMORY), "E_OUTOFMEMORY");
  EXPECT_STREQ(Dx9ErrorName(D3D_OK), "D3D_OK");
  // A code without a name still gives a printable string, so callers can log the result directly.
  EXPECT_STREQ(Dx9ErrorName(Dx9Hr(0x88760001u)), "Unknown");
}

}  // namespace
