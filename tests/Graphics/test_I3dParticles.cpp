// Particle quads and particle groups on the recording device: drop and count
// rules, culling, the quads' corners, slots and frames, and the groups'
// shared capacity, visibility and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "ImmediateFixture.h"
#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9Device.h"

namespace {

// Holds the context pointer of each emitter callback in call order, so a test can tell which slots
// were drawn and in which order. It outlives a single test, which is why SetUp clears it.
std::vector<void *> gFilled;
void Fill(void *data) { gFilled.push_back(data); }

// Starts the particle system on the recording device with an identity view, so world and camera
// coordinates are the same and the expected corners can be worked out by hand.
class I3dParticlesTest : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    MATRIX4 identity, projection;
    Mat4Identity(&identity);
    I3dSetViewTransform(&identity);
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
    // The tests lean on both numbers: the 3001st quad finds no room, and slot 49 is the last one
    // that can be handed out.
    ASSERT_EQ(I3dParticlesInit(3000, 50), 0);
    // With culling off a quad is counted wherever it lies; DropAndCountRules sets the switch anew
    // for each of its rows.
    I3dParticlesSetCulling(0);
    gFilled.clear();
    // Drops whatever set-up drew, so that draws[0] is the first draw of the test itself.
    record->draws.clear();
  }
  // Takes things down in the reverse order of SetUp: the particle system first, then the fixture
  // it was started on.
  void TearDown() override {
    I3dParticlesShutdown();
    ImmediateTest::TearDown();
  }
  // Puts n quads of size 1 at the same point on the view axis. The default z of 5 lies in front of
  // the eye, and a negative z lies behind it.
  void Add(int slot, int n, float z = 5) {
    const VECTOR3 p(0, 0, z);
    for (int i = 0; i < n; ++i)
      I3dParticlesAddQuad(slot, &p, 1, 0xFFFFFFFFu);
  }
};

