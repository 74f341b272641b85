// The animal entity at a fixed frame step on a generated species whose
// animation durations are known (DgAnimalClips.h): what shots, timers,
// distances and path ends do to its states, its attacks and the events they
// send, where its hit zones sit, and the faults it guards against.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "AnimalTestKit.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Mesh.h"
#include "Graphics/Hyp2Model.h"
#include "Graphics/I3dScene.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathExpect.h"
#include "Src/SlSys.h"
#include "entity/GameEvents.h"
#include "tools/datagen/DgAnimalClips.h"
#include "tools/datagen/DgAnimalRig.h"
#include "world/EntWptPath.h"
#include "world/ParticleSpray.h"

namespace {

const float kAttackClip = gDgClips[DGCLIP_ATTACK].duration;
const float kCollapseClip = gDgClips[DGCLIP_COLLAPSE_RIGHT].duration;

TEST_F(AnimalTest, GrazingRunsOffWhenItsTimerEnds) {
  ENTANIMAL1 *animal = Spawn(ST_GRAZING);
  animal->aiTimer = 3;
  Step(2.9f);
  EXPECT_EQ(animal->state, ST_GRAZING);
  Step(0.2f);
  EXPECT_EQ(animal->state, ST_WPT_RUN);
  EXPECT_EQ(animal->speed.target, animal->runSpeed);
}

// A shot startles grazing and walking animals into a run and perched birds
// into flight, when they have fear.
TEST_F(AnimalTest, AShotStartlesOnlyTheFearfulThatGrazeWalkOrPerch) {
  struct Case {
    int state;
    bool fear;
    int after;
  } cases[] = {
      {ST_GRAZING, true, ST_WPT_RUN}, {ST_WPT_WALK, true, ST_WPT_RUN},   {ST_PERCH, true, ST_WPT_FLY},
      {ST_IDLE, true, ST_IDLE},       {ST_WPT_GRAZE, true, ST_WPT_GRAZE}, {ST_GRAZING, false, ST_GRAZING},
  };
  for (const Case &c : cases) {
    ENTANIMAL1 *animal = Spawn(c.state);
    animal->fear = c.fear;
    GameSendShotFired(0);
    EXPECT_EQ(animal->state, c.after) << c.state << " fear " << c.fear;
    animal->DestroyTree();
  }
}

// Charged at, the player is struck once per static attack cycle, the
// attack-repeat count of cycles; then the animal turns away, runs, fades
// and is gone.
TEST_F(AnimalTest, ChargeTurnsIntoStaticAttackCyclesThenRunsOffFadesAndGoes) {
  ENTANIMAL1 *animal = Spawn(ST_WPT_WALK);
  animal->attackRepeat = 2;
  animal->staticAttackDelay = 1.2f;
  animal->postAttackRand = 0;
  animal->SetState(ST_CAM_CHARGE);
  EXPECT_EQ(Events(GE_ANIMALATTACK), 1);
  ASSERT_TRUE(StepUntil(animal, ST_ATTACK_STATIC, 10));
  EXPECT_EQ(Events(GE_ANIMALATTACKEND), 1);
  EXPECT_LT(Vec3Distance(&animal->position, player->GetPos()), 3.0f);
  Step(1.25f);
  EXPECT_EQ(Events(GE_PLAYERHIT), 1);
  Step(kAttackClip);
  EXPECT_EQ(Events(GE_PLAYERHIT), 2);
  EXPECT_EQ(animal->state, ST_ATTACK_STATIC);
  const float heading = animal->heading.value;
  Step(kAttackClip - 1.25f + 0.05f);
  EXPECT_EQ(animal->state, ST_POSTATTACK);
  EXPECT_NEAR(animal->heading.target, heading + 90 * 0.017453f, 1e-4f);
  EXPECT_TRUE(StepUntil(animal, ST_FADEOUT, animal->postAttackTimer + 0.1f));
  Step(0.6f);
  EXPECT_FALSE(Alive(animal));
  EXPECT_EQ(Events(GE_PLAYERHIT), 2);
}

// A strafe strikes once, after its delay, unless the delay outlasts the clip.
TEST_F(AnimalTest, AStrafeStrikesAtMostOnce) {
  for (float delay : {1.5f, 2.5f}) {
    const int before = Events(GE_PLAYERHIT);
    ENTANIMAL1 *animal = Spawn(ST_WPT_RUN);
    animal->attackType = ATK_STRAFE;
    animal->strafeAttackDelay = delay;
    animal->SetState(ST_CAM_CHARGE);
    ASSERT_TRUE(StepUntil(animal, ST_ATTACK_STRAFE, 10)) << delay;
    ASSERT_TRUE(StepUntil(animal, ST_POSTATTACK, gDgClips[DGCLIP_STRAFE].duration + 0.1f)) << delay;
    Step(1);
    EXPECT_EQ(Events(GE_PLAYERHIT) - before, delay < gDgClips[DGCLIP_STRAFE].duration ? 1 : 0) << delay;
    animal->DestroyTree();
  }
}

TEST_F(AnimalTest, TheSpeciesTheEquipmentWardsOffTurnsAwayInsteadOfAttacking) {
  ENTANIMAL1::SetAttackDefenceRecord(24);
  ENTANIMAL1 *animal = Spawn(ST_WPT_RUN, 24);
  animal->SetState(ST_CAM_CHARGE);
  ASSERT_TRUE(StepUntil(animal, ST_POSTATTACK, 10));
  Step(1);
  EXPECT_EQ(Events(GE_PLAYERHIT), 0);
}

// Walking out of reach ends a static attack at once.
TEST_F(AnimalTest, APlayerOutOfReachEndsAStaticAttack) {
  ENTANIMAL1 *animal = Spawn(ST_WPT_RUN);
  animal->SetState(ST_CAM_CHARGE);
  ASSERT_TRUE(StepUntil(animal, ST_ATTACK_STATIC, 10));
  VECTOR3 away(0, 0, 100);
  player->SetPos(&away);
  Step(1.0f / 32);
  EXPECT_EQ(animal->state, ST_POSTATTACK);
}

// Killed calm (idle, grazing, walking) it collapses left, right or
// stumbling; running or attacking it may also fall forward; perched it
// collapses as a bird; flying it falls.
TEST_F(AnimalTest, TheCollapseFollowsTheStateTheKillingShotFinds) {
  struct Case {
    int state;
    std::set<int> types;
    int after;
  } cases[] = {
      {ST_GRAZING, {CT_LEFT, CT_RIGHT, CT_STUMBLE}, ST_COLLAPSE},
      {ST_WPT_WALK, {CT_LEFT, CT_RIGHT, CT_STUMBLE}, ST_COLLAPSE},
      {ST_WPT_RUN, {CT_LEFT, CT_RIGHT, CT_STUMBLE, CT_FORWARD}, ST_COLLAPSE},
      {ST_ATTACK_STATIC, {CT_LEFT, CT_RIGHT, CT_STUMBLE, CT_FORWARD}, ST_COLLAPSE},
      {ST_PERCH, {CT_PERCHED}, ST_COLLAPSE},
      {ST_WPT_FLY, {}, ST_BIRD_FALL},
  };
  SlRandSetState(7);
  ENTANIMAL1 *animal = Spawn(ST_IDLE);
  for (const Case &c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      animal->SetHitPoints(100);
      animal->killedWhileAttacking = false;
      animal->SetState(c.state);
      EXPECT_LE(animal->TakeDamage(500), 0);
      EXPECT_EQ(animal->state, c.after) << c.state;
      EXPECT_EQ(animal->killedWhileAttacking, c.state == ST_ATTACK_STATIC);
      if (c.after == ST_COLLAPSE)
        seen.insert(animal->collapseType);
    }
    EXPECT_EQ(seen, c.types) << c.state;
  }
}

