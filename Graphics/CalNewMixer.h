// The skinned models' animation mixer: looping cycles only, blended by
// weight, all synchronised to one mixer time whose duration is the
// weight-averaged duration of the synchronised cycles. Cal3D's model calls
// updateAnimation and updateSkeleton from CalModel::update. Errors go to
// Cal3D's last-error record and the call returns false.
#pragma once

#include <cal3d/mixer.h>
#include <vector>

class CalAnimationCycle;
class CalModel;

class CALNEWMIXER : public CalAbstractMixer {
public:
  // One cycle slot per core animation the model's core model has now.
  explicit CALNEWMIXER(CalModel *model);
  ~CALNEWMIXER() override;
  CALNEWMIXER(const CALNEWMIXER &) = delete;
  CALNEWMIXER &operator=(const CALNEWMIXER &) = delete;

  bool isDefaultMixer() override { return false; }
  void updateAnimation(float deltaTime) override;
  void updateSkeleton() override;

  // Fades animation id towards weight over delay seconds. A first blend
  // gives every track of a cycle that ends before its duration a closing
  // keyframe at the duration, a copy of its first, so the loop has no jump.
  bool blendCycle(int id, float weight, float delay);
  // Fades an active cycle out over delay; an inactive one needs nothing.
  bool clearCycle(int id, float delay);
  // This mixer plays cycles only: an action is accepted and not played, and
  // there is never one to remove.
  bool executeAction(int, float, float, float = 1.0f, bool = false) { return true; }
  bool removeAction(int) { return false; }

  float getAnimationTime() const { return time_; }
  float getAnimationDuration() const { return duration_; }
  float getTimeFactor() const { return timeFactor_; }
  void setTimeFactor(float factor) { timeFactor_ = factor; }
  // The slot's cycle while it is active, else null.
  CalAnimationCycle *getActiveCycle(int id) const;

private:
  struct CYCLESLOT {
    CalAnimationCycle *cycle;
    bool active;
  };

  bool IsSlot(int id) const { return id >= 0 && id < (int)slots_.size(); }

  CalModel *model_;
  float time_ = 0.0f;
  float duration_ = 0.0f;
  float timeFactor_ = 1.0f;
  std::vector<CYCLESLOT> slots_;
};
