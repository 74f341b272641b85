/*
 * Keeps a slot per core animation id and plays the looping cycles held there on one shared clock.
 * blendCycle makes or retargets a cycle, clearCycle cuts it loose from the clock to fade out, and
 * updateAnimation moves the clock, updates the cycles and retires finished ones. updateSkeleton
 * samples the tracks at the resulting time and blends them into the bones, so it has to follow
 * updateAnimation. The duration worked out in one update is what the next one wraps the time at.
 */
#include "Graphics/CalNewMixer.h"

#include <cal3d/animation_cycle.h>
#include <cal3d/bone.h>
#include <cal3d/coreanimation.h>
#include <cal3d/corekeyframe.h>
#include <cal3d/coremodel.h>
#include <cal3d/coretrack.h>
#include <cal3d/error.h>
#include <cal3d/model.h>
#include <cal3d/skeleton.h>
#include <cmath>
#include <new>

namespace {

void CalMixerError(CalError::Code code, int line) {
  CalError::setLastError(code, "CalNewMixer.cpp", line);
}

// Appends to every track a keyframe at the duration copying its first one.
bool CalCloseLoop(CalCoreAnimation *animation) {
  // The tracks belong to the core animation, so the new keyframe shows in other models that play
  // it as well.
  for (CalCoreTrack *track : animation->getListCoreTrack()) {
    if (track->getCoreKeyframeCount() == 0)
      continue;
    CalCoreKeyframe *first = track->getCoreKeyframe(0);
    CalCoreKeyframe *closing = new (std::nothrow) CalCoreKeyframe();
    if (!closing || !closing->create()) {
      delete closing;
      return false;
    }
    closing->setTime(animation->getDuration());
    closing->setTranslation(first->getTranslation());
    closing->setRotation(first->getRotation());
    // The track takes the keyframe over when it accepts it; a refused one is still to be freed
    // here.
    if (!track->addCoreKeyframe(closing)) {
      closing->destroy();
      delete closing;
      return false;
    }
  }
  return true;
}

}  // namespace

CALNEWMIXER::CALNEWMIXER(CalModel *model) : model_(model) {
  // The slots are sized once: an animation added to the core model later gets INVALID_HANDLE from
  // blendCycle and clearCycle.
  slots_.assign(model->getCoreModel()->getCoreAnimationCount(), CYCLESLOT{nullptr, false});
}

CALNEWMIXER::~CALNEWMIXER() {
  for (CYCLESLOT &slot : slots_)
    delete slot.cycle;
}

CalAnimationCycle *CALNEWMIXER::getActiveCycle(int id) const {
  return IsSlot(id) && slots_[id].active ? slots_[id].cycle : nullptr;
}

bool CALNEWMIXER::blendCycle(int id, float weight, float delay) {
  if (!IsSlot(id)) {
    CalMixerError(CalError::INVALID_HANDLE, __LINE__);
    return false;
  }
  CYCLESLOT &slot = slots_[id];
  if (slot.active) {
    // A cycle that clearCycle has released keeps its slot active until its fade is over, and
    // cannot be blended again before that.
    if (slot.cycle->getState() != CalAnimation::STATE_SYNC) {
      CalMixerError(CalError::INVALID_ANIMATION_TYPE, __LINE__);
      return false;
    }
    slot.cycle->blend(weight, delay);
    slot.cycle->checkCallbacks(0.0f, model_);
    return true;
  }
  if (weight == 0.0f)
    return true;

  CalCoreAnimation *animation = model_->getCoreModel()->getCoreAnimation(id);
  if (!animation || animation->getListCoreTrack().empty())
    return false;
  CalCoreTrack *firstTrack = animation->getListCoreTrack().front();
  int keyframes = firstTrack->getCoreKeyframeCount();
  if (keyframes == 0)
    return false;
  // The first track's last keyframe decides. With a duration of 2.0 and a last time of 1.9 a
  // keyframe is added at 2.0; a later blend then finds 2.0 > 2.0 false and adds nothing.
  if (animation->getDuration() > firstTrack->getCoreKeyframe(keyframes - 1)->getTime() &&
      !CalCloseLoop(animation)) {
    CalMixerError(CalError::MEMORY_ALLOCATION_FAILED, __LINE__);
    return false;
  }

  // A fresh cycle in the slot: synchronised, weight 0, no blend target.
  delete slot.cycle;
  slot.cycle = new (std::nothrow) CalAnimationCycle(animation);
  // The slot is inactive on this path, so getActiveCycle does not hand out the null left here.
  if (!slot.cycle) {
    CalMixerError(CalError::MEMORY_ALLOCATION_FAILED, __LINE__);
    return false;
  }
  slot.active = true;
  return slot.cycle->blend(weight, delay);
}