// The collapse lasts its clip, the fade the gone fade time; a wounded
// animal that charges when shot goes for the player.
TEST_F(AnimalTest, ACollapseLastsItsClipAndAWoundCanProvokeACharge) {
  ENTANIMAL1 *animal = Spawn(ST_IDLE);
  animal->SetHitPoints(100);
  animal->chargeWhenShot = 1;
  EXPECT_EQ(animal->TakeDamage(30), 70);
  EXPECT_EQ(animal->state, ST_CAM_CHARGE);
  animal->collapseType = CT_RIGHT;
  animal->SetState(ST_COLLAPSE);
  Step(kCollapseClip - 0.1f);
  EXPECT_EQ(animal->state, ST_COLLAPSE);
  Step(0.15f);
  EXPECT_EQ(animal->state, ST_FADEOUT);
}

// The last waypoint removes the animal, or with looping sends it back to
// the first.
TEST_F(AnimalTest, ThePathEndRemovesTheAnimalOrStartsThePathAgain) {
  for (bool loop : {false, true}) {
    ENTANIMAL1 *animal = Spawn(ST_WPT_RUN);
    animal->loopAtPathEnd = loop;
    animal->SetPath(path, 1);
    for (int i = 0; i < 32 * 10 && Alive(animal) && animal->nextIndex == 2; ++i)
      root->UpdateTree(1.0f / 32);
    if (!loop) {
      Step(1.0f / 32);
      EXPECT_FALSE(Alive(animal));
      continue;
    }
    ASSERT_TRUE(Alive(animal));
    EXPECT_EQ(animal->nextIndex, 1);
    EXPECT_EQ(animal->prevWaypoint, path->GetWaypoint(0));
    EXPECT_LT(std::fabs(animal->position.z), 1.0f);
    animal->DestroyTree();
  }
}

