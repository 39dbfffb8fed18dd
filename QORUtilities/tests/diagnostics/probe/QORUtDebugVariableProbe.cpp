// A process of its own for the debug variable tests: it declares debug variables, sets and saves
// them, and prints what it sees, so that the tests can check what one process leaves for the
// next. The commands run in order:
//   declare TYPE NAME DEFAULT   a variable of TYPE bool, int, double or string
//   set NAME TEXT               SetValueString(TEXT, save) on the variable NAME
//   keep NAME TEXT              the same without saving
//   big NAME CHAR COUNT         sets the string variable NAME to COUNT times CHAR, saving
//   testing                     QORUtDebugVariable::SetTesting()
//   print                       one line per declared variable: NAME=VALUE and default/changed
//   printhex                    the same with NAME and VALUE as hexadecimal UTF-16 code units
//   limit BYTES                 no file of the process may grow beyond BYTES: a write past it
//                               ends the process at once (SIGXFSZ)
//   saveloop NAME COUNT         alternates NAME between COUNT times 'B' and COUNT times 'C',
//                               saving each time and printing "saved" after each save, forever
//   touch PATH                  creates the empty file PATH: tells the test that the steps
//                               before it have run
//   waitfor PATH                waits until PATH exists (30 s at most), so that the test can
//                               put steps of its own between this process's
// A NAME, TEXT or DEFAULT that starts with "hex:" is given as hexadecimal UTF-16 code units.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableString.h"

namespace {

const char kFile[] = "QORUtilities\\tests\\diagnostics\\probe\\QORUtDebugVariableProbe";

PLXUnicodeString Text(const char* iArgument) {
  if (std::strncmp(iArgument, "hex:", 4) != 0) return PLXUnicodeString(iArgument);
  std::u16string units;
  for (const char* digits = iArgument + 4; std::strlen(digits) >= 4; digits += 4) {
    const std::string unit(digits, 4);
    units.push_back(static_cast<char16_t>(std::strtoul(unit.c_str(), nullptr, 16)));
  }
  return PLXUnicodeString(units);
}

std::string Hex(const PLXUnicodeString& iText) {
  std::string hex;
  char unit[8];
  for (char16_t code : iText.Data()) {
    std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(code));
    hex += unit;
  }
  return hex;
}

int Usage(const char* iWhat) {
  std::fprintf(stderr, "QORUtDebugVariableProbe: bad command near '%s'\n", iWhat);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::unique_ptr<QORUtDebugVariable>> declared;
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    const int left = argc - i - 1;
    if (command == "declare" && left >= 3) {
      const std::string type = argv[i + 1];
      const PLXUnicodeString name = Text(argv[i + 2]);
      const PLXUnicodeString initial = Text(argv[i + 3]);
      i += 3;
      if (type == "bool") {
        declared.push_back(
            std::make_unique<QORUtDebugVariableBool>(name, initial == "true", kFile, i));
      } else if (type == "int") {
        declared.push_back(
            std::make_unique<QORUtDebugVariableInt>(name, std::atoi(argv[i]), kFile, i));
      } else if (type == "double") {
        declared.push_back(
            std::make_unique<QORUtDebugVariableDouble>(name, std::atof(argv[i]), kFile, i));
      } else if (type == "string") {
        declared.push_back(std::make_unique<QORUtDebugVariableString>(name, initial, kFile, i));
      } else {
        return Usage(type.c_str());
      }
    } else if ((command == "set" || command == "keep") && left >= 2) {
      QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(Text(argv[i + 1]));
      if (!variable) return Usage(argv[i + 1]);
      variable->SetValueString(Text(argv[i + 2]), command == "set");
      i += 2;
    } else if (command == "big" && left >= 3) {
      const std::string value(std::strtoul(argv[i + 3], nullptr, 10), argv[i + 2][0]);
      if (!QORUtDebugVariable::SetValue(Text(argv[i + 1]), value.c_str(), true))
        return Usage(argv[i + 1]);
      i += 3;
    } else if (command == "testing") {
      QORUtDebugVariable::SetTesting();
    } else if (command == "print" || command == "printhex") {
      for (const auto& variable : declared) {
        const bool hex = command == "printhex";
        const std::string name =
            hex ? Hex(variable->GetName()) : variable->GetName().ConvertToUTF8();
        const PLXUnicodeString valueText = variable->GetValueString();
        const std::string value = hex ? Hex(valueText) : valueText.ConvertToUTF8();
        std::printf("%s=%s %s\n", name.c_str(), value.c_str(),
                    variable->IsDefault() ? "default" : "changed");
      }
    } else if (command == "limit" && left >= 1) {
      const rlim_t bytes = std::strtoul(argv[i + 1], nullptr, 10);
      const rlimit limit{bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return Usage(argv[i + 1]);
      i += 1;
    } else if (command == "saveloop" && left >= 2) {
      const PLXUnicodeString name = Text(argv[i + 1]);
      const std::size_t count = std::strtoul(argv[i + 2], nullptr, 10);
      const std::string values[] = {std::string(count, 'B'), std::string(count, 'C')};
      for (unsigned round = 0;; ++round) {
        if (!QORUtDebugVariable::SetValue(name, values[round % 2].c_str(), true))
          return Usage(argv[i + 1]);
        std::printf("saved\n");
        std::fflush(stdout);
      }
    } else if (command == "touch" && left >= 1) {
      std::FILE* file = std::fopen(argv[i + 1], "w");
      if (!file) return Usage(argv[i + 1]);
      std::fclose(file);
      i += 1;
    } else if (command == "waitfor" && left >= 1) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (access(argv[i + 1], F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      i += 1;
    } else {
      return Usage(command.c_str());
    }
  }
  std::fflush(stdout);
  return 0;
}