bool CALNEWMIXER::clearCycle(int id, float delay) {
  if (!IsSlot(id)) {
    CalMixerError(CalError::INVALID_HANDLE, __LINE__);
    return false;
  }
  CYCLESLOT &slot = slots_[id];
  if (!slot.active)
    return true;
  if (slot.cycle->getState() != CalAnimation::STATE_SYNC) {
    CalMixerError(CalError::INVALID_ANIMATION_TYPE, __LINE__);
    return false;
  }
  // Gives the cycle its own time, carried on from the mixer's, and takes it out of the weighted
  // duration while it fades.
  slot.cycle->setAsync(time_, duration_);
  slot.cycle->blend(0.0f, delay);
  slot.cycle->checkCallbacks(0.0f, model_);
  return true;
}

void CALNEWMIXER::updateAnimation(float deltaTime) {
  if (duration_ == 0.0f) {
    time_ = 0.0f;
  } else {
    time_ += deltaTime * timeFactor_;
    // With a duration of 2.0, time 2.2 wraps to 0.2; running backwards, -0.2 becomes 1.8.
    if (time_ >= duration_)
      time_ = std::fmod(time_, duration_);
    if (time_ < 0.0f)
      time_ += duration_;
  }

  float weightSum = 0.0f;
  float durationSum = 0.0f;
  for (CYCLESLOT &slot : slots_) {
    if (!slot.active)
      continue;
    CalAnimationCycle *cycle = slot.cycle;
    if (cycle->update(deltaTime)) {
      if (cycle->getState() == CalAnimation::STATE_SYNC) {
        weightSum += cycle->getWeight();
        durationSum += cycle->getWeight() * cycle->getCoreAnimation()->getDuration();
      }
      cycle->checkCallbacks(time_, model_);
    } else {
      cycle->completeCallbacks(model_);
      slot.active = false;
    }
  }
  // Weights 0.75 and 0.25 on cycles of 2 and 4 seconds give (1.5 + 1.0) / 1.0 = 2.5. A weight sum
  // of 0 gives 0, which holds the clock at 0 on the next update.
  duration_ = weightSum != 0.0f ? durationSum / weightSum : 0.0f;
}

void CALNEWMIXER::updateSkeleton() {
  CalSkeleton *skeleton = model_->getSkeleton();
  if (!skeleton)
    return;
  skeleton->clearState();
  std::vector<CalBone *> &bones = skeleton->getVectorBone();
  skeleton->lockState();
  for (CYCLESLOT &slot : slots_) {
    if (!slot.active)
      continue;
    CalAnimationCycle *cycle = slot.cycle;
    CalCoreAnimation *animation = cycle->getCoreAnimation();
    float time;
    // Synchronised cycles share a phase, not a time: at 1.0 of a mixer duration of 2.5, a 4 second
    // animation is sampled at 1.6. A released cycle runs on its own time.
    if (cycle->getState() != CalAnimation::STATE_SYNC)
      time = cycle->getTime();
    else
      time = duration_ != 0.0f ? animation->getDuration() * time_ / duration_ : 0.0f;
    for (CalCoreTrack *track : animation->getListCoreTrack()) {
      int boneId = track->getCoreBoneId();
      if (boneId < 0 || boneId >= (int)bones.size())
        continue;
      CalVector translation(0.0f, 0.0f, 0.0f);
      CalQuaternion rotation(0.0f, 0.0f, 0.0f, 1.0f);
      track->getState(time, translation, rotation);
      bones[boneId]->blendState(cycle->getWeight(), translation, rotation);
    }
  }
  skeleton->lockState();
  skeleton->calculateState();
}