// Scripts cannot call back an animal that is dying or leaving; the spawner
// (SetState) can.
TEST_F(AnimalTest, RequestsAreRefusedOnceTheAnimalDiesOrLeaves) {
  for (int final : {ST_COLLAPSE, ST_BIRD_FALL, ST_DEAD, ST_FADEOUT, ST_GONE}) {
    ENTANIMAL1 *animal = Spawn(ST_IDLE);
    animal->SetState(final);
    animal->RequestState(ST_WPT_RUN);
    EXPECT_EQ(animal->state, final);
    animal->SetState(ST_WPT_RUN);
    EXPECT_EQ(animal->state, ST_WPT_RUN);
    animal->RequestState(ST_IDLE);
    EXPECT_EQ(animal->state, ST_IDLE);
    animal->DestroyTree();
  }
}

// A fade of no length still ends: the animal goes at once.
TEST_F(AnimalTest, AFadeOfNoLengthStillRemovesTheAnimal) {
  ENTANIMAL1 *animal = Spawn(ST_IDLE);
  animal->goneFadeTime = 0;
  animal->SetState(ST_FADEOUT);
  Step(2.0f / 32);
  EXPECT_FALSE(Alive(animal));
}

// Without a player a charge has no target: refused whoever asks; a player
// gone during an attack ends it, and a charge goes on without one.
TEST_F(AnimalTest, ChargesAndAttacksNeverReachForAMissingPlayer) {
  ENTANIMAL1 *alone = Spawn(ST_WPT_WALK);
  alone->playerEntity = nullptr;
  alone->chargeWhenShot = 1;
  alone->autoChargeDist = 100;
  for (int charge : {ST_WPT_CHARGE, ST_CAM_CHARGE, ST_ATTACK_STATIC, ST_ATTACK_STRAFE}) {
    alone->SetState(charge);
    alone->RequestState(charge);
    EXPECT_EQ(alone->state, ST_WPT_WALK) << charge;
  }
  alone->TakeDamage(1);
  Step(0.5f);
  EXPECT_EQ(alone->state, ST_WPT_WALK);
  EXPECT_EQ(Events(GE_ANIMALATTACK), 0);

  ENTANIMAL1 *attacker = Spawn(ST_WPT_RUN);
  ENTANIMAL1 *charger = Spawn(ST_WPT_RUN);
  attacker->SetState(ST_CAM_CHARGE);
  ASSERT_TRUE(StepUntil(attacker, ST_ATTACK_STATIC, 10));
  charger->SetState(ST_CAM_CHARGE);
  player->DestroyTree();
  Step(0.5f);
  EXPECT_EQ(attacker->state, ST_POSTATTACK);
  EXPECT_EQ(charger->state, ST_CAM_CHARGE);
  EXPECT_EQ(charger->playerEntity, nullptr);
}

