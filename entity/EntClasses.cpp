#include "entity/EntClasses.h"

#include "entity/EntNull.h"

static const ENTCLASSGLOBAL kEngineClasses[] = {
    {EcNull, "EcNull"},
};

int EntPublishEngineClasses(ENTPUBLISHFN publish, void *context) {
  int count = 0;
  for (const ENTCLASSGLOBAL &c : kEngineClasses) {
    publish(context, c.proc, c.global);
    count++;
  }
  return count;
}
