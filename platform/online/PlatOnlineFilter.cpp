/*
 * Turns filter and sort text into SQL pieces. Lexer cuts the text into tokens; FilterParser reads
 * them by recursive descent with one token of lookahead, while PlatSortParse loops over them
 * directly. Field names are written from the allowed list and operators from a fixed table, and
 * numbers go to the value list, so the caller's text is not copied into the SQL. A refused text
 * leaves the output empty.
 */
#include "platform/online/PlatOnlineFilter.h"

#include <strings.h>

#include <cstring>

namespace {

enum TokenKind { TOK_END, TOK_NAME, TOK_NUMBER, TOK_OP, TOK_OPEN, TOK_CLOSE, TOK_COMMA, TOK_BAD };

struct Token {
  TokenKind kind;
  std::string text;  // name or operator
  int64_t number;
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseNumber(const char *&p, int64_t *out) {
  bool negative = *p == '-';
  if (*p == '-' || *p == '+')
    ++p;
  if (!IsDigit(*p))
    return false;
  // Accumulate negatively so INT64_MIN fits.
  int64_t value = 0;
  for (; IsDigit(*p); ++p) {
    int digit = *p - '0';
    // This tests before multiplying, so the value cannot overflow. At -922337203685477580 a
    // further digit 8 gives exactly INT64_MIN and passes, while 9 is refused.
    if (value < (INT64_MIN + digit) / 10)
      return false;
    value = value * 10 - digit;
  }
  if (!negative) {
    // INT64_MIN has no positive counterpart, so 9223372036854775808 without a minus sign is
    // refused.
    if (value == INT64_MIN)
      return false;
    value = -value;
  }
  *out = value;
  return true;
}

class Lexer {
public:
  explicit Lexer(const char *text) : p_(text) {}

  Token Next() {
    while (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')
      ++p_;
    // The kind stays TOK_BAD unless a branch below recognises the text; no grammar rule accepts
    // it, so the parse fails there.
    Token t{TOK_BAD, "", 0};
    char c = *p_;
    if (!c) {
      // The position does not move at the end of the text, so further calls keep giving TOK_END.
      t.kind = TOK_END;
    } else if (IsNameStart(c)) {
      const char *start = p_;
      while (IsNameStart(*p_) || IsDigit(*p_))
        ++p_;
      t.kind = TOK_NAME;
      t.text.assign(start, p_);
    } else if (IsDigit(c) || c == '-' || c == '+') {
      if (ParseNumber(p_, &t.number))
        t.kind = TOK_NUMBER;
    } else if (c == '(' || c == ')' || c == ',') {
      t.kind = c == '(' ? TOK_OPEN : c == ')' ? TOK_CLOSE : TOK_COMMA;
      ++p_;
    } else {
      // Two-character operators come first; otherwise "<=" would be read as "<" with a stray "="
      // left over.
      static const char *const kOps[] = {"<=", ">=", "!=", "<>", "=", "<", ">"};
      for (const char *op : kOps) {
        size_t n = strlen(op);
        if (strncmp(p_, op, n) == 0) {
          t.kind = TOK_OP;
          t.text = op;
          p_ += n;
          break;
        }
      }
    }
    return t;
  }

private:
  const char *p_;
};

bool IsKeyword(const Token &t, const char *word) {
  return t.kind == TOK_NAME && strcasecmp(t.text.c_str(), word) == 0;
}

// The allowed spelling of a field, or null.
const char *FindField(const Token &t, const char *const *allowed) {
  if (t.kind != TOK_NAME)
    return nullptr;
  for (; *allowed; ++allowed)
    if (t.text == *allowed)
      return *allowed;
  return nullptr;
}

// Nothing is escaped here, so the name must come from the allowed list and not from the text.
std::string QuoteField(const char *name) { return std::string("\"") + name + "\""; }

class FilterParser {
public:
  FilterParser(const char *text, const char *const *allowed, PLATFILTERSQL *out)
      : lexer_(text), allowed_(allowed), out_(out) {
    // From here on, token_ is the first token not yet consumed.
    token_ = lexer_.Next();
  }

  bool ParseAll() {
    if (!ParseExpression(0) || token_.kind != TOK_END)
      return false;
    // The outer parentheses keep an OR inside the filter grouped when another condition is joined
    // to it.
    out_->sql = "(" + out_->sql + ")";
    return true;
  }

private:
  void Advance() { token_ = lexer_.Next(); }

  bool ParseExpression(int depth) {
    if (!ParseTerm(depth))
      return false;
    // Both keywords are handled at one level without added grouping, so SQL's precedence applies:
    // in "a = 1 or b = 2 and c = 3" the AND binds first.
    while (IsKeyword(token_, "and") || IsKeyword(token_, "or")) {
      out_->sql += IsKeyword(token_, "and") ? " AND " : " OR ";
      Advance();
      if (!ParseTerm(depth))
        return false;
    }
    return true;
  }

  bool ParseTerm(int depth) {
    if (token_.kind == TOK_OPEN) {
      // This bounds the recursion: the outermost level is depth 0, so eight nested parentheses
      // pass and a ninth is refused.
      if (depth >= PLATFILTER_DEPTH)
        return false;
      out_->sql += "(";
      Advance();
      if (!ParseExpression(depth + 1) || token_.kind != TOK_CLOSE)
        return false;
      out_->sql += ")";
      Advance();
      return true;
    }
    const char *field = FindField(token_, allowed_);
    if (!field)
      return false;
    Advance();
    if (token_.kind != TOK_OP)
      return false;
    std::string op = token_.text == "<>" ? "!=" : token_.text;
    Advance();
    if (token_.kind != TOK_NUMBER)
      return false;
    // "score >= 100" adds "score" >= ? to the SQL and 100 to the values; appending both together
    // keeps values and placeholders in the same order.
    out_->sql += QuoteField(field) + " " + op + " ?";
    out_->values.push_back(token_.number);
    Advance();
    return true;
  }

  Lexer lexer_;
  const char *const *allowed_;
  PLATFILTERSQL *out_;
  Token token_;
};

bool IsBlank(const char *text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
      return false;
  return true;
}

}  // namespace

int PlatFilterParse(const char *text, const char *const *allowed, PLATFILTERSQL *out) {
  out->sql.clear();
  out->values.clear();
  if (!text || IsBlank(text))
    return 0;
  FilterParser parser(text, allowed, out);
  if (parser.ParseAll())
    return 0;
  // The parser writes straight into out, so a failure midway would leave half a condition behind.
  out->sql.clear();
  out->values.clear();
  return -1;
}

int PlatSortParse(const char *text, const char *const *allowed, std::string *out) {
  out->clear();
  if (!text || IsBlank(text))
    return 0;
  Lexer lexer(text);
  std::string sql;
  // Each pass reads a field, an optional direction, then a comma or the end. "score desc,
  // recordId" gives "score" DESC, "recordId" ASC; a trailing comma fails because the next pass
  // finds no field.
  for (Token t = lexer.Next();; t = lexer.Next()) {
    const char *field = FindField(t, allowed);
    if (!field)
      return -1;
    sql += QuoteField(field);
    t = lexer.Next();
    if (IsKeyword(t, "asc") || IsKeyword(t, "desc")) {
      sql += IsKeyword(t, "asc") ? " ASC" : " DESC";
      t = lexer.Next();
    } else {
      sql += " ASC";
    }
    if (t.kind == TOK_END)
      break;
    if (t.kind != TOK_COMMA)
      return -1;
    sql += ", ";
  }
  *out = sql;
  return 0;
}