// Running it raises dust at its run rate; standing, none; under the water
// level, none.
TEST_F(AnimalTest, DustFollowsTheGaitAndStopsUnderWater) {
  ENTANIMAL1 *animal = Spawn(ST_WPT_RUN);
  PARTICLESPRAY *dust = animal->dustSpray;
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->GetParent(), last);
  Step(1.0f / 32);
  EXPECT_EQ(dust->rate, animal->dustRateRun);
  ExpectVec(dust->position, animal->position.x, animal->position.y, animal->position.z);
  animal->SetState(ST_IDLE);
  Step(1.0f / 32);
  EXPECT_EQ(dust->rate, 0.0f);
  animal->waterLevel = animal->position.y + 1;
  animal->SetState(ST_WPT_RUN);
  Step(1.0f / 32);
  EXPECT_EQ(dust->rate, 0.0f);
}

// Over a hurt, living animal in front of the eye a bar shows its hit
// points, green for a male and red for a female; the view is kept.
TEST_F(AnimalTest, TheHealthBarShowsOverAHurtLivingAnimalInFront) {
  MATRIX4 view, projection, kept;
  Mat4Identity(&view);
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.0f, 64.0f / 48, 0.5f, 100.0f), 0);
  ENTANIMAL1 *animal = Spawn(ST_IDLE);
  struct Case {
    int record;
    int hitPoints;
    float z;  // ahead of the eye, or behind it
    bool shown;
    uint32_t fill;
  } cases[] = {
      {2, 100, 10, false, 0},        {2, 50, 10, true, 0x8000FF00u}, {3, 25, 10, true, 0x80FF0000u},
      {2, 0, 10, false, 0},          {2, 50, -10, false, 0},
  };
  for (const Case &c : cases) {
    animal->SetSpecies(c.record);
    animal->SetHitPoints(100);
    animal->hitPoints = c.hitPoints;
    animal->position.Set(0, 0, c.z);
    animal->BuildMatrix();
    animal->healthBar.x0 = -999;
    animal->Draw();
    EXPECT_EQ(animal->healthBar.x0 != -999, c.shown) << c.record << " " << c.hitPoints << " " << c.z;
    if (!c.shown)
      continue;
    EXPECT_EQ(animal->healthBar.GetFillColor(), c.fill);
    EXPECT_EQ(animal->healthBar.value, c.hitPoints / 100.0f);
    EXPECT_NEAR((animal->healthBar.x0 + animal->healthBar.x1) / 2, 32, 0.5f);
    EXPECT_EQ(animal->healthBar.x1 - animal->healthBar.x0, 60);
    EXPECT_LT(animal->healthBar.y1, 24);  // above the middle of the screen
  }
  D3dGetViewMatrix(&kept);
  ExpectMatNear(kept, view, 0);
}

