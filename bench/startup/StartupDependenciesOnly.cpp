// A process that links the third-party libraries QORUtGeneral stands on (ICU, pugixml, libuuid,
// SQLite and the C++ runtime), nothing of the project, and returns from main: the start-up cost
// the library cannot avoid.
#include <sqlite3.h>
#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <uuid/uuid.h>

#include <pugixml.hpp>
#include <string>

int main(int argc, char** argv) {
  // Never true when started by the benchmark; keeps every library a needed object of the
  // program.
  if (argc > 1000) {
    pugi::xml_document document;
    uuid_t id;
    uuid_generate(id);
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* calendar = ucal_open(nullptr, 0, nullptr, UCAL_DEFAULT, &status);
    ucal_close(calendar);
    return static_cast<int>(u_isalpha(static_cast<UChar32>(argv[0][0])) +
                            std::string(sqlite3_libversion()).size() +
                            document.load_string(argv[0]).status);
  }
  return 0;
}