// Tells three counters apart. Requested counts the calls, written counts the quads that passed
// culling and the system's limit, and slotQuads counts what the slot kept. The slot of 10 shows
// the difference: 11 requested, 11 written, 10 kept.
TEST_F(I3dParticlesTest, DropAndCountRules) {
  struct Case {
    const char *what;
    int slotMax, added;
    bool culling;
    float z;
    int written, requested, slotQuads;
  };
  const Case cases[] = {
      {"3001st quad of the system", 4000, 3001, false, 5, 3000, 3001, 3000},
      {"11th quad of a slot of 10", 10, 11, false, 5, 11, 11, 10},  // counted before the slot test
      {"culled behind the eye", 10, 3, true, -5, 0, 3, 0},
      {"seen with culling on", 10, 3, true, 5, 3, 3, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    record->draws.clear();
    I3dParticlesSetCulling(c.culling ? 1 : 0);
    const int slot = I3dParticlesAddEmitter(c.slotMax, Fill, nullptr);
    // Slot 0 comes back for each row because the row before removed its emitter at the end of the
    // loop.
    ASSERT_EQ(slot, 0);
    Add(slot, c.added, c.z);
    // Has to be read before the draw, which sets the slot's count back to zero. The drawn and
    // requested counts are read after it.
    EXPECT_EQ(I3dParticlesGetSlotQuads(slot), c.slotQuads);
    I3dParticlesDraw();
    EXPECT_EQ(I3dParticlesGetDrawnCount(), c.written);
    EXPECT_EQ(I3dParticlesGetRequestedCount(), c.requested);
    EXPECT_EQ(I3dParticlesGetSlotQuads(slot), 0);  // the next frame started
    // A slot that kept no quads makes no draw call at all, so the culled row expects an empty
    // list.
    ASSERT_EQ(record->draws.size(), c.slotQuads ? 1u : 0u);
    if (c.slotQuads) {
      // Two triangles a quad: the full system's 3000 quads make 6000 primitives.
      EXPECT_EQ(record->draws[0].primCount, 2u * static_cast<uint32_t>(c.slotQuads));
    }
    I3dParticlesRemoveEmitter(slot);
  }
}

// The size is half the side. A quad of size 2 at (1, 2, 5) runs from 1 - 2 = -1 to 3 in x and from
// 0 to 4 in y, and under the identity view all its corners stay at z 5.
TEST_F(I3dParticlesTest, QuadCornersFaceTheCamera) {
  const int slot = I3dParticlesAddEmitter(4, Fill, nullptr);
  const VECTOR3 p(1, 2, 5);
  I3dParticlesAddQuad(slot, &p, 2, 0x80FF8040u);
  I3dParticlesDraw();
  ASSERT_EQ(record->draws.size(), 1u);
  const Dx9Draw &d = record->draws[0];
  // Each row holds x, y, u and v of one corner. Here v grows together with y.
  const float want[4][4] = {{-1, 0, 0, 0}, {-1, 4, 0, 1}, {3, 4, 1, 1}, {3, 0, 1, 0}};
  // Indices (0, 1, 2) and (0, 2, 3): entries 0, 1, 2, 5 name vertices 0-3.
  const int entry[4] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    const DrawnVertex v = Vertex(d, entry[i]);
    EXPECT_FLOAT_EQ(v.x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(v.y, want[i][1]) << i;
    EXPECT_FLOAT_EQ(v.z, 5) << i;
    EXPECT_FLOAT_EQ(v.u, want[i][2]) << i;
    EXPECT_FLOAT_EQ(v.v, want[i][3]) << i;
    EXPECT_EQ(v.colour, 0x80FF8040u);
  }
}

TEST_F(I3dParticlesTest, SlotsFillAndDrawInOrder) {
  int a = 1, b = 2, c = 3;
  EXPECT_EQ(I3dParticlesAddEmitter(5, Fill, &a), 0);
  EXPECT_EQ(I3dParticlesAddEmitter(5, Fill, &b), 1);
  EXPECT_EQ(I3dParticlesAddEmitter(5, Fill, &c), 2);
  I3dParticlesRemoveEmitter(1);
  // A slot of -1 must be ignored: the checks below still find slot 1 free and slots 0 and 2 in
  // use.
  I3dParticlesRemoveEmitter(-1);
  EXPECT_EQ(I3dParticlesFreeSlot(), 1);
  // Slot 2 is filled before slot 0, so the order in the buffer differs from the order of the
  // slots; the draws must still go by slot.
  Add(2, 2);
  Add(0, 1);
  I3dParticlesDraw();
  // The callback gets the pointer given to its own emitter. The removed slot 1 leaves no call
  // behind.
  EXPECT_EQ(gFilled, (std::vector<void *>{&a, &c}));
  ASSERT_EQ(record->draws.size(), 2u);
  EXPECT_EQ(record->draws[0].primCount, 2u);
  EXPECT_FLOAT_EQ(Vertex(record->draws[1], 0).x, -1);  // slot 2's quads come first in the buffer
  EXPECT_EQ(I3dParticlesAddEmitter(1, Fill, nullptr), 1);  // the lowest free slot
  // Slots 0 to 2 are taken by now, so these calls fill 3 to 49 one after another, and the next
  // call finds no slot and gets -1.
  for (int i = 3; i < 50; ++i)
    EXPECT_EQ(I3dParticlesAddEmitter(1, Fill, nullptr), i);
  EXPECT_EQ(I3dParticlesAddEmitter(1, Fill, nullptr), -1);
}

// The quads sample their texture's full image alone (no level choice per
// pixel); what draws after them gets the stage's mip filter back.
uint32_t gMipAtFill;
// Runs inside I3dParticlesDraw, where the filter the quads are drawn with can be read; once the
// call returns, the old filter is back.
void NoteMip(void *) { gDx9.device->GetSamplerState(0, D3DSAMP_MIPFILTER, &gMipAtFill); }

TEST_F(I3dParticlesTest, QuadsSampleTheFullImageAndGiveTheMipFilterBack) {
  // Linear differs from the value the quads use, so the check after the draw can tell a restored
  // filter from one left behind.
  gDx9.device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  const int slot = I3dParticlesAddEmitter(5, NoteMip, nullptr);
  Add(slot, 2);
  // Starts from the value that would fail the check, so a callback that was never called cannot
  // pass for one that saw the right filter.
  gMipAtFill = D3DTEXF_LINEAR;
  I3dParticlesDraw();
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(gMipAtFill, uint32_t(D3DTEXF_NONE));
  uint32_t after = 0;
  gDx9.device->GetSamplerState(0, D3DSAMP_MIPFILTER, &after);
  EXPECT_EQ(after, uint32_t(D3DTEXF_LINEAR));
}

// Quads added while the system is off are neither counted nor kept.
TEST_F(I3dParticlesTest, DisabledSystemCountsNothing) {
  const int slot = I3dParticlesAddEmitter(5, Fill, nullptr);
  I3dParticlesEnable(0);
  Add(slot, 3);
  I3dParticlesDraw();
  I3dParticlesEnable(1);
  // The second draw runs with the system on again and would show the three quads if they had been
  // stored for later.
  I3dParticlesDraw();
  EXPECT_EQ(I3dParticlesGetRequestedCount(), 0);
  EXPECT_TRUE(gFilled.empty());
}

// Freeing the buffers leaves the emitter in its slot: the same slot number takes quads again once
// the buffers are made anew.
TEST_F(I3dParticlesTest, BuffersComeBackAfterAReset) {
  const int slot = I3dParticlesAddEmitter(5, Fill, nullptr);
  I3dParticlesFreeBuffers();
  Add(slot, 1);  // nowhere to go, nothing breaks
  I3dParticlesCreateBuffers();
  Add(slot, 2);
  I3dParticlesDraw();
  ASSERT_EQ(record->draws.size(), 1u);
  // Four triangles are the two quads added after the buffers came back; the one added while they
  // were gone is lost.
  EXPECT_EQ(record->draws[0].primCount, 4u);
}

// An outline's corners in the square, in the square's own turning order
// (every turn to the same side) and holding every shown texel.
void ExpectOutlineHolds(const float (*outline)[2], int corners, const std::vector<std::pair<int, int>> &shown, int side) {
  for (int i = 0; i < corners; ++i) {
    // The modulo closes the outline, so the last corners are tested against corners 0 and 1 as
    // well.
    const float *a = outline[i], *b = outline[(i + 1) % corners], *c = outline[(i + 2) % corners];
    EXPECT_GE(a[0], 0) << i;
    EXPECT_LE(a[0], 1) << i;
    EXPECT_GE(a[1], 0) << i;
    EXPECT_LE(a[1], 1) << i;
    // Cross product of two edges in a row. For (0, 0), (0, 1), (1, 1) it is 0 * 0 - 1 * 1 = -1.
    // Zero passes too, since corners may coincide or lie on one line.
    const float turn = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
    EXPECT_LE(turn, 1e-6f) << i;  // (0, 0), (0, 1), (1, 1) turns this way
  }
  // Tests all four corners of each texel. As the outline is convex, holding the corners means
  // holding the whole texel and not just its middle.
  for (const auto &texel : shown)
    for (float dx : {0.0f, 1.0f})
      for (float dy : {0.0f, 1.0f}) {
        // Texel 16 of 32 covers 16 / 32 = 0.5 to 17 / 32 = 0.53125 of the square.
        const float x = (static_cast<float>(texel.first) + dx) / side, y = (static_cast<float>(texel.second) + dy) / side;
        for (int i = 0; i < corners; ++i) {
          const float *a = outline[i], *b = outline[(i + 1) % corners];
          // The same cross product, taken from an edge to the point: a positive value puts the
          // point on the outer side of that edge.
          EXPECT_LE((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]), 1e-5f)
              << "texel " << texel.first << ", " << texel.second << " outside edge " << i;
        }
      }
}

