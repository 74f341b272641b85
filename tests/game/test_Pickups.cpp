// Coins and treasures: models by value, the hop, rest, blink and removal of
// a coin, the juggle and the collection; a treasure found once, swelling,
// shrinking and removed two seconds after the hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShooterTestKit.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "game/EntCoin.h"
#include "game/EntTreasure.h"
#include "game/Pickup.h"

namespace {

class PickupTest : public ShooterTest {
protected:
  // A coin whose ground is its own starting height 0.
  ENTCOIN *Coin(int value = 100, float restTime = -1) {
    // Value and ground mode are set before Start, which places and launches the coin.
    auto *coin = static_cast<ENTCOIN *>(EntCreate("Coin", root));
    coin->SetValue(value);
    coin->SetGroundMode(COIN_GROUND_POSITION);
    coin->Start();
    // A negative restTime keeps the coin's own rest time.
    if (restTime >= 0)
      coin->SetRestTime(restTime);
    return coin;
  }
  ENTTREASURE *Treasure() {
    auto *treasure = static_cast<ENTTREASURE *>(EntCreate("Treasure", root));
    treasure->agl = 0;
    treasure->Start();
    return treasure;
  }
  // The two pickup sounds, as the classes loaded them.
  DS2SAMPLE *Landed() const { return Ds2Sound("Sound/Qvr1LandedFish.wav"); }
  DS2SAMPLE *Collected() const { return Ds2Sound("Sound/413226_FOLEYBANK__ca edit.wav"); }
  // Gives the sample for comparison with playing voices, which works because loading the same file
  // again yields the sample the classes already hold. Null means the file could not be loaded.
  DS2SAMPLE *Ds2Sound(const char *file) const {
    DS2SAMPLE *sample = Ds2LoadSample(data.File(file).c_str());
    if (sample)
      sample->Release();  // only compared: the classes hold it
    return sample;
  }
};

TEST_F(PickupTest, TheValueChoosesGoldSilverOrBronze) {
  // The cases sit on both sides of each limit: gold from 400, silver from 200 to 399, bronze below
  // 200.
  struct Case {
    int value;
    const char *model;
  } cases[] = {{399, "silvercoin"}, {400, "goldcoin"}, {199, "bronzecoin"}, {200, "silvercoin"}};
  for (const Case &c : cases) {
    ENTCOIN *coin = Coin(c.value);
    EXPECT_NE(std::string(coin->modelFile).find(c.model), std::string::npos) << c.value;
    EXPECT_EQ(coin->collisionCats, 0x2000u);
  }
}

// Launched at 5 units a second against 19.6 of gravity from 0.95 above its
// ground: up about 0.64, back after about 0.51 s, and there it stays.
TEST_F(PickupTest, ACoinHopsOnceAndLiesWhereItCameBack) {
  ENTCOIN *coin = Coin();
  EXPECT_FLOAT_EQ(coin->position.y, 0.95f);
  EXPECT_FLOAT_EQ(PitchOf(Landed()), 1.0f) << "the launch's landing sound";
  // The expected figures follow from the launch: the rise is 5 * 5 / (2 * 19.6) = 0.638, and the
  // time in the air 2 * 5 / 19.6 = 0.510 s. The step is a power of two, so t adds up without
  // rounding.
  const float dt = 1.0f / 256;
  float top = 0, back = -1;
  for (float t = dt; t < 1.0f; t += dt) {
    Frame(dt);
    top = std::max(top, coin->position.y - 0.95f);
    // Only the first frame below the starting height is kept, so later frames cannot move the
    // time.
    if (back < 0 && coin->position.y < 0.95f)
      back = t;
  }
  EXPECT_NEAR(top, 0.64f, 0.02f);
  EXPECT_NEAR(back, 0.51f, 0.02f);
  EXPECT_FALSE(coin->airborne);
  // The coin falls at about 5 units a second, or 0.02 in one frame, so it may come to lie slightly
  // off its starting height.
  EXPECT_NEAR(coin->position.y, 0.95f, 0.03f);
}

// Rest 3 s (6 s in a fountain), blink 2 s, gone; hidden 0.08 s and shown
// 0.12 s in turn after the first 0.2 s of blinking.
TEST_F(PickupTest, AnUntouchedCoinRestsBlinksAndGoes) {
  struct Case {
    float restTime, life;
  } cases[] = {{-1, 5}, {6, 8}};
  // The life is the rest time plus the 2 s of blinking: 3 + 2 = 5 for the default and 6 + 2 = 8
  // for the longer rest.
  for (const Case &c : cases) {
    ENTCOIN *coin = Coin(100, c.restTime);
    const float dt = 1.0f / 100;
    float t = 0;
    float firstHide = -1, firstShowAgain = -1;
    // The limit of 20 s ends the loop if a coin should never go.
    while (Alive(coin) && t < 20) {
      Frame(dt);
      t += dt;
      // The frame may have removed the coin, so it must not be read again before this check.
      if (!Alive(coin))
        break;
      if (coin->state == COIN_BLINK && !coin->shown && firstHide < 0)
        firstHide = t;
      if (firstHide > 0 && coin->shown && firstShowAgain < 0)
        firstShowAgain = t;
    }
    EXPECT_NEAR(t, c.life, 0.05f) << c.restTime;
    // Blinking starts 2 s before the end and the first hiding 0.2 s after that, at 3.2 s and 6.2
    // s.
    EXPECT_NEAR(firstHide, c.life - 2 + 0.2f, 0.03f);
    EXPECT_NEAR(firstShowAgain - firstHide, 0.08f, 0.015f);
  }
}

TEST_F(PickupTest, AFirstHitInTheAirJugglesTheCoinASecondCollectsIt) {
  ENTCOIN *coin = Coin(500);
  // After 0.1 s of a hop lasting about 0.5 s the coin is still rising.
  Frames(0.1f, 1.0f / 100);
  ASSERT_TRUE(coin->airborne);
  coin->Collect();
  EXPECT_EQ(coin->GetJuggles(), 1);
  EXPECT_EQ(coin->state, COIN_LAUNCH);
  // The juggle launches the coin again at full speed, whatever speed it had left.
  EXPECT_FLOAT_EQ(coin->velocity.y, 5);
  EXPECT_FLOAT_EQ(coin->spinRateX, 3);
  EXPECT_LE(std::abs(coin->velocity.x), 1.05f);
  EXPECT_FLOAT_EQ(PitchOf(Landed()), 1.5f);
  Frames(0.1f, 1.0f / 100);
  // The state is already COIN_REST although the coin is still high up, so the state alone does not
  // tell whether it lies on the ground. The second hit collects it in the air.
  EXPECT_EQ(coin->state, COIN_REST);
  // The earlier landing sounds are stopped so that PitchOf can only find the one the next hit
  // starts.
  Ds2StopAll();
  coin->Collect();
  EXPECT_EQ(coin->state, COIN_COLLECT);
  // The pitch rises by a half with each juggle: 1.5 for the first hit, 2.0 after one juggle.
  EXPECT_FLOAT_EQ(PitchOf(Landed()), 2.0f);
  float rayDistance;
  // The ray starts 5 units before the coin and points straight at its position, so only the coin's
  // state can make it miss.
  const VECTOR3 origin(coin->position.x, coin->position.y, coin->position.z - 5), ahead(0, 0, 1);
  EXPECT_FALSE(coin->RayTest(&origin, &ahead, &rayDistance)) << "a coin being collected cannot be hit";
  const float y = coin->position.y;
  // Steps of 1/64 s reach exactly 0.375 s, just short of the sound's 0.4 s; the next frame of 1/32
  // s takes the total to 0.40625 s, just past it.
  Frames(0.375f, 1.0f / 64);
  EXPECT_EQ(Voices(Collected()), 0);
  Frame(1.0f / 32);
  EXPECT_EQ(Voices(Collected()), 1) << "the collect sound 0.4 s after the hit";
  EXPECT_NEAR(coin->position.y - y, 10 * 0.40625f, 0.01f) << "rising 10 units a second";
  EXPECT_LT(coin->fade, 0.5f);
  // This brings the time to 0.79625 s, just before the removal at 0.8 s, and the next 0.03 s goes
  // past it.
  Frames(0.39f, 1.0f / 100);
  EXPECT_TRUE(Alive(coin));
  Frames(0.03f, 1.0f / 100);
  EXPECT_FALSE(Alive(coin)) << "gone 0.8 s after the hit";
}

TEST_F(PickupTest, ACoinOnTheGroundIsCollectedAtOnce) {
  ENTCOIN *coin = Coin();
  // A full second is about twice the hop, so the coin has landed.
  Frames(1, 1.0f / 100);
  ASSERT_FALSE(coin->airborne);
  float distance = 0;
  const VECTOR3 origin(coin->position.x, coin->position.y, coin->position.z - 5), ahead(0, 0, 1);
  EXPECT_TRUE(coin->RayTest(&origin, &ahead, &distance));
  EXPECT_FLOAT_EQ(distance, 5) << "the distance to the coin's position";
  Ds2StopAll();
  coin->Collect();
  EXPECT_EQ(coin->state, COIN_COLLECT);
  // A hit on the ground skips the juggle, so the pitch stays at the 1.5 of a first hit.
  EXPECT_EQ(coin->GetJuggles(), 0);
  EXPECT_FLOAT_EQ(PitchOf(Landed()), 1.5f);
}

TEST_F(PickupTest, AnUntouchedTreasureHoversInPlaceForever) {
  // The ground is a slope with half of x as its height, so a treasure that drifts sideways must
  // also change its height to stay 1 above it. At x = 4 the ground is at 2 and the treasure at 3.
  EntSetTerrainHeightFn([](ENTBASE *, const VECTOR3 *pos, float *out) {
    *out = pos->x / 2;
    return 0;
  });
  ENTBASE *ground = EntCreate("EntNull", root);
  ground->SetName("Terrain");
  // The reset makes the class look for its terrain again, now that an entity of that name exists.
  ENTTYPICAL::ResetClass();
  auto *treasure = static_cast<ENTTREASURE *>(EntCreate("Treasure", root));
  VECTOR3 at(4, 0, 8);
  treasure->SetPos(&at);
  treasure->agl = 1;
  treasure->aglOffset = 1;
  treasure->Start();
  EXPECT_EQ(treasure->collisionCats, 0x4000u);
  float maxDrift = 0;
  for (int i = 0; i < 30 * 32; ++i) {
    Frame();
    EXPECT_NEAR(treasure->position.y, treasure->position.x / 2 + 1, 1e-5f);
    maxDrift = std::max(maxDrift, std::abs(treasure->position.z - 8));
  }
  EXPECT_TRUE(Alive(treasure));
  EXPECT_EQ(treasure->GetState(), TREASURE_HIDDEN);
  // The treasure may start at one end of its swing, so the drift from there can reach twice 0.053,
  // or 0.106.
  EXPECT_LT(maxDrift, 0.11f) << "within 0.053 of its middle";
  EXPECT_LT(std::abs(treasure->position.x - 4), 0.081f);
  // The height function is shared by the whole program, so it is taken out again, and the class
  // forgets the terrain, before another test runs.
  EntSetTerrainHeightFn(nullptr);
  ENTTYPICAL::ResetClass();
}

// Found: a second to swell to 6 6 6, a second to shrink back, the collect
// sound 0.4 s after the find; a second find leaves the animation alone.
TEST_F(PickupTest, AFoundTreasureSwellsShrinksAndGoesTwoSecondsLater) {
  ENTTREASURE *treasure = Treasure();
  Frame();
  EXPECT_FALSE(treasure->IsFound());
  // This only sets the flag; the swelling and the sounds start with Find.
  treasure->ToggleFound();
  EXPECT_TRUE(treasure->IsFound());
  treasure->Find();
  EXPECT_FLOAT_EQ(PitchOf(Landed()), 1.5f);
  const float dt = 1.0f / 100;
  Frames(0.5f, dt);
  // The second find comes at 0.5 s, after the collect sound has started. It must neither play that
  // sound again nor restart the two seconds.
  treasure->Find();
  float distance;
  const VECTOR3 origin(treasure->position.x, treasure->position.y, treasure->position.z - 5), ahead(0, 0, 1);
  EXPECT_TRUE(treasure->RayTest(&origin, &ahead, &distance)) << "still hit while collected";
  EXPECT_EQ(Voices(Collected()), 1);
  Frames(0.5f, dt);
  // The scale grows from 1 to 6 in a second, 0.05 in each frame, so the tolerance allows for about
  // one frame.
  EXPECT_NEAR(treasure->scale.x, 6, 0.06f);
  // The time is now 0.5 + 0.5 + 0.99 = 1.99 s, with the scale almost back at 1; the next 0.02 s
  // passes the two-second mark.
  Frames(0.99f, dt);
  ASSERT_TRUE(Alive(treasure));
  EXPECT_NEAR(treasure->scale.y, 1, 0.1f);
  Frames(0.02f, dt);
  EXPECT_FALSE(Alive(treasure)) << "removed two seconds after the first find";
}

}  // namespace
