#include "AppTestKit.h"

#include "Src/D3dTex.h"
#include "Src/Dx9Kernel.h"
#include "Src/SlEvent.h"
#include "Src/SlTimer.h"
#include "platform/d3d9/Dx9TestHooks.h"

std::vector<std::string> gAppLog;
uint64_t gAppNowNs = 0;

const EntClassInfo ENTAPPPROBE::classInfo("ENTAPPPROBE", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTAPPPROBE::statics("AppProbe");

int ENTAPPPROBE::Update(float dt) {
  lastStep = dt;
  gAppLog.push_back(std::string(name) + ":update");
  return 1;
}

int ENTAPPPROBE::Draw() {
  gAppLog.push_back(std::string(name) + ":draw");
  gAppNowNs += (uint64_t)drawMs * 1000000u;
  return 1;
}

int ENTAPPPROBE::OnInput(SLEVENT *e) {
  if (e->type != SL_PADSTATE)  // posted every frame for every pad
    gAppLog.push_back(std::string(name) + ":input" + std::to_string(e->type));
  if (e->type != spendType)
    return 1;
  e->type = SL_SPENT;
  return 0;
}

int ENTAPPPROBE::GameEvent(int id, GAMEEVENT *e) {
  lastEventNull = e == nullptr;
  if (e)
    lastEvent = *e;
  gAppLog.push_back(std::string(name) + ":event" + std::to_string(id));
  return 1;
}

intptr_t EcAppProbe(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTAPPPROBE::statics, EntMake<ENTAPPPROBE>, node, kind, a, p, b);
}

void AppDeviceTest::SetUp() {
  gAppLog.clear();
  gAppNowNs = 1000000000ull;
  SlTimerSetSource([] { return gAppNowNs; });
  Dx9HooksReset();
  Dx9Hooks().recordBackend = true;
  gDx9 = DX9KERNELSTATE{};
  ASSERT_EQ(D3dInit(), 0);
  ASSERT_EQ(D3dTexInit(4), 0);
  ASSERT_EQ(D3dCreateDevice(0, nullptr, 0, 64, 48, D3DFMT_X8R8G8B8, 0), 0);
}

void AppDeviceTest::TearDown() {
  D3dShutdown();
  D3dTexShutdown();
  gDx9 = DX9KERNELSTATE{};
  Dx9HooksReset();
  SlFlushEvents();
  SlTimerSetSource(nullptr);
}

std::string AppDeviceTest::Log() const {
  std::string text;
  for (const std::string &line : gAppLog)
    text += (text.empty() ? "" : " ") + line;
  return text;
}

int ENTAPPPROBE::GetCameraView(EntView *out) {
  if (!hasView)
    return 0;
  *out = cameraView;
  return 1;
}