// Checks the outline from both sides: it must hold every shown texel, yet its area must stay under
// the row's limit. The row with the four corner texels still expects eight corners though only the
// full square can hold them, so some of them must coincide or lie along its edges.
TEST_F(I3dParticlesTest, OutlineHugsTheShownTexels) {
  const int side = 32;
  struct Case {
    const char *what;
    std::vector<std::pair<int, int>> shown;
    int corners;
    float area;  // at most, of the square
  };
  const Case cases[] = {
      {"nothing shows: the square", {}, 4, 1},
      {"one texel in the middle", {{16, 16}}, 8, 0.12f},
      {"the corners show: the whole square", {{0, 0}, {31, 0}, {0, 31}, {31, 31}}, 8, 1},
      {"a diagonal stroke", {{8, 8}, {12, 12}, {16, 16}, {20, 20}}, 8, 0.45f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> texels(side * side * 4, 0xFF);
    // Byte 3 of each texel is its alpha. Only that is cleared while the colour bytes stay 0xFF, so
    // the outline can come from alpha alone.
    for (size_t i = 3; i < texels.size(); i += 4)
      texels[i] = 0;
    // An alpha of 1 out of 255 already counts as shown. Texel (8, 8) has its alpha at byte (8 * 32
    // + 8) * 4 + 3 = 1059.
    for (const auto &t : c.shown)
      texels[(static_cast<size_t>(t.second) * side + static_cast<size_t>(t.first)) * 4 + 3] = 1;
    float outline[I3D_PARTICLE_MAX_CORNERS][2];
    // A mismatch has to stop the test here, because the loops below read as many corners as the
    // row expects.
    ASSERT_EQ(I3dParticlesOutlineFromAlpha(texels.data(), side, side, side * 4, outline), c.corners);
    ExpectOutlineHolds(outline, c.corners, c.shown, side);
    // Adds up the signed area edge by edge. With this turning order the sum is negative, -1 for
    // the full square, hence the fabs below.
    float area = 0;
    for (int i = 0; i < c.corners; ++i) {
      const float *a = outline[i], *b = outline[(i + 1) % c.corners];
      area += (a[0] * b[1] - b[0] * a[1]) / 2;
    }
    EXPECT_LE(std::fabs(area), c.area + 1e-5f);
  }
}

// An outline corner serves as texture pair and as position, stretched from 0..1 to the particle's
// size. Corner (0.5, 0) lands at x = 1 + 2 * 0 = 1 and y = 2 + 2 * -1 = 0.
TEST_F(I3dParticlesTest, OutlinedSlotDrawsItsCornersAsAFan) {
  const int slot = I3dParticlesAddEmitter(4, Fill, nullptr);
  const float outline[5][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
  I3dParticlesSetOutline(slot, outline, 5);
  const VECTOR3 p(1, 2, 5);
  I3dParticlesAddQuad(slot, &p, 2, 0xFF000000u);
  I3dParticlesDraw();
  ASSERT_EQ(record->draws.size(), 1u);
  const Dx9Draw &d = record->draws[0];
  // A fan of five corners has 5 - 2 = 3 triangles.
  EXPECT_EQ(d.primCount, 3u);
  // Fan (0, 1, 2), (0, 2, 3), (0, 3, 4): entries 0, 1, 2, 5, 8 name vertices 0-4.
  const int entry[5] = {0, 1, 2, 5, 8};
  for (int i = 0; i < 5; ++i) {
    const DrawnVertex v = Vertex(d, entry[i]);
    EXPECT_FLOAT_EQ(v.u, outline[i][0]) << i;
    EXPECT_FLOAT_EQ(v.v, outline[i][1]) << i;
    EXPECT_FLOAT_EQ(v.x, 1 + 2 * (2 * outline[i][0] - 1)) << i;  // the square's place: -R to R, -U to U
    EXPECT_FLOAT_EQ(v.y, 2 + 2 * (2 * outline[i][1] - 1)) << i;
  }
  I3dParticlesSetOutline(slot, outline, 9);  // too many corners: the square again
  Add(slot, 2);
  I3dParticlesDraw();
  ASSERT_EQ(record->draws.size(), 2u);
  // Two squares make four triangles; with the five-cornered outline still in force there would be
  // six.
  EXPECT_EQ(record->draws[1].primCount, 4u);
}

TEST_F(I3dParticlesTest, OutlinedParticlesShareTheVertexBudget) {
  // The slot's own limit lies far above the number added, so only the vertex budget can drop a
  // particle here.
  const int slot = I3dParticlesAddEmitter(4000, Fill, nullptr);
  float outline[I3D_PARTICLE_MAX_CORNERS][2];
  for (int i = 0; i < I3D_PARTICLE_MAX_CORNERS; ++i) {
    // Eight points 45 degrees apart on a circle around the middle of the square. The minus sign
    // before the cosine makes them turn the same way as the square's corners, from (0, 0.5) up to
    // (0.5, 1).
    outline[i][0] = 0.5f - 0.5f * std::cos(static_cast<float>(i) * 0.785398f);
    outline[i][1] = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.785398f);
  }
  I3dParticlesSetOutline(slot, outline, I3D_PARTICLE_MAX_CORNERS);
  Add(slot, 1501);  // 3000 quads' vertices hold 1500 octagons
  I3dParticlesDraw();
  EXPECT_EQ(I3dParticlesGetDrawnCount(), 1500);
  ASSERT_EQ(record->draws.size(), 1u);
  // An octagon's fan has 8 - 2 = 6 triangles.
  EXPECT_EQ(record->draws[0].primCount, 6u * 1500u);
}

// Makes every test prove that it gave its groups back: the list must be empty and the shared
// capacity zero before the base fixture goes down.
class I3dParticleGroupTest : public ImmediateTest {
protected:
  void TearDown() override {
    EXPECT_EQ(g_particleGroupList, nullptr);
    EXPECT_EQ(I3dParticleGroupGetCapacity(), 0);
    ImmediateTest::TearDown();
  }
};

// The shared capacity follows the largest group, not the sum: 2 * 400 = 800 for groups of 100 and
// 400.
TEST_F(I3dParticleGroupTest, SharedByNameWithTwiceTheLargestCapacity) {
  I3DPARTICLEGROUP *small = I3DPARTICLEGROUP::Create("Fx\\Glow.dds", 100);
  I3DPARTICLEGROUP *large = I3DPARTICLEGROUP::Create("Fx\\Spark.dds", 400);
  EXPECT_EQ(I3dParticleGroupGetCapacity(), 800);
  // Folder, extension and case do not count in the name, so this call finds the first group and
  // adds a reference instead of making a new group.
  EXPECT_EQ(I3DPARTICLEGROUP::Create("Other\\glow.tga", 5), small);
  EXPECT_EQ(small->GetRefCount(), 2);
  EXPECT_STREQ(small->GetName(), "GLOW");
  SHADER1 *basic = SHADER1::Find("ParticleBasic");
  ASSERT_NE(basic, nullptr);
  // Find hands out a reference of its own, which must go back or the shader would outlive the
  // groups.
  basic->Release();
  small->Release();
  // The second release matches the second Create of the same name.
  small->Release();
  large->Release();
  // The shader lives only as long as some group does; the last release takes it along.
  EXPECT_EQ(SHADER1::Find("ParticleBasic"), nullptr);
}

// A null group and a full group both give -1, and a refused particle leaves inUse as it was.
TEST_F(I3dParticleGroupTest, AddParticleAppendsUntilTheGroupIsFull) {
  EXPECT_EQ(I3DPARTICLEGROUP::AddParticle(nullptr, 0, 0, 0, 1, 0, 0, 0), -1);
  I3DPARTICLEGROUP *group = I3DPARTICLEGROUP::Create("Glow", 2);
  EXPECT_EQ(I3DPARTICLEGROUP::AddParticle(group, 1, 2, 3, 4, 0xFF102030u, 5, 6), 0);
  EXPECT_EQ(I3DPARTICLEGROUP::AddParticle(group, 7, 8, 9, 1, 0, 0, 0), 0);
  EXPECT_EQ(I3DPARTICLEGROUP::AddParticle(group, 0, 0, 0, 1, 0, 0, 0), -1);
  EXPECT_EQ(group->inUse, 2);
  const I3DPARTICLE &p = group->particles[0];
  EXPECT_EQ(p.position[0], 1);
  EXPECT_EQ(p.position[2], 3);
  EXPECT_EQ(p.size, 4);
  EXPECT_EQ(p.colour, 0xFF102030u);
  EXPECT_EQ(p.frame, 5);
  EXPECT_EQ(p.flags, 6);
  // Not one of the arguments: AddParticle marks the new particle visible by itself.
  EXPECT_EQ(p.visible, 1);
  EXPECT_EQ(group->particles[1].position[1], 8);
  group->Release();
}

TEST_F(I3dParticleGroupTest, DrawsVisibleParticlesWithTheirFrames) {
  I3DPARTICLEGROUP *group = I3DPARTICLEGROUP::Create("Glow", 8);
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetViewTransform(&identity);
  I3DPARTICLEGROUP::Draw(group);  // none in use
  // Raises the count by hand without touching the particles, which gives three in use with none
  // marked visible.
  group->inUse = 3;
  I3DPARTICLEGROUP::Draw(group);  // none visible
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(group->visibleAtLastDraw, 0);

  // Only the middle of the three particles is visible, so one quad of two triangles is expected.
  group->particles[1] = {{0, 0, 5}, 1, 0xFF00FF00u, 3, 0, 1, 0};
  I3DPARTICLEGROUP::Draw(group);
  ASSERT_EQ(record->draws.size(), 1u);
  const Dx9Draw &d = record->draws[0];
  EXPECT_EQ(d.primCount, 2u);
  ASSERT_EQ(d.stride, 24u);  // position, colour, one texture pair
  float corner[5];           // x, y, z, colour, u of vertex 2 (top right)
  // Copies 20 of the vertex's 24 bytes. The fourth float holds the raw bits of the colour and must
  // not be read as a number.
  std::memcpy(corner, d.vertices + 2 * 24, sizeof(corner));
  EXPECT_FLOAT_EQ(corner[0], 1);
  EXPECT_FLOAT_EQ(corner[1], -1);
  EXPECT_FLOAT_EQ(corner[4], 0.99f);  // frame 3's right edge
  // A destination factor of one adds the particles to what is already in the picture.
  EXPECT_EQ(gDx9.cache.destBlend, static_cast<uint32_t>(D3DBLEND_ONE));

  // Overrides the particles' own flags: all three in use are drawn although only one is marked
  // visible.
  group->allVisible = 1;
  record->draws.clear();
  I3DPARTICLEGROUP::Draw(group);
  EXPECT_EQ(group->visibleAtLastDraw, 3);
  group->Release();
}

}  // namespace
