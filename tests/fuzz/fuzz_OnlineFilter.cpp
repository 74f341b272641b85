// Record-search filters and sorts of the online kit: the input's first line
// is parsed as a filter, the rest as a sort, over the leaderboard's fields.
#include <string>

#include "platform/online/PlatOnlineFilter.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(OnlineFilter) {
  FuzzQuiet();
  static const char *const kFields[] = {"profileId", "score", "category", "data", nullptr};
  std::string text = FuzzText(data, size);
  size_t line = text.find('\n');
  PLATFILTERSQL filter;
  PlatFilterParse(text.substr(0, line).c_str(), kFields, &filter);
  std::string sort;
  PlatSortParse(line == std::string::npos ? "" : text.c_str() + line + 1, kFields, &sort);
}
