#include "entity/EntClasses.h"

#include "entity/EntNull.h"

const ENTCLASSGLOBAL gEntEngineClasses[] = {
    {EcNull, "EcNull"},
};
const int gEntEngineClassCount = sizeof(gEntEngineClasses) / sizeof(gEntEngineClasses[0]);

int EntPublishClassTable(const ENTCLASSGLOBAL *table, int count, ENTPUBLISHFN publish,
                         void *context) {
  for (int i = 0; i < count; ++i)
    publish(context, table[i].proc, table[i].global);
  return count;
}
