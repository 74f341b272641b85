/*
 * Walks the bytes of a Cal3D binary file with a bounded cursor and keeps the first thing found
 * wrong. Each public check makes a CalReader, tests magic and version, then steps through the
 * records in file order, comparing record counts with the bytes left before they size a loop or a
 * vector. After a fault the reader has no bytes left, so the walkers just stop at the first false,
 * and CalCheckResult turns the reader's state into the return value.
 */
#include "Graphics/CalFileCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

enum {
  CAL_VERSION_MIN = 699,
  CAL_VERSION_MAX = 1100,
  CAL_TEXCOORD_SETS_MAX = 8,  // more sets than any exporter writes; bounds Cal3D's reserve
  CAL_BONE_DEPTH_MAX = 256,   // Cal3D walks the bone tree by recursion
};

// Reads little-endian values the way Cal3D's loader does, never past the end.
class CalReader {
public:
  CalReader(const void *data, int size) : at_((const uint8_t *)data), left_(data && size > 0 ? size : 0) {}

  bool Failed() const { return fault_ != nullptr; }
  const char *Fault() const { return fault_; }
  int64_t Left() const { return left_; }

  bool Fail(const char *why) {
    // The first fault is kept, since later ones may follow from it. With left_ at 0 the reads that
    // come after fail too, and the false returned lets callers write "test || Fail(text)".
    if (!fault_)
      fault_ = why;
    left_ = 0;
    return false;
  }
  bool Skip(int64_t n) {
    if (n < 0 || n > left_)
      return Fail("truncated");
    at_ += n;
    left_ -= n;
    return true;
  }
  bool Int(int32_t *value) {
    if (left_ < 4)
      return Fail("truncated");
    // Copied because at_ may be unaligned after a string of odd length.
    memcpy(value, at_, 4);
    return Skip(4);
  }
  bool Float(float *value) {
    static_assert(sizeof(float) == 4, "Cal3D files store 32-bit floats");
    if (left_ < 4)
      return Fail("truncated");
    memcpy(value, at_, 4);
    return Skip(4);
  }
  // A count of records of at least recordBytes each, all still in the file.
  bool Count(int32_t *count, int64_t recordBytes, int32_t least) {
    if (!Int(count))
      return false;
    if (*count < least)
      return Fail("bad count");
    // Multiplied in 64 bits so that a huge count cannot wrap: 200000000 records of 36 bytes need
    // 7200000000, more than 32 bits hold.
    if ((int64_t)*count * recordBytes > left_)
      return Fail("count runs past the end");
    return true;
  }
  // An id read as an integer, in [low, high).
  bool Id(int32_t low, int32_t high, const char *why) {
    int32_t id;
    if (!Int(&id))
      return false;
    return (id >= low && id < high) || Fail(why);
  }
  // Length (terminator included) and bytes. Cal3D copies it as a C string
  // and moves on by that string's length, so a 0 before the last byte would
  // put every later read out of step.
  bool String() {
    int32_t length;
    if (!Int(&length))
      return false;
    // The string "abc" is stored as length 4 and four bytes, the last one 0. Length 1 is an empty
    // string; length 0 is refused because it leaves no room for a terminator.
    if (length < 1 || length > left_ || at_[length - 1] != 0)
      return Fail("bad string");
    if (memchr(at_, 0, size_t(length - 1)))
      return Fail("string with a 0 inside");
    return Skip(length);
  }
  bool Header(const char magic[4]) {
    // Eight bytes are asked for at once, so the Skip and Int below cannot fail and their results
    // are not tested.
    if (left_ < 8 || memcmp(at_, magic, 4) != 0)
      return Fail("not a Cal3D binary file of this kind");
    Skip(4);
    int32_t version;
    Int(&version);
    return (version >= CAL_VERSION_MIN && version <= CAL_VERSION_MAX) || Fail("unsupported file version");
  }

private:
  const uint8_t *at_;
  int64_t left_;
  const char *fault_ = nullptr;
};

