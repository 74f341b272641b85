// strtable: comma-separated strings in, one language's ".dat" table and the
// header of string ids out. See kUsage.
#include <cstdio>
#include <cstring>

#include "Src/CsvReader.h"
#include "Src/SlLog.h"
#include "Src/StrTable.h"

// These values are the exit statuses that kUsage promises to callers, so change both together.
enum {
  EXIT_OK = 0,
  EXIT_USAGE = 1,
  EXIT_INPUT = 2,
  EXIT_OUTPUT = 3,
};

static const char kUsage[] =
    "usage: strtable CSV LANGUAGE DAT [HEADER]\n"
    "\n"
    "Builds the string table of one language from comma-separated text.\n"
    "  CSV       the source. Its first line names the columns: the string id,\n"
    "            then one column per language name (English, German, ...).\n"
    "            Every further line whose id is neither empty nor begins with\n"
    "            \"//\" is one string; ids count from 0 in file order. Fields may\n"
    "            be quoted (\"a, b\"); \"\" inside a field is one quote; quoted\n"
    "            fields may hold line breaks. Texts longer than 2048 characters\n"
    "            are cut.\n"
    "            Encoding: Latin-1 (ISO 8859-1). Each byte becomes the UTF-16\n"
    "            character of the same value; UTF-8 sources must be converted\n"
    "            first (iconv -f UTF-8 -t LATIN1).\n"
    "  LANGUAGE  the column to take; case does not matter.\n"
    "  DAT       the string table to write (UTF-16LE).\n"
    "  HEADER    optional: the C++ header of string ids to write\n"
    "            (enum { STR_<id>, ..., STR_NUM }); ids are made of letters,\n"
    "            digits and _, each used once.\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 unreadable source, unknown\n"
    "language or bad string id, 3 an output could not be written.\n";

// Runs in stages that each stop at the first failure: arguments, source, language, table in
// memory, then the optional header and last the table file. Each failure prints one line to
// standard error and picks the status by whether the input or an output was at fault.
int main(int argc, char **argv) {
  if (argc == 2 && (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help"))) {
    // Help that was asked for goes to standard output with status 0; the same text after wrong
    // arguments goes to standard error with status 1.
    fputs(kUsage, stdout);
    return EXIT_OK;
  }
  // argc counts the program name, so 4 means three arguments and 5 adds HEADER.
  if (argc != 4 && argc != 5) {
    fputs(kUsage, stderr);
    return EXIT_USAGE;
  }
  SlLogSetOutputs(SLLOG_TODEBUGGER);  // warnings to standard error, no log file
  const char *csvPath = argv[1];
  const char *language = argv[2];
  const char *datPath = argv[3];
  const char *headerPath = argc == 5 ? argv[4] : nullptr;

  CSVREADER csv;
  if (!csv.Load(csvPath)) {
    fprintf(stderr, "strtable: cannot read %s\n", csvPath);
    return EXIT_INPUT;
  }
  int column;
  // Called for its result alone, so that an unknown language gets its own message; CompileCsvText
  // below takes the language by name again.
  if (StrTableFindColumn(csv, language, &column) != 0) {
    fprintf(stderr, "strtable: %s: no column \"%s\" in the first line\n", csvPath, language);
    return EXIT_INPUT;
  }
  STRTABLE table;
  if (table.CompileCsvText(csv, language) != 0) {
    fprintf(stderr, "strtable: %s: too large for a string table\n", csvPath);
    return EXIT_INPUT;
  }
  // The header comes before the table, so a bad id ends the run before DAT is touched. WriteHeader
  // is given the path of the source, not the rows loaded above.
  if (headerPath) {
    int result = STRTABLE::WriteHeader(csvPath, headerPath);
    // Tested before the general failure because the fault lies in the source: it must give status
    // 2 and name the CSV, not status 3 and the header.
    if (result == STRTABLE_ERR_ID) {
      fprintf(stderr, "strtable: %s: a string id cannot name an enumerator\n", csvPath);
      return EXIT_INPUT;
    }
    if (result != 0) {
      fprintf(stderr, "strtable: cannot write %s\n", headerPath);
      return EXIT_OUTPUT;
    }
  }
  if (table.Save(datPath) != 0) {
    fprintf(stderr, "strtable: cannot write %s\n", datPath);
    return EXIT_OUTPUT;
  }
  printf("strtable: %s: %i strings of %s\n", datPath, table.GetCount(), language);
  return EXIT_OK;
}