// Where the model draws the head (its skinned vertices under the axis and
// entity matrices, mid-graze), a ray meets zone 1.
class AnimalZoneTest : public AnimalTest {
protected:
  void SetUp() override {
    AnimalTest::SetUp();
    animal = Spawn(ST_GRAZING);
    animal->headShotDamage = 50;
    animal->heartShotDamage = 80;
    Step(1.0f);  // neck well down: not the rest pose
  }
  // The drawn centre of the head box, in the world.
  VECTOR3 DrawnHead() {
    DGANIMALRIG rig;
    DgAnimalRigMake(gDgAnimalKinds[SPECIES_IMPALA], &rig);
    int part = 0;
    while (rig.parts[part].bone != DGBONE_HEAD)
      ++part;
    std::vector<float> v(animal->model->GetTotalVertices() * HYP2_VERTEX_FLOATS);
    EXPECT_GT(animal->instance->WriteSkinnedVertices(v.data(), animal->model->GetTotalVertices()), 0);
    VECTOR3 sum(0, 0, 0);
    for (int i = part * 24; i < part * 24 + 24; ++i)
      sum.Add(reinterpret_cast<const VECTOR3 *>(&v[i * HYP2_VERTEX_FLOATS]));
    Vec3Scale(&sum, 1.0f / 24);
    MATRIX4 drawn;
    Mat4Multiply(Hyp2GetAxisMatrix(), &animal->matrix, &drawn);
    VECTOR3 world;
    return *Mat4TransformPoint(&sum, &drawn, &world);
  }
  // A rest-pose point of the rig under the entity matrix.
  VECTOR3 Rest(const VECTOR3 &modelPoint) {
    VECTOR3 engine = DgToEngine(modelPoint), world;
    return *Mat4TransformPoint(&engine, &animal->matrix, &world);
  }
  // From 10 units to the animal's side, through the point.
  bool Shoot(const VECTOR3 &through, float *distance) {
    VECTOR3 side(animal->matrix.m[0][0], 0, animal->matrix.m[0][2]), origin, direction;
    Vec3Scale(&side, 10);
    Vec3Add(&through, &side, &origin);
    Vec3Sub(&through, &origin, &direction);
    direction.Normalize();
    return animal->RayTest(&origin, &direction, distance);
  }
  ENTANIMAL1 *animal = nullptr;
};

TEST_F(AnimalZoneTest, ARayThroughTheDrawnHeadHitsZoneOne) {
  float distance = 0;
  ASSERT_TRUE(Shoot(DrawnHead(), &distance));
  EXPECT_EQ(animal->hitZone, 1);
  EXPECT_NEAR(distance, 10.0f, 0.05f);
  EXPECT_EQ(animal->GetZoneDamage(), 50);
}

// Head and heart with vital shots allowed and not; the rump lies only in the
// enclosing zone, which alone is no hit; the dying cannot be hit.
TEST_F(AnimalZoneTest, ZonesDecideTheHitAndItsDamage) {
  DGANIMALRIG rig;
  DgAnimalRigMake(gDgAnimalKinds[SPECIES_IMPALA], &rig);
  VECTOR3 rump = rig.bone[DGBONE_ROOT];
  rump.y -= gDgAnimalKinds[SPECIES_IMPALA].bodyLength * 0.45f;
  struct Case {
    VECTOR3 through;
    bool vital;
    bool hit;
    int zone;
    int damage;
  } cases[] = {
      {DrawnHead(), true, true, 1, 50},
      {Rest(rig.bone[DGBONE_HEART]), true, true, 2, 80},
      {DrawnHead(), false, true, -1, 0},
      {Rest(rig.bone[DGBONE_HEART]), false, true, -1, 0},
      {Rest(rump), true, false, -1, 0},
  };
  for (const Case &c : cases) {
    animal->allowVitalShots = c.vital;
    float distance;
    EXPECT_EQ(Shoot(c.through, &distance), c.hit) << c.zone;
    EXPECT_EQ(animal->hitZone, c.zone);
    EXPECT_EQ(animal->GetZoneDamage(), c.damage);
  }
  animal->SetState(ST_COLLAPSE);
  float distance;
  EXPECT_FALSE(Shoot(DrawnHead(), &distance));
}

}  // namespace