int CalCheckResult(const CalReader &in, const char **fault) {
  if (fault)
    *fault = in.Fault();
  return in.Failed() ? -1 : 0;
}

// Every child list holds exactly the bones naming that parent, and every
// parent chain ends at a root: Cal3D recurses through the child lists.
bool CalCheckBoneTree(CalReader &in, const std::vector<int32_t> &parent,
                      const std::vector<std::vector<int32_t>> &children) {
  const int n = (int)parent.size();
  for (int bone = 0; bone < n; ++bone) {
    if (parent[bone] < -1 || parent[bone] >= n)
      return in.Fail("parent bone out of range");
  }
  std::vector<int> listed(n, 0);
  for (int bone = 0; bone < n; ++bone) {
    // The child ids index parent and listed untested, so the caller must have checked their range.
    for (int32_t child : children[bone]) {
      // The post-increment catches a child listed twice: the second time listed[child] is already
      // 1.
      if (parent[child] != bone || listed[child]++)
        return in.Fail("child list disagrees with parents");
    }
  }
  for (int bone = 0; bone < n; ++bone) {
    if (parent[bone] >= 0 && !listed[bone])
      return in.Fail("child list disagrees with parents");
    int up = bone;
    // A root gets to -1 in one step and a bone 256 levels below it in 257, the most this loop
    // takes. Where parents form a ring, up stays at 0 or above, which is how it is found.
    for (int step = 0; up >= 0 && step <= CAL_BONE_DEPTH_MAX; ++step)
      up = parent[up];
    if (up >= 0)
      return in.Fail("bone parents loop or chain too deep");
  }
  return true;
}

bool CalCheckSubmesh(CalReader &in, int boneCount) {
  int32_t thread, vertexCount, faceCount, lodCount, springCount, setCount;
  // The record sizes are minimums: 36 bytes for a vertex without texture coordinates or influences
  // (24 skipped, then three integers), 12 for a face of three ids, 16 for a spring.
  if (!in.Int(&thread) || !in.Count(&vertexCount, 36, 0) || !in.Count(&faceCount, 12, 0) ||
      !in.Int(&lodCount) || !in.Count(&springCount, 16, 0) || !in.Int(&setCount))
    return false;
  if (lodCount < 0 || lodCount > vertexCount)
    return in.Fail("bad level-of-detail count");
  if (setCount < 0 || setCount > CAL_TEXCOORD_SETS_MAX)
    return in.Fail("bad texture coordinate set count");
  // With the set and spring counts known, the vertex size can be tightened: 2 sets and springs
  // make it 32 + 16 + 4 + 4 = 56 bytes.
  const int64_t vertexBytes = 32 + 8 * setCount + 4 + (springCount > 0 ? 4 : 0);
  if ((int64_t)vertexCount * vertexBytes > in.Left())
    return in.Fail("count runs past the end");
  for (int v = 0; v < vertexCount; ++v) {
    int32_t influences, faceCollapses;
    if (!in.Skip(24) || !in.Id(-1, vertexCount, "collapse vertex out of range") || !in.Int(&faceCollapses))
      return false;
    if (faceCollapses < 0)
      return in.Fail("bad face collapse count");
    if (!in.Skip(8 * setCount) || !in.Count(&influences, 8, 0))
      return false;
    for (int i = 0; i < influences; ++i) {
      if (!in.Id(0, boneCount, "influence bone out of range") || !in.Skip(4))
        return false;
    }
    if (springCount > 0 && !in.Skip(4))
      return false;
  }
  for (int s = 0; s < springCount; ++s) {
    if (!in.Id(0, vertexCount, "spring vertex out of range") ||
        !in.Id(0, vertexCount, "spring vertex out of range") || !in.Skip(8))
      return false;
  }
  // 3 * faceCount cannot overflow, because the count test held 12 * faceCount to the bytes left in
  // the file.
  for (int f = 0; f < 3 * faceCount; ++f) {
    if (!in.Id(0, vertexCount, "face vertex out of range"))
      return false;
  }
  return true;
}

