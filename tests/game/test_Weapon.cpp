// The weapon's timeline: fire, chamber, reload and holster with their
// sounds, shells thrown per eject mode, and what it draws.
#include <gtest/gtest.h>

#include "Graphics/I3dScene.h"
#include "ShooterTestKit.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntWeapon1.h"
#include "game/EquipInfo.h"
#include "tools/datagen/DgModel.h"

namespace {

// Time moves in frames of 1/32 s. That fraction and periods such as 0.25 s or 1 s are exact in
// binary, so a test can stop one frame before a change of state and then step onto it without
// rounding trouble.
class WeaponTest : public ShooterTest {
protected:
  // A ready weapon of the record, visible, full clip.
  ENTWEAPON1 *Make(int record) {
    // Setup copies the weapon's values from the record, so anything that alters those values, such
    // as the reload factor, must be set before Make. The null stands for no scope model.
    auto *weapon = static_cast<ENTWEAPON1 *>(EntCreate("Weapon1", root));
    ShooterSetupWeapon(0, weapon, ENTSHOOTERPLAYER::GetWeaponList()->GetItem(record), nullptr);
    return weapon;
  }
};

TEST_F(WeaponTest, AShotCycleRefusesTheTriggerForPostShotPlusChamber) {
  ENTWEAPON1 *w = Make(0);  // post-shot 0.25 s, chamber 1 s
  ASSERT_EQ(w->GetState(), WS_READY);
  ASSERT_EQ(w->GetAmmo(), 5);
  EXPECT_TRUE(w->TryFire());
  EXPECT_EQ(w->GetAmmo(), 4);
  // Either of the two shot sounds may be the one that plays, so only their sum is certain.
  EXPECT_EQ(Voices(w->samples[WSAMPLE_SHOT0]) + Voices(w->samples[WSAMPLE_SHOT1]), 1);
  EXPECT_GT(w->flashTimer, 0);
  // Seven frames, one short of the 0.25 s post-shot time. The eighth starts the chambering and its
  // sound.
  Frames(0.25f - 1.0f / 32);
  EXPECT_EQ(w->GetState(), WS_FIRE);
  EXPECT_EQ(Voices(w->samples[WSAMPLE_CHAMBER]), 0);
  Frame();
  EXPECT_EQ(w->GetState(), WS_CHAMBER);
  EXPECT_EQ(Voices(w->samples[WSAMPLE_CHAMBER]), 1);
  EXPECT_FALSE(w->TryFire());
  // Chambering takes 32 frames of its own, which makes 40 frames or 1.25 s from shot to ready.
  // After 39 frames, 1.22 s, the trigger is still refused.
  Frames(1.0f - 1.0f / 32);
  EXPECT_FALSE(w->TryFire()) << "still chambering at 1.22 s";
  Frame();
  EXPECT_EQ(w->GetState(), WS_READY);
  EXPECT_TRUE(w->TryFire()) << "ready again at 1.25 s";
  EXPECT_EQ(w->GetAmmo(), 3);
}

TEST_F(WeaponTest, AReloadPlaysOncePerMissingCartridgeAndFillsTheClipWhenItEnds) {
  ENTWEAPON1 *w = Make(0);  // reload 1 s, reload repeat on
  EXPECT_EQ(w->RequestReload(), 5);
  // RequestReload only leaves a request. The next update decides on it, so the state can be judged
  // only after a frame.
  Frame();
  EXPECT_EQ(w->GetState(), WS_READY) << "a full clip is not reloaded";
  EXPECT_EQ(Last(GE_SHOWMESSAGE), nullptr);

  ENTSHOOTERPLAYER::SetReloadRateFactor(2);  // read when the record is copied
  w = Make(0);
  w->ammo = 2;
  w->RequestReload();
  Frame();
  EXPECT_EQ(w->GetState(), WS_RELOAD);
  // Three cartridges are missing from the clip of 5, and with reload repeat on the sound loops
  // once for each.
  EXPECT_EQ(LoopsOf(w->samples[WSAMPLE_RELOAD]), 3);
  ASSERT_NE(Last(GE_SHOWMESSAGE), nullptr);
  // The message stays up as long as the reload lasts: 1 s times the factor 2.
  EXPECT_EQ(Last(GE_SHOWMESSAGE)->record.time, 2.0f);
  EXPECT_EQ(Last(GE_SHOWMESSAGE)->record.player, 0);
  Frames(2.0f - 1.0f / 32);
  EXPECT_EQ(w->GetAmmo(), 2) << "the clip fills only when the reload ends";
  Frame();
  EXPECT_EQ(w->GetState(), WS_READY);
  EXPECT_EQ(w->GetAmmo(), 5);
}

TEST_F(WeaponTest, AReloadAskedForWhileFiringStartsWhenTheChamberingEnds) {
  ENTWEAPON1 *w = Make(0);
  w->TryFire();
  w->RequestReload();
  // The request is kept through the rest of the shot cycle. It is taken up one update after the
  // weapon turns ready, so the ready state shows for one frame in between.
  Frames(1.25f);
  EXPECT_EQ(w->GetState(), WS_READY);
  Frame();
  EXPECT_EQ(w->GetState(), WS_RELOAD);
}

TEST_F(WeaponTest, AnEmptyClipClicksDryAndStaysReady) {
  ENTWEAPON1 *w = Make(0);
  w->ammo = 0;
  // A dry trigger pull starts no shot cycle, so the weapon is free to reload at once.
  EXPECT_FALSE(w->TryFire());
  EXPECT_EQ(w->GetState(), WS_READY);
  EXPECT_EQ(Voices(w->samples[WSAMPLE_DRY]), 1);
  EXPECT_EQ(Voices(w->samples[WSAMPLE_SHOT0]) + Voices(w->samples[WSAMPLE_SHOT1]), 0);
}

// The record names only its second shot sound: every shot is heard.
TEST_F(WeaponTest, ARecordWithOneShotSoundIsNeverSilent) {
  ENTWEAPON1 *w = Make(1);  // clip 2, post-shot 0.1, no chamber, reload 0.5
  ASSERT_EQ(w->samples[WSAMPLE_SHOT0], nullptr);
  int shots = 0;
  for (int i = 0; i < 8; ++i) {
    // Refilled for each shot, as a clip of 2 would run dry on the third. Eight shots give a pick
    // between two sounds many chances to land on the missing one.
    w->ammo = 2;
    ASSERT_TRUE(w->TryFire());
    ++shots;
    EXPECT_EQ(Voices(w->samples[WSAMPLE_SHOT1]), shots);
    // Four frames cover the post-shot time of 0.1 s and the fifth passes through chambering, so
    // the weapon is ready for the next round.
    Frames(5.0f / 32);
  }
}

TEST_F(WeaponTest, NoChamberPeriodPassesThroughChamberingInOneUpdateSilently) {
  ENTWEAPON1 *w = Make(1);
  w->TryFire();
  // 0.1 s is 3.2 frames, so the post-shot time ends on the fourth. The chamber state is entered
  // even with no period and left on the next update.
  Frames(4.0f / 32);  // 0.1 s of post-shot time
  EXPECT_EQ(w->GetState(), WS_CHAMBER);
  Frame();
  EXPECT_EQ(w->GetState(), WS_READY);
  EXPECT_EQ(Voices(w->samples[WSAMPLE_CHAMBER]), 0);
}

// Shells thrown in each phase (those of earlier phases cleared away), from
// a clip of 5 with 2 left when the reload starts; none from a hidden weapon.
TEST_F(WeaponTest, ShellsFlyByEjectMode) {
  struct Case {
    int mode;
    bool visible;
    int onFire, whenChamberingEnds, onReload;
  } cases[] = {
      {WEAPON_EJECT_ON_FIRE, true, 1, 0, 0},    {WEAPON_EJECT_ON_CHAMBER, true, 0, 1, 0},
      {WEAPON_EJECT_ON_RELOAD, true, 0, 0, 3}, {0, true, 0, 0, 0},
      {WEAPON_EJECT_ON_FIRE, false, 0, 0, 0},
  };
  for (const Case &c : cases) {
    ENTWEAPON1 *w = Make(0);
    w->SetEjectMode(c.mode);
    if (!c.visible)
      w->ClearFlag(EF_VISIBLE);
    // Firing takes the clip from 3 to 2, so a reload has 3 cartridges to replace. In reload mode
    // that many shells fly together on its first frame.
    w->ammo = 3;
    w->TryFire();
    EXPECT_EQ(CountClass("BallisticObject", w), c.onFire) << c.mode;
    // Shells are children of the weapon. Clearing them between phases makes each count belong to
    // one phase alone.
    w->DestroyChildren();
    Frames(1.25f);
    EXPECT_EQ(w->GetState(), WS_READY);
    EXPECT_EQ(CountClass("BallisticObject", w), c.whenChamberingEnds) << c.mode;
    w->DestroyChildren();
    w->RequestReload();
    Frame();
    EXPECT_EQ(CountClass("BallisticObject", w), c.onReload) << c.mode;
    w->DestroyTree();
  }
}

TEST_F(WeaponTest, OnlyTheReadyStateHolstersAndAnInactiveWeaponStandsStill) {
  ENTWEAPON1 *w = Make(0);
  w->TryFire();
  EXPECT_FALSE(w->TryHolster());
  w->Deactivate();
  // 2 s is longer than the whole 1.25 s cycle, so running timers would have brought the weapon to
  // ready by now.
  Frames(2);
  EXPECT_EQ(w->GetState(), WS_FIRE) << "timers stand still while inactive";
  w->Activate();
  // None of the cycle had passed before the pause, so the full 1.25 s is still to come.
  Frames(1.25f);
  EXPECT_TRUE(w->TryHolster());
  EXPECT_EQ(w->GetState(), WS_HOLSTERED);
  // Four cartridges are left in the clip, so the refusal comes from the holstered state and not
  // from a lack of ammunition.
  EXPECT_FALSE(w->TryFire());
}

// Models made in the scratch folder: the gun with its nodes, a scope and a
// flash. Draw calls are counted on the recording device.
TEST_F(WeaponTest, TheGunPointsAtTheAimAndOnlyAPrimaryShowsItsScope) {
  DgModel gun;
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
  int body = gun.AddNode("Gun", -1);
  gun.SetMaterial(body, gun.AddMaterial("Steel", grey));
  gun.AddBox(body, VECTOR3(-0.02f, -0.02f, -0.2f), VECTOR3(0.02f, 0.02f, 0.4f));
  // The weapon finds its muzzle point and scope mount by these node names. The muzzle sits at 0.4,
  // the front end of the box, and the same number is expected from the loaded weapon below.
  gun.PlaceNode(gun.AddNode("Muzzle", body, 0), 0, 0, 0.4f);
  gun.PlaceNode(gun.AddNode("EjectionPort", body, 0), 0.02f, 0, 0);
  gun.PlaceNode(gun.AddNode("AttachScope", body, 0), 0, 0.04f, 0);
  ASSERT_EQ(gun.Write(data.File("Models/Weapons/TestRifle.md3")), 0);
  DgModel scope;
  int tube = scope.AddNode("Scope", -1);
  scope.SetMaterial(tube, scope.AddMaterial("Steel", grey));
  scope.AddBox(tube, VECTOR3(-0.01f, -0.01f, -0.1f), VECTOR3(0.01f, 0.01f, 0.1f));
  // Both models have to be on disk before the weapons that load them are set up.
  ASSERT_EQ(scope.Write(data.File("Models/Gear/Scope.md3")), 0);

  MATRIX4 identity, projection;
  I3dSetViewTransform(Mat4Identity(&identity));
  // A 90 degree field of view from the origin along z, reaching to 500, keeps the aim point at 300
  // in sight.
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 0.1f, 500.0f), 0);
  const VECTOR3 eye(0, 0, 0);
  D3dSetEyePosition(&eye);
  D3dSetFarClip(500);
  // Draws one weapon and returns its number of draw calls. The recorder is emptied just before
  // Draw, so nothing from setup or from the previous weapon is counted.
  auto drawsOf = [&](bool secondary) {
    auto *w = static_cast<ENTWEAPON1 *>(EntCreate("Weapon1", root));
    w->SetSecondary(secondary);
    ShooterSetupWeapon(0, w, ENTSHOOTERPLAYER::GetWeaponList()->GetItem(0), "Models\\Gear\\Scope.md3");
    EXPECT_FLOAT_EQ(w->muzzlePoint.z, 0.4f);
    EXPECT_FLOAT_EQ(w->scopeMount.y, 0.04f);
    const VECTOR3 aim(0, 0, 300);
    w->SetAimPoint(&aim);
    record->draws.clear();
    w->Draw();
    w->DestroyTree();
    return record->draws.size();
  };
  // Both have the same gun and are given the same scope model, so the extra calls of the primary
  // are its scope. The secondary's own calls show that its gun is still drawn.
  const size_t primary = drawsOf(false), secondary = drawsOf(true);
  EXPECT_GT(secondary, 0u);
  EXPECT_GT(primary, secondary);

  auto *w = static_cast<ENTWEAPON1 *>(EntCreate("Weapon1", root));
  // The gun sits off the eye's axis and the aim is off to the side, so a gun that merely pointed
  // straight ahead would fail.
  const VECTOR3 offAxis(3, 0, 300), offset(0.1f, -0.1f, 0.3f);
  w->SetOffset(&offset);
  w->SetAimPoint(&offAxis);
  MATRIX4 gunMatrix;
  w->BuildGunMatrix(&gunMatrix);
  // Rows of the matrix: 0 is the right axis, 2 the forward axis and 3 the position.
  VECTOR3 forward(gunMatrix.m[2][0], gunMatrix.m[2][1], gunMatrix.m[2][2]), toAim;
  VECTOR3 at(gunMatrix.m[3][0], gunMatrix.m[3][1], gunMatrix.m[3][2]);
  // The direction is taken from the gun's own place, not from the eye, so the barrel meets the aim
  // point in spite of the offset. For two unit vectors a dot product of 1 means the same
  // direction.
  Vec3Sub(&offAxis, &at, &toAim);
  toAim.Normalize();
  EXPECT_NEAR(Vec3Dot(&forward, &toAim), 1, 1e-6f);
  EXPECT_NEAR(at.x, 0.1f, 1e-6f);
  EXPECT_NEAR(gunMatrix.m[0][1], 0, 1e-6f) << "no roll: the right axis stays level";
}

}  // namespace
