// Record-search filters and sorts of the online kit, parsed into SQL made
// only of the allowed field names, fixed operators and '?' placeholders, with
// the numbers as values to bind. Text the grammar does not admit is refused.
//   filter: term {(and | or) term};  term: ( filter ) | field op integer
//   op: = != <> < <= > >=      sort: field [asc | desc] {, field [asc | desc]}
// Keywords ignore letter case; field names do not. Parentheses nest at most
// PLATFILTER_DEPTH deep; integers are 64-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { PLATFILTER_DEPTH = 8 };

struct PLATFILTERSQL {
  std::string sql;               // e.g. ("category" = ? AND "profileId" = ?)
  std::vector<int64_t> values;   // bound to the placeholders in order
};

// allowed: the field names the text may use, ending with a null pointer.
// 0, or -1 when the text is not a filter over those fields. An empty or
// blank text gives an empty sql.
int PlatFilterParse(const char *text, const char *const *allowed, PLATFILTERSQL *out);
// e.g. "score desc" gives "score" DESC; 0 or -1 as above.
int PlatSortParse(const char *text, const char *const *allowed, std::string *out);
