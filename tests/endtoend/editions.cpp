#include "editions.h"

namespace endtoend {

const EditionTexts& englishEdition() {
  static const EditionTexts texts{
      "English",
      "/E",
      "LSTWRAP.OVL",
      "viewer_host_en",
      "Press <ENTER> to continue ..",
      "Choose Area :",
      "F1 - Help, Esc - End, Use cursorkeys to move and Enter to choose",
      "Please wait, searching ",
      "F1 - Help, Esc - Menu.",
      "Help with the keys to use",
      {"Arrow Up   - up one area", "Arrow Down - down one area", "Page Up    - up 15 area's",
       "Page Down  - down 15 area's", "Home       - to the first area", "End        - to the last area",
       "Enter      - view current area", "Esc        - quit to dos"},
      "Press any key to return to the menu !",
      {"Arrow Up   - up one line", "Arrow Down - down one line", "Page Up    - up one page",
       "Page Down  - down one page", "Home       - to the first page", "End        - to the last page",
       "Esc        - back to the menu"},
      "Press any key to return to viewing !",
      "                               Echomail nets:",
      "Press any key to return to DOS !",
      "The file : 'ALLFILES.EXE' was not found !",
      "EXE-File has been tampered with !",
  };
  return texts;
}

const EditionTexts& dutchEdition() {
  static const EditionTexts texts{
      "Dutch",
      "/N",
      "LSTWRAP.OV2",
      "viewer_host_nl",
      "Druk op <ENTER> om door te gaan ..",
      "Kies Area :",
      "F1 - Hulp, Esc - Einde, Gebruik cursortoetsen om te kiezen en Enter om te kijken",
      "Even geduld a.u.b., ik zoek ",
      "F1 - Hulp, Esc - Menu.",
      "De te gebruiken toetsen :",
      {"Pijl omhoog - een area terug", "Pijl omlaag - een area verder", "Page Up     - 15 area's terug",
       "Page Down   - 15 area's verder", "Home        - naar de eerste area", "End         - naar de laatste area",
       "Enter       - bekijk de huidige area", "Esc         - terug naar DOS"},
      "Druk op een toets om terug te keren naar het menu",
      {"Pijl omhoog - een regel terug", "Pijl omlaag - een regel verder", "Page Up     - een pagina terug",
       "Page Down   - een pagina verder", "Home        - naar de eerste pagina",
       "End         - naar de laatste pagina", "Esc         - terug naar het menu"},
      "Druk op een toets om terug te keren naar het bekijken !",
      "                              Echomail netten:",
      "Druk op een toets om terug te keren naar DOS!",
      "De file : 'ALLFILES.EXE' is niet gevonden !",
      "Er is wat met ALLFILES.EXE gebeurd !",
  };
  return texts;
}

}  // namespace endtoend