// Cal3D sorts each keyframe into place as it arrives: times out of order
// would cost it quadratic time, and a NaN time has no place.
bool CalCheckKeyframes(CalReader &in, int32_t keyframeCount) {
  float last = 0;
  for (int k = 0; k < keyframeCount; ++k) {
    float time;
    if (!in.Float(&time) || !in.Skip(28))
      return false;
    // Equal times pass. The first keyframe is compared with nothing, so it may start at a time
    // other than 0.
    if (!std::isfinite(time) || (k > 0 && time < last))
      return in.Fail("keyframe times out of order");
    last = time;
  }
  return true;
}

}  // namespace

int CalFileCheckSkeleton(const void *data, int size, const char **fault) {
  static const char magic[4] = {'C', 'S', 'F', 0};
  // 69 bytes: name length, an empty name's terminator, 14 four-byte values, parent and child
  // count. This caps boneCount by the file size before the vectors are allocated.
  const int64_t leastBone = 4 + 1 + 14 * 4 + 4 + 4;
  CalReader in(data, size);
  int32_t boneCount = 0;
  if (in.Header(magic) && in.Count(&boneCount, leastBone, 1)) {
    std::vector<int32_t> parent(boneCount);
    std::vector<std::vector<int32_t>> children(boneCount);
    bool sound = true;
    for (int bone = 0; sound && bone < boneCount; ++bone) {
      int32_t childCount;
      sound = in.String() && in.Skip(14 * 4) && in.Int(&parent[bone]) && in.Count(&childCount, 4, 0);
      for (int c = 0; sound && c < childCount; ++c) {
        int32_t child;
        sound = in.Int(&child) && ((child >= 0 && child < boneCount) || in.Fail("child bone out of range"));
        children[bone].push_back(child);
      }
    }
    // Skipped after a fault, when the lists may be incomplete or hold an id out of range.
    if (sound)
      CalCheckBoneTree(in, parent, children);
  }
  return CalCheckResult(in, fault);
}

int CalFileCheckMesh(const void *data, int size, int boneCount, const char **fault) {
  static const char magic[4] = {'C', 'M', 'F', 0};
  CalReader in(data, size);
  int32_t submeshCount = 0;
  if (in.Header(magic) && in.Count(&submeshCount, 24, 0)) {
    int checked = 0;
    while (checked < submeshCount && CalCheckSubmesh(in, boneCount))
      ++checked;
  }
  return CalCheckResult(in, fault);
}

int CalFileCheckAnimation(const void *data, int size, int boneCount, const char **fault) {
  static const char magic[4] = {'C', 'A', 'F', 0};
  CalReader in(data, size);
  float duration;
  int32_t trackCount;
  // The 8 bytes are a track's bone id and keyframe count; its keyframes are counted separately
  // below, at 32 bytes each.
  if (in.Header(magic) && in.Float(&duration) &&
      ((std::isfinite(duration) && duration > 0) || in.Fail("bad duration")) && in.Count(&trackCount, 8, 1)) {
    for (int t = 0; t < trackCount; ++t) {
      int32_t keyframeCount;
      if (!in.Id(0, boneCount, "track bone out of range") || !in.Count(&keyframeCount, 32, 1) ||
          !CalCheckKeyframes(in, keyframeCount))
        break;
    }
  }
  return CalCheckResult(in, fault);
}

int CalFileCheckMaterial(const void *data, int size, const char **fault) {
  static const char magic[4] = {'C', 'R', 'F', 0};
  CalReader in(data, size);
  int32_t mapCount;
  // Five bytes are the least a map name takes: its length and a terminator.
  if (in.Header(magic) && in.Skip(3 * 4 + 4) && in.Count(&mapCount, 5, 0)) {
    int checked = 0;
    while (checked < mapCount && in.String())
      ++checked;
  }
  return CalCheckResult(in, fault);
}
