// Opaque models held in front of the eye every frame (the gun in the
// hunter's hands, the vehicle the camera rides) hide a large part of the
// screen. Drawn before the ground, they let the depth test reject the
// ground, grass and plants behind them before those are shaded, which is
// much of a frame on a software rasterizer. The picture is the same: an
// occluder is wholly opaque, so nothing it hides ever showed.
//
// The ground calls WorldDrawOccluders before it draws; each occluder's own
// turn in the draw walk then asks WorldTakeOccluderDrawn and skips what was
// drawn already. An occluder is drawn early only when its own turn came
// since its last early draw: one the walk stops reaching (a hidden parent)
// shows for that one frame at most. Window thread only.
#pragma once

class MDL3EX;

class WORLDOCCLUDER {
public:
  // Draws what the entity's own turn would draw of itself, if all of that
  // is opaque; false (nothing drawn) otherwise, and then the own turn draws it.
  virtual bool DrawOccluder() = 0;

protected:
  ~WORLDOCCLUDER();  // leaves the list
};

void WorldAddOccluder(WORLDOCCLUDER *occluder);  // once; a second add is ignored
void WorldRemoveOccluder(WORLDOCCLUDER *occluder);
void WorldDrawOccluders();
// Called in the occluder's own turn: true once after WorldDrawOccluders drew
// it, and then the turn skips it.
bool WorldTakeOccluderDrawn(WORLDOCCLUDER *occluder);

// A model drawn by MDL3EX::Draw covers what it hides: no flares, and every
// material untextured (a picture may hold transparent texels), fully opaque
// and drawn by the automatic shader choice.
bool WorldModelIsOpaque(const MDL3EX *model);
