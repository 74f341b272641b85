/*
 * Pairs the engine's own class procedures with their global names, and hands such a table to a
 * publish callback row by row, in table order.
 */
#include "entity/EntClasses.h"

#include "entity/EntNull.h"
#include "entity/EntParticles.h"
#include "entity/EntShadowBuilder.h"
#include "entity/EntViewport.h"

const ENTCLASSGLOBAL gEntEngineClasses[] = {
    {EcMdl3Particles, "EcMdl3Particles"},
    {EcNull, "EcNull"},
    {EcParticles, "EcParticles"},
    {EcShadowBuilder, "EcShadowBuilder"},
    {EcViewport, "EcViewport"},
};
const int gEntEngineClassCount = sizeof(gEntEngineClasses) / sizeof(gEntEngineClasses[0]);

int EntPublishClassTable(const ENTCLASSGLOBAL *table, int count, ENTPUBLISHFN publish,
                         void *context) {
  // A count of 0 publishes nothing; context is passed on unread.
  for (int i = 0; i < count; ++i)
    publish(context, table[i].proc, table[i].global);
  return count;
}
