// What the tests expect of the edition they are built for: test_viewer_en
// links the English viewer, test_viewer_nl the Dutch one.
#pragma once
#include <array>
#include <string>

namespace viewer_test {

struct EditionTexts {
  const char* name;
  const char* startPrompt;
  const char* notEnoughMemory;
  const char* fileNotFound;
  const char* fileDamaged;
  const char* failureNumber;
  const char* noAreas;
  const char* menuTitle;
  const char* menuStatus;
  const char* searching;
  const char* viewStatus;
  const char* helpTitle;
  std::array<const char*, 8> menuHelp;
  const char* menuHelpPrompt;
  std::array<const char*, 7> viewHelp;
  const char* viewHelpPrompt;
  const char* networksHeading;
  const char* farewellPrompt;
  // Geometry that follows from the texts.
  int helpWidth;       // the widest help line
  int smallestWidth;   // the menu title's length
};

#if defined(LST_VIEWER_EDITION_EN)
inline const EditionTexts kEdition = {
    "English",
    "Press <ENTER> to continue ..",
    "Not enough memory !",
    "The file : 'ALLFILES.EXE' was not found !",
    "EXE-File has been tampered with !",
    "Unknown failure nr. ",
    "No areas found in ALLFILES.EXE !",
    "Choose Area :",
    "F1 - Help, Esc - End, Use cursorkeys to move and Enter to choose",
    "Please wait, searching ",
    "F1 - Help, Esc - Menu.",
    "Help with the keys to use",
    {"Arrow Up   - up one area", "Arrow Down - down one area", "Page Up    - up 15 area's",
     "Page Down  - down 15 area's", "Home       - to the first area",
     "End        - to the last area", "Enter      - view current area",
     "Esc        - quit to dos"},
    "Press any key to return to the menu !",
    {"Arrow Up   - up one line", "Arrow Down - down one line", "Page Up    - up one page",
     "Page Down  - down one page", "Home       - to the first page",
     "End        - to the last page", "Esc        - back to the menu"},
    "Press any key to return to viewing !",
    "                               Echomail nets:",
    "Press any key to return to DOS !",
    30,
    13,
};
#elif defined(LST_VIEWER_EDITION_NL)
inline const EditionTexts kEdition = {
    "Dutch",
    "Druk op <ENTER> om door te gaan ..",
    "Beschikbaar geheugen is niet toereikend !",
    "De file : 'ALLFILES.EXE' is niet gevonden !",
    "Er is wat met ALLFILES.EXE gebeurd !",
    "Onbekende fout nr. ",
    "Geen area's gevonden in ALLFILES.EXE !",
    "Kies Area :",
    "F1 - Hulp, Esc - Einde, Gebruik cursortoetsen om te kiezen en Enter om te kijken",
    "Even geduld a.u.b., ik zoek ",
    "F1 - Hulp, Esc - Menu.",
    "De te gebruiken toetsen :",
    {"Pijl omhoog - een area terug", "Pijl omlaag - een area verder",
     "Page Up     - 15 area's terug", "Page Down   - 15 area's verder",
     "Home        - naar de eerste area", "End         - naar de laatste area",
     "Enter       - bekijk de huidige area", "Esc         - terug naar DOS"},
    "Druk op een toets om terug te keren naar het menu",
    {"Pijl omhoog - een regel terug", "Pijl omlaag - een regel verder",
     "Page Up     - een pagina terug", "Page Down   - een pagina verder",
     "Home        - naar de eerste pagina", "End         - naar de laatste pagina",
     "Esc         - terug naar het menu"},
    "Druk op een toets om terug te keren naar het bekijken !",
    "                              Echomail netten:",
    "Druk op een toets om terug te keren naar DOS!",
    36,
    11,
};
#else
#error "build the viewer tests with LST_VIEWER_EDITION_EN or LST_VIEWER_EDITION_NL"
#endif

}  // namespace viewer_test
