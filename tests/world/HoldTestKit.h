// A payer of entities for tests (EntLive.h) while it lives: it charges every
// holding asked for, or refuses them all, and keeps the balance.
#pragma once

#include <cstddef>

#include "entity/EntLive.h"

struct HOLDRECORDER {
  HOLDRECORDER() {
    active = this;
    static const ENTPAYER payer = {[](size_t) -> size_t { return 0; },
                                   [](size_t bytes, bool) {
                                     if (active->refuse)
                                       return ENTPAY_REFUSED;
                                     active->charged += bytes;
                                     return ENTPAY_CHARGED;
                                   },
                                   [](size_t bytes) { active->charged -= bytes; }};
    EntLiveSetPayer(&payer);
  }
  ~HOLDRECORDER() {
    EntLiveSetPayer(nullptr);
    active = nullptr;
  }
  HOLDRECORDER(const HOLDRECORDER &) = delete;
  HOLDRECORDER &operator=(const HOLDRECORDER &) = delete;

  size_t charged = 0;
  bool refuse = false;
  static inline HOLDRECORDER *active = nullptr;
};
