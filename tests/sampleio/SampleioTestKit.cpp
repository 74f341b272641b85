#include "SampleioTestKit.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"

Bytes Be16(uint16_t v) { return Bytes{(char)(v >> 8), (char)v}; }
Bytes Be32(uint32_t v) { return Be16((uint16_t)(v >> 16)) + Be16((uint16_t)v); }
Bytes Le16(uint16_t v) { return Bytes{(char)v, (char)(v >> 8)}; }
Bytes Le32(uint32_t v) { return Le16((uint16_t)v) + Le16((uint16_t)(v >> 16)); }

Bytes ChunkBeUnpadded(const char *id, const Bytes &body) { return Bytes(id, 4) + Be32((uint32_t)body.size()) + body; }

Bytes ChunkBe(const char *id, const Bytes &body) {
  return ChunkBeUnpadded(id, body) + (body.size() & 1 ? Bytes(1, '\0') : Bytes());
}

Bytes ChunkLe(const char *id, const Bytes &body) {
  return Bytes(id, 4) + Le32((uint32_t)body.size()) + body + (body.size() & 1 ? Bytes(1, '\0') : Bytes());
}

Bytes FormAiff(const Bytes &chunks, const char *type) {
  return "FORM" + Be32((uint32_t)(4 + chunks.size())) + Bytes(type, 4) + chunks;
}

Bytes RiffWave(const Bytes &chunks) { return "RIFF" + Le32((uint32_t)(4 + chunks.size())) + "WAVE" + chunks; }

Bytes CommBody(uint16_t channels, uint32_t frames, uint16_t bits, const Bytes &rate80) {
  return Be16(channels) + Be32(frames) + Be16(bits) + rate80;
}

Bytes Rate44100() { return Bytes("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10); }

Bytes SsndBody(const Bytes &samples, uint32_t offset) {
  return Be32(offset) + Be32(0) + Bytes(offset, '\x77') + samples;
}

Bytes InstBody(uint16_t mode, uint16_t beginId, uint16_t endId) {
  return Bytes("\x3C\0\0\x7F\x01\x7F", 6) + Be16(0) + Be16(mode) + Be16(beginId) + Be16(endId) + Be16(0) +
         Be16(0) + Be16(0);
}

Bytes MarkBody(const std::vector<TestMarker> &markers) {
  Bytes body = Be16((uint16_t)markers.size());
  for (const TestMarker &m : markers)
    body += Be16(m.id) + Be32(m.position) + Bytes("\x01m", 2);
  return body;
}

Bytes FmtBody(uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t block = (uint16_t)(channels * (bits / 8));
  return Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
}

Bytes TestSamples(size_t n, unsigned seed) {
  Bytes out(n, '\0');
  uint32_t state = seed;
  for (char &c : out) {
    state = state * 214013 + 2531011;
    c = (char)(state >> 16);
  }
  return out;
}

bool SameRecord(const SoundInfo &a, const SoundInfo &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

SoundInfo PoisonedRecord() {
  SoundInfo info;
  std::memset(&info, 0x5A, sizeof info);
  return info;
}

int ReadWholeSound(const std::string &path, SoundInfo *info, Bytes *samples) {
  SoundInfo head;
  int result = getSoundInfo(path.c_str(), &head);
  if (result != 0)
    return result;
  // Exactly dataSize bytes on the heap, so an overrun is caught by the sanitizer.
  std::vector<char> buffer((size_t)head.dataSize);
  result = getSoundSamples(path.c_str(), info, buffer.data());
  samples->assign(buffer.begin(), buffer.end());
  return result;
}

std::string Quoted(const std::string &path) { return "'" + path + "'"; }

int RunTool(const std::string &command, std::string *output) {
  TmbTempDir dir;
  std::string log = dir.File("tool.log");
  int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
  *output = TmbReadFile(log);
  return status;
}
