// An open sound layer (OpenAL's null output), the sound classes registered
// with their data folder in the fixture's scratch folder, and a null root
// "Root".
#pragma once

#include <string>

#include "Src/Ds2TestAudio.h"
#include "entity/EntBase.h"

class SoundEntityTest : public Ds2Fixture {
protected:
  void SetUp() override;
  void TearDown() override;

  ENTBASE *Make(const char *className, const char *name, ENTBASE *parent = nullptr);
  // A short Ogg Vorbis song in the scratch folder; its full path.
  std::string WriteSong(const std::string &name);

  ENTBASE *root = nullptr;
};
